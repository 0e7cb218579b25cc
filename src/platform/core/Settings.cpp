/*
 * Merges the "build" and "game" sections of a JSON text into one flat table of named values, which
 * profiles, overrides and Set then write over. The last write wins, so the order of calls decides
 * the result. Override accepts only names already in the table, so loading or Set has to come
 * before it. The number and boolean getters return the caller's fallback when a name is missing or
 * holds another type.
 */
#include "platform/core/Settings.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace simmer {

namespace {
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}
}  // namespace

bool Settings::LoadFromText(std::string_view jsonText, std::string* error) {
    // The false argument turns off exceptions: bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        SetError(error, "settings are not a JSON object");
        return false;
    }
    // "game" comes second, so a name in both sections ends with its value from "game". A missing
    // section is skipped without an error.
    for (const char* section : {"build", "game"}) {
        if (!root.contains(section)) {
            continue;
        }
        const auto& values = root[section];
        if (!values.is_object()) {
            SetError(error, fmt::format("settings section \"{}\" is not an object", section));
            return false;
        }
        for (auto it = values.begin(); it != values.end(); ++it) {
            _values[it.key()] = it.value();
        }
    }
    if (root.contains("profiles")) {
        if (!root["profiles"].is_object()) {
            SetError(error, "settings section \"profiles\" is not an object");
            return false;
        }
        // Replaces the whole profile set, whereas the values above are merged name by name into
        // those already held.
        _profiles = root["profiles"];
    }
    return true;
}

bool Settings::ApplyProfile(std::string_view profile, std::string* error) {
    auto it = _profiles.find(std::string(profile));
    if (it == _profiles.end() || !it->is_object()) {
        std::string known;
        for (const auto& name : Profiles()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        SetError(error, fmt::format("unknown profile \"{}\" (known: {})", profile, known));
        return false;
    }
    for (auto v = it->begin(); v != it->end(); ++v) {
        // Unlike Override, a profile may add new names and change a value's type, since nothing is
        // compared with the old value.
        _values[v.key()] = v.value();
    }
    return true;
}

bool Settings::Override(std::string_view name, std::string_view valueText, std::string* error) {
    auto it = _values.find(name);
    if (it == _values.end()) {
        std::string known;
        for (const auto& n : Names()) {
            known += (known.empty() ? "" : ", ") + n;
        }
        SetError(error, fmt::format("unknown setting \"{}\" (known: {})", name, known));
        return false;
    }
    // The type of the value now held decides how the text is read: "1" becomes true for a boolean,
    // the number 1 for a number, and stays the text "1" for a string.
    nlohmann::json& current = it->second;
    const std::string text(valueText);
    if (current.is_boolean()) {
        if (text == "true" || text == "1" || text == "on") {
            current = true;
        } else if (text == "false" || text == "0" || text == "off") {
            current = false;
        } else {
            SetError(error, fmt::format("setting \"{}\" takes true or false, not \"{}\"", name, text));
            return false;
        }
        return true;
    }
    if (current.is_number()) {
        // The whole text must be one JSON number, so "5x", "+5" and "0x10" are refused. "2.0"
        // parses as a float, so a whole-number setting refuses it below.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_number()) {
            SetError(error, fmt::format("setting \"{}\" takes a number, not \"{}\"", name, text));
            return false;
        }
        // A whole-number setting stays whole, and a number must be finite to be any use.
        if (current.is_number_integer() && !parsed.is_number_integer()) {
            SetError(error, fmt::format("setting \"{}\" takes a whole number, not \"{}\"", name, text));
            return false;
        }
        if (parsed.is_number_float() && !std::isfinite(parsed.get<double>())) {
            SetError(error, fmt::format("setting \"{}\" takes a number, not \"{}\"", name, text));
            return false;
        }
        current = parsed;
        return true;
    }
    current = text;
    return true;
}

void Settings::Set(std::string_view name, nlohmann::json value) {
    // Adds the name if it is new and checks no type, so this can also create a setting that
    // Override will then accept.
    _values[std::string(name)] = std::move(value);
}

// The result points into the table, not at a copy, so a later write to that name shows through it.
const nlohmann::json* Settings::Find(std::string_view name) const {
    auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

bool Settings::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
    const auto* v = Find(name);
    if (v == nullptr) {
        return std::string(fallback);
    }
    // A string comes back without quotes, which dump would add; other types come back as their
    // JSON text, such as 3 or true.
    return v->is_string() ? v->get<std::string>() : v->dump();
}

int Settings::GetInt(std::string_view name, int fallback) const {
    const auto* v = Find(name);
    if (v == nullptr || !v->is_number()) {
        return fallback;
    }
    // Checked in double, so a value outside int (from the file or a profile) falls back rather than
    // wrapping or converting out of range.
    const double value = v->get<double>();
    // 3000000000 is above the int maximum of 2147483647, so it gives the fallback. Both limits are
    // exact in a double, so the comparison does not round.
    if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<int>::min()) ||
        value > static_cast<double>(std::numeric_limits<int>::max())) {
        return fallback;
    }
    // A float loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return v->is_number_float() ? static_cast<int>(value) : static_cast<int>(v->get<std::int64_t>());
}

double Settings::GetDouble(std::string_view name, double fallback) const {
    const auto* v = Find(name);
    // Whole numbers count too, so a setting written as 3 reads as 3.0.
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
    const auto* v = Find(name);
    // Nothing is converted here: the number 1 or the string "true" gives the fallback, though
    // Override takes both words for a boolean setting.
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<std::string> Settings::Names() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : _values) {
        names.push_back(k);
    }
    return names;
}

std::vector<std::string> Settings::Profiles() const {
    std::vector<std::string> names;
    for (auto it = _profiles.begin(); it != _profiles.end(); ++it) {
        names.push_back(it.key());
    }
    return names;
}

}  // namespace simmer
