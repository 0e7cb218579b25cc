/*
 * Turns JSON text into levels, catalogues and preloaded layouts, and writes a level back as text.
 * Reader does the field checks; a failure travels up as a false return plus an error string that
 * names file and field. ParseLevel goes through ParseLevelJson to ValidateLevel, and
 * LoadCatalogueDocument runs that path for the listed level files, gathers the broken ones and
 * then reads tile kinds, effects and backgrounds. LoadCatalogue refuses a catalogue with any
 * problem, while LoadGameCatalogue logs problems and goes on with the levels that parsed. Results
 * are built in locals and reach `out` only on success. Parsed levels can be kept in a process-wide
 * store behind a mutex.
 */
#include "puzzle/data/LevelAssetLoader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "puzzle/tiles/TileEffectRegistry.h"
#include "utilities/Log.h"

namespace simmer {

using nlohmann::json;

namespace {

// Collects the first failure as "file: field: message".
struct Reader {
    // A view and a reference, not copies: the file name and the error string must outlive the
    // Reader.
    std::string_view file;
    std::string& error;

    // Returns false in every case, so a caller can record the failure and leave with one `return
    // r.Fail(...)`. Each call overwrites `error`, which is why the catalogue's level loop copies
    // the message into `found` before it goes on.
    bool Fail(std::string_view field, std::string_view message) {
        error = fmt::format("{}: {}: {}", file, field, message);
        return false;
    }

    // The right side of || runs only when the type is wrong, so `error` stays untouched for a good
    // value.
    bool Object(const json& v, std::string_view field) { return v.is_object() || Fail(field, "expected an object"); }
    bool Array(const json& v, std::string_view field) { return v.is_array() || Fail(field, "expected an array"); }

    // Optional members keep their default when absent; a present member of the wrong type fails.
    bool Int(const json& obj, const char* key, std::string_view path, std::int32_t& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        // True for signed and unsigned integers, false for floats: 5 passes, 5.0 is refused.
        if (!it->is_number_integer()) {
            return Fail(fmt::format("{}{}", path, key), "expected an integer");
        }
        // Read wide so an out-of-range value is refused instead of wrapping.
        const bool isUnsigned = it->is_number_unsigned();
        // The JSON library stores a parsed non-negative number as unsigned and a negative one as
        // signed. For an unsigned value `wide` is set to 0, so the two signed range tests below
        // cannot fire and the unsigned test alone decides.
        const std::int64_t wide = isUnsigned ? 0 : it->get<std::int64_t>();
        // Example: 3000000000 is unsigned and above 2147483647, so it is refused; narrowed
        // straight to 32 bits it would have become -1294967296.
        if ((isUnsigned && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) || wide < INT32_MIN ||
            wide > INT32_MAX) {
            return Fail(fmt::format("{}{}", path, key), "is outside the 32-bit integer range");
        }
        out = isUnsigned ? static_cast<std::int32_t>(it->get<std::uint64_t>()) : static_cast<std::int32_t>(wide);
        return true;
    }
    bool Bool(const json& obj, const char* key, std::string_view path, bool& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(fmt::format("{}{}", path, key), "expected true or false");
        }
        out = it->get<bool>();
        return true;
    }
    bool String(const json& obj, const char* key, std::string_view path, std::string& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        if (!it->is_string()) {
            return Fail(fmt::format("{}{}", path, key), "expected a string");
        }
        out = it->get<std::string>();
        return true;
    }
    bool Effect(const json& obj, const char* key, std::string_view path, TileEffectType& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        // The integer test must come first: get<std::int64_t>() throws on a string or an object,
        // and || keeps it from being reached for those.
        if (!it->is_number_integer() || !TileEffectTypeFromInt(it->get<std::int64_t>(), out)) {
            return Fail(fmt::format("{}{}", path, key), "expected an effect type 0..4");
        }
        return true;
    }
    bool ColorValue(const json& obj, const char* key, std::string_view path, Color& out) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        // A value that is not a string becomes empty text and fails the length test below, so one
        // message covers both a wrong type and a wrong format.
        const std::string text = it->is_string() ? it->get<std::string>() : std::string();
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            return Fail(fmt::format("{}{}", path, key), "expected a colour \"#RRGGBB\"");
        }
        // The checks above leave exactly six hex digits after '#', so stoul cannot throw here and
        // the value fits in 24 bits. "#FFF4E0" gives 0xFFF4E0.
        out = Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
        return true;
    }
};

