#pragma once
// Reads a JSON object of remote values into texts: strings stay as they are, numbers and booleans
// become their JSON text, nested values are skipped.
#include <map>
#include <string>

namespace simmer {

// False (with `error`) when the text is not a JSON object.
bool ReadJsonTextValues(const std::string& text, std::map<std::string, std::string>& out, std::string& error);

}  // namespace simmer
