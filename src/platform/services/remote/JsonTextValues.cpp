/*
 * Flattens the top level of a JSON object into texts, gathering them in a local map first so that
 * the caller's map is untouched on failure.
 */
#include "platform/services/remote/JsonTextValues.h"

#include <nlohmann/json.hpp>

namespace simmer {

bool ReadJsonTextValues(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "answer is not a JSON object";
        return false;
    }
    std::map<std::string, std::string> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it->is_string()) {
            values[it.key()] = it->get<std::string>();
        } else if (it->is_number() || it->is_boolean()) {
            // The number 1.5 becomes "1.5" and true becomes "true"; null is skipped like nested
            // values.
            values[it.key()] = it->dump();
        }
    }
    out = std::move(values);
    return true;
}

}  // namespace simmer
