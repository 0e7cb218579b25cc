/*
 * Loads the lesson's settings and its two hand-made levels from JSON and refuses boards that
 * cannot be cleared in threes. Load reads the main document, then LoadLevelPair reads a shape and
 * its tiles for each level and passes both to CheckLevel. Each helper returns false after writing
 * one message to error, and the callers stop at the first failure, so that message is the one
 * reported.
 */
#include "puzzle/tutorial/FirstLevelTutorialData.h"

#include <map>
#include <set>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "puzzle/data/LevelAssetLoader.h"

namespace simmer {

using nlohmann::json;

namespace {

// Always returns false, so a caller can report and leave in one statement. The message reads file,
// field, problem, as in "a.json: tiles: ...".
bool Fail(std::string& error, std::string_view file, std::string_view field, std::string_view message) {
    error = fmt::format("{}: {}: {}", file, field, message);
    return false;
}

// An absent key is a success and keeps the default already in out; only a value that is present
// but malformed fails.
bool ReadColor(const json& doc, const char* key, std::string_view prefix, std::string_view file, Color& out,
               std::string& error) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        return true;
    }
    // A value of another type becomes an empty string, which the length test below rejects with
    // the same message.
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return Fail(error, file, fmt::format("{}{}", prefix, key), "expected a colour \"#RRGGBB\"");
    }
    // The checks above leave exactly six hex digits, so stoul can neither throw nor overflow:
    // "#FF8000" gives 0xFF8000.
    out = Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    return true;
}

// The whole object and each of its fields are optional. A failure may leave out partly filled,
// which is harmless because Load passes a local object.
bool ReadBackground(const json& doc, std::string_view file, BackgroundData& out, std::string& error) {
    const auto it = doc.find("backgroundData");
    if (it == doc.end()) {
        return true;
    }
    if (!it->is_object()) {
        return Fail(error, file, "backgroundData", "expected an object");
    }
    static const std::map<std::string, BackgroundPattern, std::less<>> patterns{
        {"Gradient", BackgroundPattern::Gradient},
        {"Gingham", BackgroundPattern::Gingham},
        {"WallTiles", BackgroundPattern::WallTiles},
        {"Dots", BackgroundPattern::Dots}};
    BackgroundTemplate& t = out.backgroundTemplate;
    if (const auto name = it->find("name"); name != it->end()) {
        if (!name->is_string()) {
            return Fail(error, file, "backgroundData.name", "expected a string");
        }
        t.name = name->get<std::string>();
    }
    if (const auto pattern = it->find("pattern"); pattern != it->end()) {
        // A pattern that is not a string is treated like an unknown name, so both end in the same
        // message.
        const auto found = pattern->is_string() ? patterns.find(pattern->get<std::string>()) : patterns.end();
        if (found == patterns.end()) {
            return Fail(error, file, "backgroundData.pattern", "expected Gradient, Gingham, WallTiles or Dots");
        }
        t.pattern = found->second;
    }
    return ReadColor(*it, "baseColor", "backgroundData.", file, t.baseColor, error) &&
           ReadColor(*it, "accentColor", "backgroundData.", file, t.accentColor, error);
}

// Unlike colours, file names have no default, so a missing key is an error.
bool ReadPath(const json& doc, const char* key, std::string_view file, std::string& out, std::string& error) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        return Fail(error, file, key, "expected a file name");
    }
    out = it->get<std::string>();
    return true;
}

// The shape is read first because the tiles are checked against it. A failure names the level file
// at fault, not the main document.
bool LoadLevelPair(const IAssets& assets, const std::string& shapePath, const std::string& tilesPath,
                   std::int32_t tileCount, const std::vector<std::int32_t>& dockTiles, LevelData& shape,
                   PreloadedLevelData& tiles, std::string& error) {
    const auto shapeText = assets.ReadText(shapePath);
    if (!shapeText) {
        return Fail(error, shapePath, "(document)", "cannot be read");
    }
    if (!LevelAssetLoader::ParseLevel(*shapeText, shapePath, shape, error)) {
        return false;
    }
    const auto tilesText = assets.ReadText(tilesPath);
    if (!tilesText) {
        return Fail(error, tilesPath, "(document)", "cannot be read");
    }
    if (!LevelAssetLoader::ParsePreloaded(*tilesText, tilesPath, tileCount, tiles, error)) {
        return false;
    }
    return FirstLevelTutorialData::CheckLevel(shape, tiles, dockTiles, tilesPath, error);
}

}  // namespace

