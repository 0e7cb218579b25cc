/*
 * Turns tile ids into catalogue pointers, which stay valid only while the database keeps its tile
 * vector unchanged.
 */
#include "puzzle/data/PreloadedLevelData.h"

#include "puzzle/data/LevelDatabase.h"

namespace simmer {

void PreloadedLevelData::Initialise(const LevelDatabase& database) {
    for (PreloadedTile& t : tiles) {
        t.tileData = database.GetTile(t.tileID);
    }
}

}  // namespace simmer
