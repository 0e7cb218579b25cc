#pragma once
// A least-recently-used cache of textures bounded by entry count and by pixel bytes, so labels that
// change every frame (timers, counters) reuse memory instead of growing it. Evicting only drops the
// cache's reference: a texture still held by a caller stays valid.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/IRenderer.h"

namespace simmer {

class TextureCache {
public:
    // With `idleTicks`, entries nobody else holds that were not asked for in that many Tick()s go
    // too, so the cache follows what is shown rather than everything shown since the start.
    TextureCache(std::size_t maxEntries, std::size_t maxBytes, std::uint64_t idleTicks = 0);

    // The cached entry, now the most recently used; null when absent. An entry may hold a null
    // texture, which remembers that making it failed.
    const TexturePtr* Find(const std::string& key);
    // Adds or replaces an entry, then evicts the least recently used until within both bounds
    // (the newest entry always stays, even when it alone exceeds the byte bound).
    void Insert(const std::string& key, TexturePtr texture);
    void Clear();
    // Drops every entry no one else holds.
    void ReleaseUnheld();
    // One step of the idle clock (a frame); idle entries are looked for every SweepTicks steps.
    void Tick();
    static constexpr std::uint64_t SweepTicks = 60;

    std::size_t Entries() const { return _order.size(); }
    std::size_t Bytes() const { return _bytes; }
    std::size_t MaxEntries() const { return _maxEntries; }
    std::size_t MaxBytes() const { return _maxBytes; }

private:
    struct Entry {
        std::string key;
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t used = 0;  // tick of the last Find or Insert
    };

    void Evict();
    void DropIdle();

    std::size_t _maxEntries;
    std::size_t _maxBytes;
    std::size_t _bytes = 0;
    std::uint64_t _idleTicks;
    std::uint64_t _now = 0;
    std::list<Entry> _order;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace simmer
