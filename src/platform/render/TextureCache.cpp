#include "platform/render/TextureCache.h"

#include <algorithm>

namespace simmer {

namespace {

std::size_t PixelBytes(const TexturePtr& texture) {
    if (!texture) {
        return 0;
    }
    return static_cast<std::size_t>(std::max(0, texture->Width())) *
           static_cast<std::size_t>(std::max(0, texture->Height())) * 4;
}

}  // namespace

TextureCache::TextureCache(std::size_t maxEntries, std::size_t maxBytes)
    : _maxEntries(std::max<std::size_t>(1, maxEntries)), _maxBytes(maxBytes) {}

const TexturePtr* TextureCache::Find(const std::string& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return nullptr;
    }
    _order.splice(_order.begin(), _order, found->second);
    return &found->second->texture;
}

void TextureCache::Insert(const std::string& key, TexturePtr texture) {
    if (const auto found = _index.find(key); found != _index.end()) {
        _bytes -= found->second->bytes;
        _order.erase(found->second);
        _index.erase(found);
    }
    const std::size_t bytes = PixelBytes(texture);
    _order.push_front(Entry{key, std::move(texture), bytes});
    _index.emplace(key, _order.begin());
    _bytes += bytes;
    Evict();
}

void TextureCache::Clear() {
    _order.clear();
    _index.clear();
    _bytes = 0;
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
