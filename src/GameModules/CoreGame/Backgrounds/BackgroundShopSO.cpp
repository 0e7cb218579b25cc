/*
 * Turns the catalogue's JSON text into checked entries. Load fetches the text and hands it to
 * LoadText, which passes each list item to ReadEntry, and that uses ReadColor and ReadPattern for
 * the fields of the picture. Optional fields that are absent keep the defaults of BackgroundData.
 * A fault inside one entry drops only that entry, while a fault in the document itself, or a list
 * with no usable entry, fails the load and leaves the catalogue empty.
 */
#include "GameModules/CoreGame/Backgrounds/BackgroundShopSO.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer::CoreGame::Backgrounds {

namespace {

using json = nlohmann::json;

// True means the colour was read or the key is absent, in which case `out` keeps its default; only
// a value that is present and malformed is an error. A value that is not text becomes an empty
// string and fails the length test below.
bool ReadColor(const json& obj, const char* key, const std::string& where, Color& out, std::string& error) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return true;
    }
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    // The lengths count the leading '#': 7 is six digits, 9 is eight.
    const bool rgb = text.size() == 7, rgba = text.size() == 9;
    // The length is tested first, so text[0] exists when it is read. Checking every digit here
    // also matters for stoul below, which throws when it finds no number and would accept a sign
    // or stop early at a stray letter.
    if ((!rgb && !rgba) || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        error = fmt::format("{}: {}.{}: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", BackgroundShopSO::Path, where,
                            key);
        return false;
    }
    // Eight hex digits just fit 32 bits. "#FF800080" gives 0xFF800080: shifting by 8 leaves the
    // colour 0xFF8000, and the low byte 0x80 becomes an alpha of 128/255, about 0.5.
    const auto value = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    out = rgba ? Color::Hex(value >> 8, static_cast<float>(value & 0xFFu) / 255.0f) : Color::Hex(value);
    return true;
}

// Names match exactly, so "Dots" is an error while a missing key keeps the default pattern. A
// value that is not text falls through to the same error.
bool ReadPattern(const json& obj, const std::string& where, BackgroundPattern& out, std::string& error) {
    const auto it = obj.find("pattern");
    if (it == obj.end()) {
        return true;
    }
    static const std::pair<const char*, BackgroundPattern> names[] = {{"none", BackgroundPattern::None},
                                                                      {"dots", BackgroundPattern::Dots},
                                                                      {"stripes", BackgroundPattern::Stripes},
                                                                      {"checks", BackgroundPattern::Checks},
                                                                      {"emoji", BackgroundPattern::Emoji}};
    if (it->is_string()) {
        for (const auto& [name, pattern] : names) {
            if (*it == name) {
                out = pattern;
                return true;
            }
        }
    }
    error = fmt::format("{}: {}.pattern: expected one of none, dots, stripes, checks, emoji", BackgroundShopSO::Path,
                        where);
    return false;
}

