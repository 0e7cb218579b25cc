#pragma once
// The developer dump of everything the game keeps between runs (`simmer data dump`).
#include <nlohmann/json.hpp>

namespace simmer {

class IDataFolder;
class IPreferences;
class Settings;

// {"save": {"status", "lastExitTime", "records": [{"name", "hash", "json"}]},
//  "preferences": [{"key", "type", "value", ("encrypted", "decrypted" | "error")}]}
// Record names are shown where known (SaveRecordNames). Encrypted preference values are shown as
// stored unless `decrypt` is set. Stored texts are not checked for UTF-8: print the result with
// error_handler_t::replace.
nlohmann::ordered_json DumpSaveData(const IDataFolder& folder, const IPreferences& prefs, const Settings& settings,
                                    bool decrypt);

}  // namespace simmer
