/*
 * Reads the currency catalogue from JSON into Currency entries. Load fetches the text and passes
 * it to Parse, which checks each entry field by field and stops at the first fault. The small
 * readers share one convention: they return false after writing the error, so a caller only has to
 * pass the failure on. The result reaches the caller only when the whole document is valid.
 */
#include "shell/currencies/CurrenciesDatabase.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// Returns false in every case, so a check can report its fault and leave in a single return
// statement.
bool Fail(std::string& error, std::string_view file, const std::string& field, std::string_view what) {
    error = std::string(file) + ": " + field + " " + std::string(what);
    return false;
}

bool ReadString(const Json& entry, const char* name, std::string& out, bool required, std::string_view file,
                const std::string& where, std::string& error) {
    const auto it = entry.find(name);
    if (it == entry.end()) {
        // A missing optional field counts as success and leaves the output at its default; a
        // missing required one is reported.
        return !required || Fail(error, file, where + "." + name, "is missing");
    }
    if (!it->is_string()) {
        return Fail(error, file, where + "." + name, "must be a string");
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& entry, const char* name, bool& out, std::string_view file, const std::string& where,
              std::string& error) {
    const auto it = entry.find(name);
    if (it == entry.end()) {
        // An absent flag keeps the default already held by the output.
        return true;
    }
    if (!it->is_boolean()) {
        return Fail(error, file, where + "." + name, "must be true or false");
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

bool CurrenciesDatabase::Parse(std::string_view text, std::string_view file, CurrenciesDatabase& out,
                               std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // rejects along with valid JSON that is not an object.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Fail(error, file, "document", "is not a JSON object");
    }
    const auto list = doc.find("currencies");
    if (list == doc.end() || !list->is_array() || list->empty()) {
        return Fail(error, file, "currencies", "must be a non-empty array");
    }
    // Entries collect in a local catalogue, so a fault in a later entry leaves the caller's one
    // untouched.
    CurrenciesDatabase parsed;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "currencies[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return Fail(error, file, where, "must be an object");
        }
        Currency currency;
        std::string typeName;
        if (!ReadString(entry, "currencyType", typeName, true, file, where, error)) {
            return false;
        }
        const auto type = ParseCurrencyType(typeName);
        if (!type) {
            return Fail(error, file, where + ".currencyType",
                        "must be \"Coins\" or \"Money\", not \"" + typeName + "\"");
        }
        currency.currencyType = *type;
        const auto amount = entry.find("defaultAmount");
        // The order matters: the value is read as an integer only after its presence and kind are
        // known. 1.5 is rejected as not an integer, and the range is checked in 64 bits before the
        // cast below narrows it.
        if (amount == entry.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 0 ||
            amount->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            return Fail(error, file, where + ".defaultAmount", "must be a whole number from 0 to 2147483647");
        }
        currency.defaultAmount = static_cast<std::int32_t>(amount->get<std::int64_t>());
        if (!ReadString(entry, "icon", currency.icon, true, file, where, error) ||
            !ReadBool(entry, "displayAlways", currency.displayAlways, file, where, error)) {
            return false;
        }
        // The whole block is optional; without it the currency keeps the defaults and does not
        // join the flying-icon layer.
        if (const auto cloud = entry.find("floatingCloud"); cloud != entry.end()) {
            const std::string cloudWhere = where + ".floatingCloud";
            if (!cloud->is_object()) {
                return Fail(error, file, cloudWhere, "must be an object");
            }
            FloatingCloudCase& c = currency.floatingCloud;
            if (!ReadBool(*cloud, "AddToCloud", c.AddToCloud, file, cloudWhere, error) ||
                !ReadString(*cloud, "specialVisual", c.specialVisual, false, file, cloudWhere, error) ||
                !ReadString(*cloud, "AppearAudioClip", c.AppearAudioClip, false, file, cloudWhere, error) ||
                !ReadString(*cloud, "CollectAudioClip", c.CollectAudioClip, false, file, cloudWhere, error)) {
                return false;
            }
        }
        // Repeated types are accepted here; the controller logs them when it builds its links. The
        // copy carries authored fields only, which is enough because nothing is bound yet.
        parsed.currencies.push_back(currency);
    }
    out = std::move(parsed);
    return true;
}

bool CurrenciesDatabase::Load(const IAssets& assets, std::string_view path, CurrenciesDatabase& out,
                              std::string& error) {
    const auto text = assets.ReadText(path);
    if (!text) {
        error = std::string(path) + ": file is missing";
        return false;
    }
    // The asset path doubles as the file name shown in parse errors.
    return Parse(*text, path, out, error);
}

}  // namespace simmer
