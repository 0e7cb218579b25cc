#pragma once
// The typed key-value map behind every preferences store: what the game reads is always served
// from here, whatever the store writes to disk.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/IPreferences.h"

namespace simmer {

class PreferenceMap {
public:
    using Value = std::variant<int, float, std::string>;

    // A value of another type under the key counts as absent for the typed getters.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void Set(std::string_view key, Value value);
    bool Has(std::string_view key) const;
    // Returns whether the key was present.
    bool Erase(std::string_view key);
    void Clear() { _values.clear(); }
    std::size_t Size() const { return _values.size(); }

    // The stored value or null.
    const Value* Find(std::string_view key) const;
    std::vector<IPreferences::Entry> Entries() const;

    static PrefType TypeOf(const Value& value);
    // Integers in decimal, floats in the shortest text that reads back to the same float.
    static std::string ToText(const Value& value);

private:
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace simmer