// Exact, case-sensitive match: "gradient" is refused. On an unknown name `out` keeps its value.
bool ParsePattern(std::string_view text, BackgroundPattern& out) {
    // The string_view keys point at string literals, which live as long as the program, so the
    // static map never holds a dangling key.
    static const std::map<std::string_view, BackgroundPattern> names{{"Gradient", BackgroundPattern::Gradient},
                                                                     {"Gingham", BackgroundPattern::Gingham},
                                                                     {"WallTiles", BackgroundPattern::WallTiles},
                                                                     {"Dots", BackgroundPattern::Dots}};
    const auto it = names.find(text);
    if (it == names.end()) {
        return false;
    }
    out = it->second;
    return true;
}

std::string SizeText(Int2 s) {
    return fmt::format("{} x {}", s.x, s.y);
}

std::optional<json> ParseJson(std::string_view text, Reader& r) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next test turns into an ordinary failure.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.Fail("(document)", "not valid JSON");
        return std::nullopt;
    }
    return doc;
}

// Levels parsed while KeepParsedLevels is on, by file name, with the text each was parsed from.
struct KeptLevels {
    // The text is kept with the level so that a hit can be confirmed by content; the file name
    // alone would return an old level after the file changed.
    struct Entry {
        std::string text;
        LevelData level;
    };
    // Guards both `keep` and `byFile`; take it before touching either.
    std::mutex mutex;
    bool keep = false;
    std::map<std::string, Entry, std::less<>> byFile;
};

// One store for the whole process, created on first use. A function-local static is initialised
// once even when several threads arrive together.
KeptLevels& Kept() {
    static KeptLevels kept;
    return kept;
}

// ParseLevel, answered from the kept levels when the file's text is the one parsed before.
bool ParseLevelOrKept(const std::string& text, const std::string& file, LevelData& out, std::string& error) {
    KeptLevels& kept = Kept();
    {
        const std::lock_guard lock(kept.mutex);
        // With keeping off this is a plain parse and nothing is stored. ParseLevel does not take
        // this mutex, so calling it under the lock cannot deadlock.
        if (!kept.keep) {
            return LevelAssetLoader::ParseLevel(text, file, out, error);
        }
        const auto it = kept.byFile.find(file);
        if (it != kept.byFile.end() && it->second.text == text) {
            // Hands out a copy, so the caller can change or move its level without altering the
            // kept one.
            out = it->second.level;
            return true;
        }
    }
    // The lock has been released by now, so other callers are not held up by this parse. Two
    // threads that miss on the same file both parse it, and the later insert replaces the earlier
    // one.
    if (!LevelAssetLoader::ParseLevel(text, file, out, error)) {
        return false;
    }
    const std::lock_guard lock(kept.mutex);
    // Only a level that parsed and validated gets here; a broken file is parsed again each time,
    // so its error is reported each time. insert_or_assign also replaces the entry whose text no
    // longer matches.
    kept.byFile.insert_or_assign(file, KeptLevels::Entry{text, out});
    return true;
}

}  // namespace

// Turning keeping off also drops what was kept, so turning it on again does not bring back those
// levels.
void LevelAssetLoader::KeepParsedLevels(bool keep) {
    KeptLevels& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    kept.keep = keep;
    if (!keep) {
        kept.byFile.clear();
    }
}

bool LevelAssetLoader::ParseLevel(std::string_view text, std::string_view file, LevelData& out, std::string& error) {
    Reader r{file, error};
    const std::optional<json> doc = ParseJson(text, r);
    // When the text is not JSON, ParseJson has already filled `error`, and && stops before the
    // empty optional is dereferenced.
    return doc && ParseLevelJson(*doc, file, out, error);
}

