#pragma once
// Numbers in remote texts, read the way the services write them: invariant culture, the whole text
// (surrounding blanks aside) must be the number.
#include <optional>
#include <string_view>

namespace simmer {

std::string_view TrimBlanks(std::string_view text);
// A decimal such as "180", "1.5", "-2e3"; nullopt for anything else (empty, "abc", "1,5", "nan").
std::optional<double> ParseDecimal(std::string_view text);
// A whole number within 32 bits; nullopt for "1.0", "abc" or out of range.
std::optional<int> ParseInt(std::string_view text);

}  // namespace simmer