// Holds a board to these rules: each tile lies on a filled cell of its own, the cells left empty
// number as many as the dock tiles, and each kind, dock tiles included, comes in whole sets of
// three.
bool FirstLevelTutorialData::CheckLevel(const LevelData& shape, const PreloadedLevelData& tiles,
                                        const std::vector<std::int32_t>& dockTiles, std::string_view file,
                                        std::string& error) {
    std::set<std::tuple<int, int, int>> taken;
    std::map<std::int32_t, int> kinds;
    for (std::size_t i = 0; i < tiles.tiles.size(); ++i) {
        const ElementPosition& p = tiles.tiles[i].elementPosition;
        const std::string field = fmt::format("tiles[{}].elementPosition", i);
        const Layer* layer = shape.GetLayer(p.layerId);
        if (layer == nullptr || !layer->IsFilled(p.x, p.y)) {
            return Fail(error, file, field,
                        fmt::format("(x:{}, y:{}, layerId:{}) is not a filled cell of the level", p.x, p.y, p.layerId));
        }
        // emplace reports false when the same x, y and layer are already in the set. Tiles at the
        // same x and y on different layers are allowed.
        if (!taken.emplace(p.x, p.y, p.layerId).second) {
            return Fail(error, file, field, "holds a second tile");
        }
        ++kinds[tiles.tiles[i].tileID];
    }
    // The loop has shown that each tile has a filled cell to itself, so the difference is the
    // number of cells without a tile. With 9 filled cells and 8 tiles it is 1, which fits one dock
    // tile.
    const int empty = shape.GetAmountOfFilledCells() - static_cast<int>(tiles.tiles.size());
    if (empty != static_cast<int>(dockTiles.size())) {
        return Fail(
            error, file, "tiles",
            fmt::format("leaves {} filled cell(s) of the level without a tile, {} expected", empty, dockTiles.size()));
    }
    for (const std::int32_t kind : dockTiles) {
        ++kinds[kind];
    }
    for (const auto& [kind, count] : kinds) {
        // Two tiles on the board and one in the dock make 3 and pass; four of a kind leave 4 % 3 =
        // 1 and fail.
        if (count % 3 != 0) {
            return Fail(error, file, "tiles",
                        fmt::format("kind {} has {} tile(s), not whole sets of three", kind, count));
        }
    }
    return true;
}

bool FirstLevelTutorialData::Load(const IAssets& assets, std::string_view path, std::int32_t tileCount,
                                  FirstLevelTutorialData& out, std::string& error) {
    const auto text = assets.ReadText(path);
    if (!text) {
        return Fail(error, path, "(document)", "cannot be read");
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Fail(error, path, "(document)", "not a JSON object");
    }
    FirstLevelTutorialData data;
    std::string firstShape, firstTiles, thirdShape, thirdTiles;
    if (!ReadBackground(doc, path, data.backgroundData, error) ||
        !ReadColor(doc, "tileDisableColor", "", path, data.tileDisableColor, error) ||
        !ReadPath(doc, "firstLevelData", path, firstShape, error) ||
        !ReadPath(doc, "firstPreloadedLevelData", path, firstTiles, error) ||
        !ReadPath(doc, "thirdLevelData", path, thirdShape, error) ||
        !ReadPath(doc, "thirdPreloadedLevelData", path, thirdTiles, error)) {
        return false;
    }
    // The first level has no dock tile, so its filled cells must all hold tiles. The other is
    // given one of DockTileKind and must leave exactly one cell empty.
    if (!LoadLevelPair(assets, firstShape, firstTiles, tileCount, {}, data.firstLevelData, data.firstPreloadedLevelData,
                       error) ||
        !LoadLevelPair(assets, thirdShape, thirdTiles, tileCount, {DockTileKind}, data.thirdLevelData,
                       data.thirdPreloadedLevelData, error)) {
        return false;
    }
    // Assigned only after both levels have passed, so on failure the caller's object is unchanged.
    out = std::move(data);
    return true;
}

}  // namespace simmer
