/*
 * Keeps entries in a list ordered by last use, with a map from key to list node, and adjusts both
 * together with the byte total. Find and Insert put an entry at the front and stamp it with the
 * current tick, so stamps only get older towards the back. Evict and DropIdle rely on that order
 * and work from the back.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>

namespace simmer {

namespace {

std::size_t PixelBytes(const TexturePtr& texture) {
    if (!texture) {
        return 0;
    }
    // Four bytes a pixel: 256 x 64 counts as 65536, and a negative side counts as 0.
    return static_cast<std::size_t>(std::max(0, texture->Width())) *
           static_cast<std::size_t>(std::max(0, texture->Height())) * 4;
}

}  // namespace

TextureCache::TextureCache(std::size_t maxEntries, std::size_t maxBytes, std::uint64_t idleTicks)
    : _maxEntries(std::max<std::size_t>(1, maxEntries)), _maxBytes(maxBytes), _idleTicks(idleTicks) {}

const TexturePtr* TextureCache::Find(const std::string& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without moving it, so the iterator stored in _index stays valid.
    _order.splice(_order.begin(), _order, found->second);
    found->second->used = _now;
    return &found->second->texture;
}

void TextureCache::Insert(const std::string& key, TexturePtr texture) {
    if (const auto found = _index.find(key); found != _index.end()) {
        _bytes -= found->second->bytes;
        _order.erase(found->second);
        _index.erase(found);
    }
    const std::size_t bytes = PixelBytes(texture);
    _order.push_front(Entry{key, std::move(texture), bytes, _now});
    _index.emplace(key, _order.begin());
    _bytes += bytes;
    Evict();
}

void TextureCache::Clear() {
    _order.clear();
    _index.clear();
    _bytes = 0;
}

void TextureCache::ReleaseUnheld() {
    for (auto it = _order.begin(); it != _order.end();) {
        // A null texture has a use count of 0, so remembered failures are dropped here too.
        if (it->texture.use_count() > 1) {
            ++it;
            continue;
        }
        _bytes -= it->bytes;
        _index.erase(it->key);
        it = _order.erase(it);
    }
}

void TextureCache::Tick() {
    ++_now;
    if (_idleTicks > 0 && _now % SweepTicks == 0) {
        DropIdle();
    }
}

void TextureCache::DropIdle() {
    // Most recent first, so the idle ones sit at the back.
    for (auto it = _order.end(); it != _order.begin();) {
        --it;
        // With _idleTicks 100, an entry last used at tick 10 survives the sweep at 60 (age 50) and
        // goes at 120 (age 110). Everything nearer the front is at least as recent, so the walk
        // can stop.
        if (_now - it->used <= _idleTicks) {
            break;
        }
        if (it->texture.use_count() > 1) {
            continue;  // still shown by its holder: dropping it would free nothing
        }
        _bytes -= it->bytes;
        _index.erase(it->key);
        it = _order.erase(it);
    }
}

void TextureCache::Evict() {
    while (_order.size() > 1 && (_order.size() > _maxEntries || _bytes > _maxBytes)) {
        const Entry& oldest = _order.back();
        _bytes -= oldest.bytes;
        _index.erase(oldest.key);
        _order.pop_back();
    }
}

}  // namespace simmer