// On false, `out` may be partly filled, so the caller has to discard it. `where` carries the
// entry's position in the file, which lets a message point at, for example,
// backgrounds[2].sprite.top.
bool ReadEntry(const json& item, std::size_t index, BackgroundData& out, std::string& error) {
    const std::string where = fmt::format("backgrounds[{}]", index);
    if (!item.is_object()) {
        error = fmt::format("{}: {}: expected an object", BackgroundShopSO::Path, where);
        return false;
    }
    const auto id = item.find("saveId");
    if (id == item.end() || !id->is_string() || id->get<std::string>().empty()) {
        error = fmt::format("{}: {}.saveId: expected a non-empty text", BackgroundShopSO::Path, where);
        return false;
    }
    out.saveId = id->get<std::string>();
    if (const auto sprite = item.find("sprite"); sprite != item.end()) {
        const std::string at = where + ".sprite";
        if (!sprite->is_object()) {
            error = fmt::format("{}: {}: expected an object", BackgroundShopSO::Path, at);
            return false;
        }
        // The chain stops at the first fault, so `error` describes that field and no later one
        // overwrites it.
        if (!ReadColor(*sprite, "top", at, out.sprite.top, error) ||
            !ReadColor(*sprite, "bottom", at, out.sprite.bottom, error) ||
            !ReadColor(*sprite, "patternColor", at, out.sprite.patternColor, error) ||
            !ReadPattern(*sprite, at, out.sprite.pattern, error)) {
            return false;
        }
        if (const auto emoji = sprite->find("emoji"); emoji != sprite->end() && emoji->is_string()) {
            out.sprite.emoji = emoji->get<std::string>();
        }
        // This has to wait until both pattern and emoji are read. An emoji value that is not text
        // was passed over above, so it counts as missing here.
        if (out.sprite.pattern == BackgroundPattern::Emoji && out.sprite.emoji.empty()) {
            error = fmt::format("{}: {}.emoji: the emoji pattern needs a picture", BackgroundShopSO::Path, at);
            return false;
        }
    }
    if (const auto cost = item.find("cost"); cost != item.end()) {
        const std::string at = where + ".cost";
        // A cost that is not an object yields end() for both lookups, so the checks below treat it
        // like one with no fields and report currencyType. An entry without any cost skips this
        // block and stays at 0 coins.
        const auto type = cost->is_object() ? cost->find("currencyType") : cost->end();
        const auto price = cost->is_object() ? cost->find("price") : cost->end();
        if (type == cost->end() || !type->is_string() || (*type != "Coins" && *type != "Money")) {
            error = fmt::format("{}: {}.currencyType: expected \"Coins\" or \"Money\"", BackgroundShopSO::Path, at);
            return false;
        }
        // The range is tested in 64 bits before narrowing: 2147483647 passes, 2147483648 is
        // refused instead of wrapping to a negative price. A price written as 5.0 is not an
        // integer to the parser and is refused too.
        if (price == cost->end() || !price->is_number_integer() || price->get<std::int64_t>() < 0 ||
            price->get<std::int64_t>() > INT32_MAX) {
            error = fmt::format("{}: {}.price: expected a whole number from 0", BackgroundShopSO::Path, at);
            return false;
        }
        out.cost.currencyType = *type == "Coins" ? CurrencyType::Coins : CurrencyType::Money;
        out.cost.price = static_cast<std::int32_t>(price->get<std::int64_t>());
    }
    return true;
}

}  // namespace

// The result points into `backgrounds`, so it is good only until the list is loaded again or
// changed.
const BackgroundData* BackgroundShopSO::Find(std::string_view id) const {
    for (const BackgroundData& data : backgrounds) {
        if (data.saveId == id) {
            return &data;
        }
    }
    return nullptr;
}

bool BackgroundShopSO::Load(const IAssets& assets, std::string& error) {
    const auto text = assets.ReadText(Path);
    if (!text) {
        backgrounds.clear();
        error = fmt::format("{}: document is missing", Path);
        return false;
    }
    return LoadText(*text, error);
}

bool BackgroundShopSO::LoadText(std::string_view text, std::string& error) {
    backgrounds.clear();
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = fmt::format("{}: not a JSON object", Path);
        return false;
    }
    const auto list = doc.find("backgrounds");
    if (list == doc.end() || !list->is_array() || list->empty()) {
        error = fmt::format("{}: backgrounds: expected a non-empty list", Path);
        return false;
    }
    // A bad entry is named in one line and left out; the shop opens with the rest.
    std::vector<BackgroundData> read;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        BackgroundData data;
        if (!ReadEntry((*list)[i], i, data, error)) {
            Log::Error(error + "; the background is skipped");
            continue;
        }
        // insert reports false in `second` for an id already present, so the first entry with an
        // id wins. Only entries that passed ReadEntry claim an id: a broken one does not block a
        // later good one.
        if (!ids.insert(data.saveId).second) {
            Log::Error(fmt::format("{}: backgrounds[{}].saveId: {} is used twice; the background is skipped", Path, i,
                                   Log::Quote(data.saveId)));
            continue;
        }
        read.push_back(std::move(data));
    }
    // Skipped entries have left their message in `error`; it was logged already and must not
    // accompany a successful load.
    error.clear();
    if (read.empty()) {
        error = fmt::format("{}: backgrounds: holds no background that could be read", Path);
        return false;
    }
    backgrounds = std::move(read);
    return true;
}

}  // namespace simmer::CoreGame::Backgrounds