// Reads the shape first and checks the sizes last: the loops accept layers and rows of any length,
// and ValidateLevel then judges the finished level. The level is assembled in a local, so a
// failure at any depth leaves `out` as it was.
bool LevelAssetLoader::ParseLevelJson(const json& doc, std::string_view file, LevelData& out, std::string& error) {
    Reader r{file, error};
    LevelData level;
    level.assetName = std::string(file);
    if (!r.Object(doc, "(document)")) {
        return false;
    }
    const auto layersIt = doc.find("layers");
    if (layersIt == doc.end()) {
        return r.Fail("layers", "missing");
    }
    if (!r.Array(*layersIt, "layers")) {
        return false;
    }
    for (std::size_t l = 0; l < layersIt->size(); ++l) {
        const json& layerJson = (*layersIt)[l];
        const std::string layerPath = fmt::format("layers[{}]", l);
        if (!r.Object(layerJson, layerPath)) {
            return false;
        }
        const auto rowsIt = layerJson.find("rows");
        if (rowsIt == layerJson.end() || !rowsIt->is_array()) {
            return r.Fail(layerPath + ".rows", "expected an array");
        }
        Layer layer;
        for (std::size_t y = 0; y < rowsIt->size(); ++y) {
            const json& rowJson = (*rowsIt)[y];
            const std::string rowPath = fmt::format("{}.rows[{}]", layerPath, y);
            // contains() has to be asked first: on a const json, operator[] with a key that is
            // absent is undefined behaviour, not a null result.
            const json* cellsJson = rowJson.is_object() && rowJson.contains("cells") ? &rowJson["cells"] : nullptr;
            if (cellsJson == nullptr || !cellsJson->is_array()) {
                return r.Fail(rowPath + ".cells", "expected an array");
            }
            LayerRow row;
            for (std::size_t x = 0; x < cellsJson->size(); ++x) {
                const json& cellJson = (*cellsJson)[x];
                // The trailing dot lets Reader append the key directly, giving a field such as
                // "layers[0].rows[2].cells[5].IsFilled".
                const std::string cellPath = fmt::format("{}.cells[{}].", rowPath, x);
                if (!r.Object(cellJson, cellPath)) {
                    return false;
                }
                // An empty object is a legal cell: members that are absent keep the defaults of
                // CellData.
                CellData cell;
                if (!r.Bool(cellJson, "IsFilled", cellPath, cell.IsFilled) ||
                    !r.Effect(cellJson, "Effect", cellPath, cell.Effect)) {
                    return false;
                }
                row.cells.push_back(cell);
            }
            layer.rows.push_back(std::move(row));
        }
        level.layers.push_back(std::move(layer));
    }
    // These members are optional and keep the defaults of LevelData when absent. The path is empty
    // because they sit at the top of the document.
    if (!r.Int(doc, "bottomLayerWidth", "", level.bottomLayerWidth) ||
        !r.Int(doc, "bottomLayerHeight", "", level.bottomLayerHeight) ||
        !r.Bool(doc, "useInRandomizer", "", level.useInRandomizer) ||
        !r.Int(doc, "elementsPerLevel", "", level.elementsPerLevel) ||
        !r.Int(doc, "coinsReward", "", level.coinsReward) || !r.String(doc, "editorNote", "", level.editorNote)) {
        return false;
    }
    if (!ValidateLevel(level, file, error)) {
        return false;
    }
    out = std::move(level);
    return true;
}

