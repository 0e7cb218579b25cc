#pragma once
// One tile kind of the catalogue. Two tiles are of one kind exactly when they reference the same
// TileData; a stored kind id is the kind's catalogue index.
#include <cstdint>
#include <string>

namespace simmer {

// What a tile object of this kind shows: its picture (an emoji) over the tile background.
struct TileTemplate {
    std::string name;  // "Apple"
    std::string icon;  // UTF-8 emoji, "🍎"
};

class TileData {
public:
    TileTemplate tileTemplate;
    std::int32_t availableFromLevel = 0;  // first catalogue level index that may use the kind
    std::int32_t collectionID = 0;

    // Gives the kind its catalogue position; the tile pool is kept by the scene's tile factory.
    void Initialise(std::int32_t index) { _index = index; }
    std::int32_t Index() const { return _index; }
    // The id the hint groups by: (collectionID + 1) x index.
    std::int32_t GetHashCode() const { return (collectionID + 1) * _index; }
    // "Tile_{template}_{index}"
    std::string PoolName() const;

private:
    std::int32_t _index = 0;
};

}  // namespace simmer
