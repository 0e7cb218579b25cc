/*
 * Keeps values with their type in a sorted map and reads them back without converting. The typed
 * getters share one path: Find() looks the key up, then the variant is asked for exactly the
 * wanted type, and a miss at either step gives the caller's default. There is no locking here, so
 * a map shared between threads needs a guard outside.
 */
#include "platform/storage/PreferenceMap.h"

#include <fmt/format.h>

namespace simmer {

// The pointer leads into the map itself: it survives inserts of other keys, but not Erase() of
// this key or Clear().
const PreferenceMap::Value* PreferenceMap::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int PreferenceMap::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceMap::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceMap::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

// The new value may change the type: after Set("a", 1) and Set("a", 2.0f), GetInt("a", 7) gives 7.
void PreferenceMap::Set(std::string_view key, Value value) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

bool PreferenceMap::Has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool PreferenceMap::Erase(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return false;
    }
    _values.erase(it);
    return true;
}

std::vector<IPreferences::Entry> PreferenceMap::Entries() const {
    std::vector<IPreferences::Entry> out;
    out.reserve(_values.size());
    for (const auto& [key, value] : _values) {  // std::map keeps key order
        out.push_back({key, TypeOf(value), ToText(value)});
    }
    return out;
}

PrefType PreferenceMap::TypeOf(const Value& value) {
    // The cases follow the order of the alternatives in Value, so the two must change together.
    switch (value.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

std::string PreferenceMap::ToText(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return fmt::format("{}", *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        return fmt::format("{}", *f);
    }
    return std::get<std::string>(value);
}

}  // namespace simmer
