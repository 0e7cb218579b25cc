#pragma once
// Typed player settings, each stored under "settings_" + its key name. Values are cached: setters
// change the cache and store at once, getters read the cache. Floats, ints and strings use the
// store's own slots; bools ("True"/"False"), longs, doubles and date-times ("o" text) are stored
// as invariant text.
#include <cstdint>
#include <string>
#include <string_view>

#include "save/PrefsSettingsContainer.h"
#include "utilities/DateTime.h"

namespace simmer {

class PrefsSettings {
public:
    static constexpr std::string_view KeyPrefix = "settings_";

    // Makes the container the active one and reads every stored setting into it; settings that are
    // not stored (or not readable) keep their defaults.
    static void Initialise(PrefsSettingsContainer container = PrefsSettingsContainer::Authored());
    // Drops the cached values; the next use starts again from the authored defaults.
    static void Shutdown();

    static std::string PrefName(Key key) { return std::string(KeyPrefix) + std::string(KeyName(key)); }

    // Getters return the type's zero value (and log an error) for a key of another kind.
    static bool GetBool(Key key);
    static void SetBool(Key key, bool value);
    static float GetFloat(Key key);
    static void SetFloat(Key key, float value);
    static int GetInt(Key key);
    static void SetInt(Key key, int value);
    static std::int64_t GetLong(Key key);
    static void SetLong(Key key, std::int64_t value);
    static std::string GetString(Key key);
    static void SetString(Key key, std::string value);
    static DateTime GetDateTime(Key key);
    static void SetDateTime(Key key, DateTime value);
    static double GetDouble(Key key);
    static void SetDouble(Key key, double value);

    static bool HasKey(Key key);
    // Deletes the stored value; the cached value goes back to its authored default.
    static void RemoveKey(Key key);
};

}  // namespace simmer