// Checks run from the narrowest fault to the widest: rows within a layer, each layer against the
// size for its parity, the two sizes against each other, then the filled count. Each step relies
// on the one before, so changing the order would make the message blame the wrong row or layer.
bool LevelAssetLoader::ValidateLevel(const LevelData& level, std::string_view file, std::string& error) {
    Reader r{file, error};
    const std::int32_t n = level.AmountOfLayers();
    // The size rule below compares even layers with odd ones, so there has to be one of each.
    if (n < 2) {
        return r.Fail("layers", fmt::format("has {} layer(s), a level needs at least 2", n));
    }
    // Within a layer the rows agree first: a layer's width is read from its row 0, so a short row
    // 0 would otherwise make every other row look wrong. The width most rows have is the layer's.
    for (std::int32_t l = 0; l < n; ++l) {
        const Layer& layer = level.layers[static_cast<std::size_t>(l)];
        // Counts how many rows have each width. Rows of 7, 8 and 8 cells give {7: 1, 8: 2}.
        std::map<std::int32_t, int> widths;
        for (const LayerRow& row : layer.rows) {
            ++widths[row.AmountOfCells()];
        }
        // One width means the rows agree, and none means the layer has no rows; there is no odd
        // row out to name in either case.
        if (widths.size() < 2) {
            continue;
        }
        // max_element returns the first of equal maxima and the map is sorted by width, so on a
        // tie the narrower width wins: with one row of 6 and one of 7, the row of 7 is reported.
        const auto common = std::max_element(widths.begin(), widths.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        for (std::int32_t y = 0; y < layer.AmountOfRows(); ++y) {
            const std::int32_t cells = layer.rows[static_cast<std::size_t>(y)].AmountOfCells();
            if (cells != common->first) {
                return r.Fail(fmt::format("layers[{}].rows[{}].cells", l, y),
                              fmt::format("has {} cells, the other rows of the layer have {}", cells, common->first));
            }
        }
    }
    const Int2 even = level.EvenLayerSize();
    const Int2 odd = level.OddLayerSize();
    for (std::int32_t l = 0; l < n; ++l) {
        const Layer& layer = level.layers[static_cast<std::size_t>(l)];
        // The size expected of this layer from its parity. The row count is compared before the
        // cells, so the loop below can index rows up to size.y without running past the end.
        const Int2 size = level.LayerSize(l);
        const char* parity = level.IsEvenLayer(l) ? "even" : "odd";
        if (layer.AmountOfRows() != size.y) {
            return r.Fail(fmt::format("layers[{}].rows", l), fmt::format("has {} rows, its {} layers are {}",
                                                                         layer.AmountOfRows(), parity, SizeText(size)));
        }
        for (std::int32_t y = 0; y < size.y; ++y) {
            const std::int32_t cells = layer.rows[static_cast<std::size_t>(y)].AmountOfCells();
            if (cells != size.x) {
                return r.Fail(fmt::format("layers[{}].rows[{}].cells", l, y),
                              fmt::format("has {} cells, its {} layers are {}", cells, parity, SizeText(size)));
            }
        }
    }
    const int dx = even.x - odd.x;
    const int dy = even.y - odd.y;
    // Both differences must be 1 with the same sign. Even 7 x 8 with odd 6 x 7 passes; even 7 x 8
    // with odd 6 x 9 gives dx 1 and dy -1 and is refused, as are equal sizes.
    if (!((dx == 1 && dy == 1) || (dx == -1 && dy == -1))) {
        return r.Fail("layers", fmt::format("even layers are {} and odd layers {}; they must differ by one column "
                                            "and one row",
                                            SizeText(even), SizeText(odd)));
    }
    const std::int32_t filled = level.GetAmountOfFilledCells();
    // Tiles are handed out in sets of three, so a remainder would leave cells without a full set.
    // Zero needs its own test because 0 % 3 is also 0.
    if (filled == 0 || filled % 3 != 0) {
        return r.Fail("layers", fmt::format("has {} filled cells, a positive multiple of three is needed", filled));
    }
    return true;
}

// The strict loader: one broken level is enough to refuse the whole catalogue. `problems`, when
// given, is overwritten with the full list, which is empty on success, while `error` gets only the
// first entry.
bool LevelAssetLoader::LoadCatalogue(const IAssets& assets, std::string_view path, LevelDatabase& out,
                                     std::string& error, std::vector<std::string>* problems) {
    std::vector<std::string> found;
    LevelDatabase db;
    if (!LoadCatalogueDocument(assets, path, db, error, found)) {
        // A fatal error goes in last, behind the level problems gathered before it, so when there
        // are both, `error` ends up naming a level problem.
        found.push_back(error);
    }
    if (problems != nullptr) {
        *problems = found;
    }
    if (!found.empty()) {
        error = found.front();
        return false;
    }
    out = std::move(db);
    return true;
}

// The lenient loader: it fails only when the catalogue itself is unusable or no level is left to
// play. Its messages go to the log, as the caller gets nothing but the result.
bool LevelAssetLoader::LoadGameCatalogue(const IAssets& assets, LevelDatabase& out) {
    std::string error;
    std::vector<std::string> problems;
    LevelDatabase db;
    const bool usable = LoadCatalogueDocument(assets, CataloguePath, db, error, problems);
    // `error` is added only on a fatal failure. After a usable load it may still hold the last
    // broken level's message, which is in `problems` already and would be logged twice.
    if (!usable) {
        problems.push_back(error);
    }
    // A broken level file is reported and left out; the other levels still play.
    for (const std::string& problem : problems) {
        Log::Error(fmt::format("{}{}", LogTag, problem));
    }
    // The document loader returns true when every listed level is broken, since it has noted each
    // one, so the empty list has to be caught here.
    if (!usable || db.levels.empty()) {
        return false;
    }
    out = std::move(db);
    return true;
}

// Reports at two grades. A broken level file goes into `found` and the load continues; any other
// fault fills `error` and returns false. A true result can therefore come with a partial level
// list, and callers must look at `found` as well.
bool LevelAssetLoader::LoadCatalogueDocument(const IAssets& assets, std::string_view path, LevelDatabase& out,
                                             std::string& error, std::vector<std::string>& found) {
    Reader r{path, error};
    const std::optional<std::string> text = assets.ReadText(path);
    if (!text) {
        return r.Fail("(document)", "cannot be read");
    }
    const std::optional<json> parsed = ParseJson(*text, r);
    if (!parsed) {
        return false;
    }
    const json& doc = *parsed;
    if (!r.Object(doc, "(document)")) {
        return false;
    }
    LevelDatabase db;

    const auto levelsIt = doc.find("levels");
    if (levelsIt == doc.end() || !levelsIt->is_array()) {
        return r.Fail("levels", "expected an array of level file names");
    }
    for (std::size_t i = 0; i < levelsIt->size(); ++i) {
        const json& entry = (*levelsIt)[i];
        // A broken level is noted and the rest are still checked, so one run shows every one.
        if (!entry.is_string()) {
            r.Fail(fmt::format("levels[{}]", i), "expected a level file name");
            found.push_back(error);
            continue;
        }
        const std::string levelPath = entry.get<std::string>();
        const std::optional<std::string> levelText = assets.ReadText(levelPath);
        if (!levelText) {
            r.Fail(fmt::format("levels[{}]", i), fmt::format("level file \"{}\" cannot be read", levelPath));
            found.push_back(error);
            continue;
        }
        LevelData level;
        // The level's own reader writes `error`, so the message starts with the level file's name
        // and not the catalogue's.
        if (!ParseLevelOrKept(*levelText, levelPath, level, error)) {
            found.push_back(error);
            continue;
        }
        // Skipped files leave no gap: if the second of three is broken, the third ends up at index
        // 1.
        db.levels.push_back(std::move(level));
    }
    // Fails only for a list with no entries. If there were entries and all were broken, `found`
    // explains why and the checks go on.
    if (db.levels.empty() && found.empty()) {
        return r.Fail("levels", "lists no level");
    }

    const auto tilesIt = doc.find("tiles");
    if (tilesIt == doc.end() || !tilesIt->is_array() || tilesIt->empty()) {
        return r.Fail("tiles", "expected a non-empty array of tile kinds");
    }
    for (std::size_t i = 0; i < tilesIt->size(); ++i) {
        const json& entry = (*tilesIt)[i];
        const std::string p = fmt::format("tiles[{}].", i);
        if (!r.Object(entry, fmt::format("tiles[{}]", i))) {
            return false;
        }
        TileData tile;
        if (!r.String(entry, "name", p, tile.tileTemplate.name) ||
            !r.String(entry, "icon", p, tile.tileTemplate.icon) ||
            !r.Int(entry, "availableFromLevel", p, tile.availableFromLevel) ||
            !r.Int(entry, "collectionID", p, tile.collectionID)) {
            return false;
        }
        // The icon is the one member a tile kind must have; the other three keep their defaults
        // when absent.
        if (tile.tileTemplate.icon.empty()) {
            return r.Fail(p + "icon", "missing");
        }
        // The kind receives its position in the array as its index, so reordering "tiles" in the
        // file renumbers the kinds.
        tile.Initialise(static_cast<std::int32_t>(i));
        db.tiles.push_back(std::move(tile));
    }
    const bool anyFirstLevelKind =
        std::any_of(db.tiles.begin(), db.tiles.end(), [](const TileData& t) { return t.availableFromLevel <= 0; });
    if (!anyFirstLevelKind) {
        return r.Fail("tiles", "no kind is available from level 0, so the first level would have no tiles");
    }
    // The hint groups dock tiles by this hash: two kinds sharing one would count as one kind.
    std::map<std::int32_t, std::size_t> hashes;
    for (std::size_t i = 0; i < db.tiles.size(); ++i) {
        // emplace leaves an existing entry alone, so on a clash `it` points at the earlier kind
        // and the later one is reported against it. By the formula in the message, collectionID 2
        // with index 2 and collectionID 1 with index 3 both give 6.
        const auto [it, inserted] = hashes.emplace(db.tiles[i].GetHashCode(), i);
        if (!inserted) {
            return r.Fail(
                fmt::format("tiles[{}].collectionID", i),
                fmt::format("(collectionID + 1) x index is {}, the same as tiles[{}]", it->first, it->second));
        }
    }

    // An optional section: without it the effect list stays as LevelDatabase starts it, but a
    // present one must be an array.
    if (const auto effectsIt = doc.find("tileEffects"); effectsIt != doc.end()) {
        if (!r.Array(*effectsIt, "tileEffects")) {
            return false;
        }
        for (std::size_t i = 0; i < effectsIt->size(); ++i) {
            const json& entry = (*effectsIt)[i];
            const std::string p = fmt::format("tileEffects[{}].", i);
            TileEffectType type = TileEffectType::None;
            if (!r.Object(entry, fmt::format("tileEffects[{}]", i)) || !r.Effect(entry, "effectType", p, type)) {
                return false;
            }
            std::string why;
            // The whole entry is passed on, so an effect can have members of its own that this
            // loader knows nothing about. An absent effectType reaches the registry as None; a
            // null result is a failure, with `why` as its message.
            std::shared_ptr<TileEffect> effect = TileEffectRegistry::Instance().Make(type, entry, why);
            if (!effect) {
                return r.Fail(p + "effectType", why);
            }
            db.tileEffects.push_back(std::move(effect));
        }
    }

    if (const auto bgIt = doc.find("backgroundData"); bgIt != doc.end()) {
        if (!r.Array(*bgIt, "backgroundData")) {
            return false;
        }
        for (std::size_t i = 0; i < bgIt->size(); ++i) {
            const json& entry = (*bgIt)[i];
            const std::string p = fmt::format("backgroundData[{}].", i);
            if (!r.Object(entry, fmt::format("backgroundData[{}]", i))) {
                return false;
            }
            BackgroundData bg;
            // Used when the entry names no pattern, so it has to be a name that ParsePattern
            // accepts.
            std::string pattern = "Gradient";
            if (!r.String(entry, "name", p, bg.backgroundTemplate.name) || !r.String(entry, "pattern", p, pattern) ||
                !r.ColorValue(entry, "baseColor", p, bg.backgroundTemplate.baseColor) ||
                !r.ColorValue(entry, "accentColor", p, bg.backgroundTemplate.accentColor) ||
                !r.Int(entry, "availableFromLevel", p, bg.availableFromLevel) ||
                !r.Int(entry, "collectionId", p, bg.collectionId)) {
                return false;
            }
            if (!ParsePattern(pattern, bg.backgroundTemplate.pattern)) {
                return r.Fail(p + "pattern", "expected Gradient, Gingham, WallTiles or Dots");
            }
            db.backgroundData.push_back(std::move(bg));
        }
    }

    if (!r.ColorValue(doc, "selectedColor", "", db.selectedColor) ||
        !r.ColorValue(doc, "unselectedColor", "", db.unselectedColor) ||
        !r.ColorValue(doc, "tintColor", "", db.tintColor) ||
        !r.ColorValue(doc, "backgroundColor", "", db.backgroundColor) ||
        !r.ColorValue(doc, "gridColor", "", db.gridColor) ||
        !r.Int(doc, "CHANGE_BACKGROUND_EVERY", "", db.CHANGE_BACKGROUND_EVERY)) {
        return false;
    }
    // Zero is accepted; only values below it are refused.
    if (db.CHANGE_BACKGROUND_EVERY < 0) {
        return r.Fail("CHANGE_BACKGROUND_EVERY", "must not be negative");
    }

    bool anyRandom = false;
    for (const LevelData& level : db.levels) {
        anyRandom = anyRandom || level.useInRandomizer;
    }
    // Checked only when no level was broken, since a broken file may be the one that carries the
    // flag and its own message is already in `found`.
    if (!anyRandom && found.empty()) {
        return r.Fail("levels", "no level is flagged useInRandomizer, so levels past the last cannot be chosen");
    }
    out = std::move(db);
    return true;
}

// Accepts the whole layout or none of it. Positions are checked for type only; whether a place
// lies on the board is decided when the level is laid out. An empty "tiles" array is valid.
bool LevelAssetLoader::ParsePreloaded(std::string_view text, std::string_view file, std::int32_t tileCount,
                                      PreloadedLevelData& out, std::string& error) {
    Reader r{file, error};
    const std::optional<json> parsed = ParseJson(text, r);
    if (!parsed) {
        return false;
    }
    const json& doc = *parsed;
    if (!r.Object(doc, "(document)")) {
        return false;
    }
    const auto tilesIt = doc.find("tiles");
    if (tilesIt == doc.end() || !tilesIt->is_array()) {
        return r.Fail("tiles", "expected an array");
    }
    PreloadedLevelData level;
    for (std::size_t i = 0; i < tilesIt->size(); ++i) {
        const json& entry = (*tilesIt)[i];
        const std::string p = fmt::format("tiles[{}].", i);
        if (!r.Object(entry, fmt::format("tiles[{}]", i))) {
            return false;
        }
        PreloadedTile tile;
        const auto posIt = entry.find("elementPosition");
        if (posIt == entry.end() || !posIt->is_object()) {
            return r.Fail(p + "elementPosition", "expected an object");
        }
        const std::string pp = p + "elementPosition.";
        // Coordinates that are absent keep the -1 of a default ElementPosition, which is no valid
        // place on a board.
        if (!r.Int(*posIt, "x", pp, tile.elementPosition.x) || !r.Int(*posIt, "y", pp, tile.elementPosition.y) ||
            !r.Int(*posIt, "layerId", pp, tile.elementPosition.layerId) || !r.Int(entry, "tileID", p, tile.tileID) ||
            !r.Effect(entry, "effectType", p, tile.effectType)) {
            return false;
        }
        // With a tileCount of 12 the ids 0 to 11 pass. A count of 0 refuses every tile.
        if (tile.tileID < 0 || tile.tileID >= tileCount) {
            return r.Fail(p + "tileID",
                          fmt::format("kind id {} is not in the catalogue (0..{})", tile.tileID, tileCount - 1));
        }
        level.tiles.push_back(tile);
    }
    out = std::move(level);
    return true;
}

// Builds the text by hand to put each row of cells on one line, which keeps the grid readable. The
// member names must match those ParseLevelJson reads, as an optional member under another name
// would quietly fall back to its default on loading. assetName is not written, because parsing
// takes it from the file name.
std::string LevelAssetLoader::WriteLevel(const LevelData& level) {
    std::string s = "{\n  \"layers\": [\n";
    for (std::size_t l = 0; l < level.layers.size(); ++l) {
        s += "    {\"rows\": [\n";
        const Layer& layer = level.layers[l];
        for (std::size_t y = 0; y < layer.rows.size(); ++y) {
            s += "      {\"cells\": [";
            const LayerRow& row = layer.rows[y];
            for (std::size_t x = 0; x < row.cells.size(); ++x) {
                const CellData& c = row.cells[x];
                // The effect is written as its number, the form Reader::Effect expects.
                s += fmt::format("{}{{\"IsFilled\": {}, \"Effect\": {}}}", x == 0 ? "" : ", ",
                                 c.IsFilled ? "true" : "false", static_cast<int>(c.Effect));
            }
            // JSON allows no comma after the last element. Comparing y + 1 with the size avoids
            // size() - 1, which would wrap for an empty list.
            s += y + 1 < layer.rows.size() ? "]},\n" : "]}\n";
        }
        s += l + 1 < level.layers.size() ? "    ]},\n" : "    ]}\n";
    }
    s += "  ],\n";
    s += fmt::format("  \"bottomLayerWidth\": {},\n  \"bottomLayerHeight\": {},\n", level.bottomLayerWidth,
                     level.bottomLayerHeight);
    s += fmt::format("  \"useInRandomizer\": {},\n", level.useInRandomizer ? "true" : "false");
    s +=
        fmt::format("  \"elementsPerLevel\": {},\n  \"coinsReward\": {},\n", level.elementsPerLevel, level.coinsReward);
    // dump() adds the quotes and escapes quotes, backslashes and line breaks in the note, which
    // would otherwise break the document. The doubled braces are fmt's way to write a single one.
    s += fmt::format("  \"editorNote\": {}\n}}\n", json(level.editorNote).dump());
    return s;
}

}  // namespace simmer
