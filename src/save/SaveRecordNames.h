#pragma once
// The record names the game files records under, so tools can show a name for a stored hash. The
// built-in names are the game's own records; features that add records register their names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

class SaveRecordNames {
public:
    // The records of the game's own features, in the order they are documented.
    static const std::vector<std::string>& BuiltIn();
    // Adds a name; logs an error and returns false when it collides with a different known name.
    static bool Register(std::string_view name);
    static std::optional<std::string> NameOf(std::int32_t hash);
    static std::vector<std::string> All();
};

}  // namespace simmer
