#pragma once
// Reads and validates the authored puzzle content: level files, the catalogue and preloaded
// levels. A broken asset gives one error line naming the file and the field; nothing half-loaded
// is handed on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace simmer {

class IAssets;
class LevelData;
class LevelDatabase;
class PreloadedLevelData;

class LevelAssetLoader {
public:
    static constexpr std::string_view CataloguePath = "puzzle/catalogue.json";
    static constexpr std::string_view LogTag = "[Level Database]: ";

    // Parses one level file and checks its shape (see ValidateLevel).
    static bool ParseLevel(std::string_view text, std::string_view file, LevelData& out, std::string& error);
    static bool ParseLevelJson(const nlohmann::json& doc, std::string_view file, LevelData& out, std::string& error);
    // At least two layers; each layer at its parity's size; the two sizes one column and one row
    // apart; a non-zero filled count that is a multiple of three.
    static bool ValidateLevel(const LevelData& level, std::string_view file, std::string& error);

    // Loads the catalogue and every level file it lists through the assets, then validates the
    // whole: distinct kind hashes and at least one level for the randomizer.
    // Broken level files do not stop the check: with `problems` given it receives one line per
    // problem found ("file: field: message"); `error` holds the first.
    static bool LoadCatalogue(const IAssets& assets, std::string_view path, LevelDatabase& out, std::string& error,
                              std::vector<std::string>* problems = nullptr);

    // The game's catalogue at CataloguePath; every problem is logged as an error. False means the
    // game must not start.
    static bool LoadGameCatalogue(const IAssets& assets, LevelDatabase& out);

    // With this on, a catalogue load keeps each level it parsed with the file's text and reuses it
    // while the file reads the same, so booting again in one process (the test harness restarts
    // the game dozens of times) does not parse every level file again. Off by default: the game
    // boots once and keeps no second copy of its levels.
    static void KeepParsedLevels(bool keep);

    // A preloaded level whose kind ids must exist among `tileCount` catalogue kinds.
    static bool ParsePreloaded(std::string_view text, std::string_view file, std::int32_t tileCount,
                               PreloadedLevelData& out, std::string& error);

    // The level as an authored file: one line per row, fields in declared order.
    static std::string WriteLevel(const LevelData& level);

private:
    static bool LoadCatalogueDocument(const IAssets& assets, std::string_view path, LevelDatabase& out,
                                      std::string& error, std::vector<std::string>& found);
};

}  // namespace simmer
