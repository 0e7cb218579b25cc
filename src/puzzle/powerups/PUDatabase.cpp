/*
 * Reads the power-up catalogue from JSON into typed settings objects. Load fetches the text and
 * hands it to FromJson, which walks the entries in order, reads the type first to pick the
 * settings class, then fills the common fields and those of that class. EntryReader does the
 * checking and writes the shared error text, and the first failure ends the parse. Results gather
 * in a local database that replaces the caller's only after the last entry passes.
 */
#include "puzzle/powerups/PUDatabase.h"

#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"

namespace simmer {

namespace {

using nlohmann::json;

// Reads the fields of one entry; every failure names its field.
class EntryReader {
public:
    // Keeps references to the entry and the error text, so both must outlive the reader. Nothing
    // is read from the entry here, which is why FromJson can build a reader before checking that
    // the entry is an object.
    EntryReader(const json& entry, std::string prefix, std::string& error)
        : _entry(entry), _prefix(std::move(prefix)), _error(error) {}

    // An optional key that is absent returns true and leaves out as it was, so the default in the
    // settings stands. A key that is present is checked whether or not it is required.
    bool Int(const char* key, std::int32_t& out, std::int32_t min, bool required = true) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return !required || Fail(key, "missing");
        }
        // Compared as 64 bits so that 3000000000 is refused here and does not wrap in the cast to
        // 32 bits. A value written as 2.0 is refused too, because JSON for Modern C++ stores it as
        // a float.
        if (!it->is_number_integer() || it->get<std::int64_t>() < min ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            return Fail(key, fmt::format("expected a whole number from {}", min));
        }
        out = static_cast<std::int32_t>(it->get<std::int64_t>());
        return true;
    }
    // Absent keys are accepted and keep the default; whole numbers pass as well as fractions.
    bool Float(const char* key, float& out, float min) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return true;
        }
        if (!it->is_number() || it->get<double>() < min) {
            return Fail(key, fmt::format("expected a number from {}", min));
        }
        out = it->get<float>();
        return true;
    }
    bool String(const char* key, std::string& out, bool required) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return !required || Fail(key, "missing");
        }
        // Empty text is refused only for required fields, so an optional one may be given as "".
        if (!it->is_string() || (required && it->get<std::string>().empty())) {
            return Fail(key, "expected a text");
        }
        out = it->get<std::string>();
        return true;
    }
    bool Bool(const char* key, bool& out) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(key, "expected true or false");
        }
        out = it->get<bool>();
        return true;
    }
    bool Colour(const char* key, Color& out) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return true;
        }
        const std::string text = it->is_string() ? it->get<std::string>() : "";
        // The form is checked in full before std::stoul runs, since that would throw on text
        // without digits and would quietly accept a sign or stop at a stray letter. "#FF8000"
        // passes and becomes 0xFF8000.
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            return Fail(key, "expected a colour \"#RRGGBB\"");
        }
        out = Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
        return true;
    }
    bool Easing(const char* key, Ease& out) {
        const auto it = _entry.find(key);
        if (it == _entry.end()) {
            return true;
        }
        if (!it->is_string() || !ParseEase(it->get<std::string>(), out)) {
            return Fail(key, "expected an easing name such as \"BackOut\"");
        }
        return true;
    }
    // Returns false so that callers can record the error and leave in one expression. For a
    // missing price in the third entry the text ends in "powerUps[2].price: missing".
    bool Fail(const char* key, const std::string& message) {
        _error = fmt::format("{}{}: {}", _prefix, key, message);
        return false;
    }

private:
    const json& _entry;
    std::string _prefix;
    std::string& _error;
};

// FromJson uses the result without a null check, so a new PUType needs its case here as well as in
// PUTypeFromInt.
std::unique_ptr<PUSettings> Make(PUType type) {
    switch (type) {
        case PUType::Hint:
            return std::make_unique<PUHintSettings>();
        case PUType::Undo:
            return std::make_unique<PUUndoSettings>();
        case PUType::Shuffle:
            return std::make_unique<PUShuffleSettings>();
        case PUType::ExtraSlot:
            return std::make_unique<PUExtraSlotSettings>();
    }
    return nullptr;
}

}  // namespace

