#pragma once
// Build and game settings: named values from assets/settings.json ("build" and "game" sections,
// plus named "profiles" that override build values), then per-run overrides (--setting NAME=VALUE).
// Addresses, identifiers, tokens and secrets live here, never as literals in code; secret values
// are never logged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace simmer {

class Settings {
public:
    // Reads the settings text; false (with `error` set) when it is not a JSON object of sections.
    bool LoadFromText(std::string_view jsonText, std::string* error = nullptr);
    // Applies a named profile's overrides; false when there is no such profile.
    bool ApplyProfile(std::string_view profile, std::string* error = nullptr);
    // Overrides one known setting with a value parsed to the setting's own type; false for an
    // unknown name (the error lists the known names) or a value of the wrong type.
    bool Override(std::string_view name, std::string_view valueText, std::string* error = nullptr);
    // Defines or replaces a value (tests, defaults registered by code).
    void Set(std::string_view name, nlohmann::json value);

    bool Has(std::string_view name) const;
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    double GetDouble(std::string_view name, double fallback = 0.0) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    std::vector<std::string> Names() const;
    std::vector<std::string> Profiles() const;

private:
    std::map<std::string, nlohmann::json, std::less<>> _values;
    nlohmann::json _profiles = nlohmann::json::object();
    const nlohmann::json* Find(std::string_view name) const;
};

}  // namespace simmer