bool PUDatabase::FromJson(std::string_view text, std::string_view file, PUDatabase& out, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so bad syntax is reported by the same test as a wrong layout.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("powerUps") || !doc["powerUps"].is_array()) {
        error = fmt::format("{}: powerUps: expected an array of power-ups", file);
        return false;
    }
    PUDatabase db;
    std::set<PUType> seen;
    for (std::size_t i = 0; i < doc["powerUps"].size(); ++i) {
        const json& entry = doc["powerUps"][i];
        const std::string prefix = fmt::format("{}: powerUps[{}].", file, i);
        EntryReader r(entry, prefix, error);
        if (!entry.is_object()) {
            error = fmt::format("{}: powerUps[{}]: expected an object", file, i);
            return false;
        }
        std::int32_t typeValue = -1;
        PUType type = PUType::Hint;
        if (!r.Int("type", typeValue, 0)) {
            return false;
        }
        if (!PUTypeFromInt(typeValue, type)) {
            return r.Fail("type", "expected 0..3");
        }
        // The insert reports false when the type is already in the set, which keeps types unique
        // across the catalogue.
        if (!seen.insert(type).second) {
            return r.Fail("type", fmt::format("{} is listed twice", ToString(type)));
        }
        std::unique_ptr<PUSettings> settings = Make(type);
        settings->type = type;
        // The chain stops at the first false, so the error names the earliest bad field in this
        // order. The flag and the colour may be left out; the other fields here must be present,
        // except floatingMessage.
        if (!r.String("icon", settings->icon, true) || !r.Int("defaultAmount", settings->defaultAmount, 0) ||
            !r.String("description", settings->description, true) ||
            !r.Int("requiredLevel", settings->requiredLevel, 0) ||
            !r.Bool("visualiseActiveState", settings->visualiseActiveState) ||
            !r.Colour("backgroundColor", settings->backgroundColor) ||
            !r.Int("currencyType", settings->currencyType, 0) || !r.Int("price", settings->price, 0) ||
            !r.Int("purchaseAmount", settings->purchaseAmount, 1) ||
            !r.String("floatingMessage", settings->floatingMessage, false)) {
            return false;
        }
        // Int checks only a lower limit of its own choosing, so the upper one is tested here.
        if (settings->currencyType > PUCurrency::Money) {
            return r.Fail("currencyType", "expected 0 (coins) or 1 (money)");
        }
        if (auto* undo = dynamic_cast<PUUndoSettings*>(settings.get())) {
            if (!r.Int("revertElementsCount", undo->revertElementsCount, 1, false)) {
                return false;
            }
        }
        if (auto* shuffle = dynamic_cast<PUShuffleSettings*>(settings.get())) {
            if (!r.Float("scaleTime", shuffle->scaleTime, 0.01f) ||
                !r.Float("scaleMinDelay", shuffle->scaleMinDelay, 0.0f) ||
                !r.Float("scaleMaxDelay", shuffle->scaleMaxDelay, 0.0f) ||
                !r.Easing("scaleEasingType", shuffle->scaleEasingType)) {
                return false;
            }
            // Compared after both reads because either value may be a default: an entry that gives
            // only a scaleMinDelay above the default scaleMaxDelay fails as well.
            if (shuffle->scaleMaxDelay < shuffle->scaleMinDelay) {
                return r.Fail("scaleMaxDelay", "is below scaleMinDelay");
            }
        }
        db.powerUps.push_back(std::move(settings));
    }
    // Every failure returns before this point, so out keeps its earlier contents when parsing
    // fails.
    out = std::move(db);
    return true;
}

bool PUDatabase::Load(const IAssets& assets, PUDatabase& out, std::string& error) {
    const std::optional<std::string> text = assets.ReadText(Path);
    if (!text) {
        error = fmt::format("{}: (document): cannot be read", Path);
        return false;
    }
    return FromJson(*text, Path, out, error);
}

}  // namespace simmer
