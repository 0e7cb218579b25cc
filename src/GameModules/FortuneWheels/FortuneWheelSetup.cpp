/*
 * Reads the wheel's JSON into parallel lists of rewards and chances plus a list of pictures by
 * reward type. Load fetches the text and LoadText checks it in order: the document, the sectors,
 * the pictures, then whether each sector has a picture. A fault in a single entry is logged and
 * costs only that entry, while a fault in the whole returns false with the error text set. The
 * result is built in a local setup and reaches the caller only on success.
 */
#include "GameModules/FortuneWheels/FortuneWheelSetup.h"

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

bool ColorFromText(const std::string& text, Color& out) {
    // Exactly '#' and six hex digits pass, in either case; short forms such as "#FFF" are refused.
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        // Each digit shifts the earlier ones up by four bits: "F5" gives 15 * 16 + 5 = 245. Six
        // digits fill 24 bits, so the value can't overflow.
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    out = Color::Hex(rgb);
    return true;
}

}  // namespace

bool FortuneWheelSetup::Load(const IAssets& assets, FortuneWheelSetup& out, std::string& error) {
    const auto text = assets.ReadText(AssetPath);
    if (!text) {
        error = std::string(AssetPath) + ": document is missing";
        return false;
    }
    return LoadText(*text, AssetPath, out, error);
}

bool FortuneWheelSetup::LoadText(std::string_view text, std::string_view fileName, FortuneWheelSetup& out,
                                 std::string& error) {
    // Returns false so that callers can report and leave in one statement.
    auto fail = [&](const std::string& field, std::string_view what) {
        error = std::string(fileName) + ": " + field + " " + std::string(what);
        return false;
    };
    auto type = [&](const Json& entry, const std::string& where, RewardEnum& value) {
        const auto it = entry.find("type");
        if (it == entry.end() || !it->is_string() || !RewardEnumFromName(it->get<std::string>(), value)) {
            return fail(where + ".type", "must be Gold, Cash, PU_Hint, PU_Shuffle, PU_Undo or PU_ExtraSlot");
        }
        return true;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("document", "is not a JSON object");
    }
    // A bad sector or picture is named in one line and left out; the wheel turns on with the rest.
    const auto skip = [&](std::string_view what) {
        Log::Error(error + "; the " + std::string(what) + " is skipped");
        error.clear();
    };
    const auto sectors = doc.find("sectors");
    // Counts the entries as written, before bad ones are dropped, so the lower bound is checked
    // again further down.
    if (sectors == doc.end() || !sectors->is_array() || sectors->size() < 2 || sectors->size() > 12) {
        return fail("sectors", "must be a list of 2 to 12 sectors");
    }
    const auto readSector = [&](const Json& entry, const std::string& where, FortuneWheelReward& reward, int& chance) {
        if (!entry.is_object()) {
            return fail(where, "must be an object");
        }
        if (!type(entry, where, reward.type)) {
            return false;
        }
        const auto amount = entry.find("amount");
        // The range is tested on 64 bits before narrowing to int, so an oversized number is
        // refused instead of being cut down to a plausible one.
        if (amount == entry.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 1 ||
            amount->get<std::int64_t>() > 1'000'000) {
            return fail(where + ".amount", "must be a whole number from 1 to 1000000");
        }
        reward.amount = amount->get<int>();
        const auto color = entry.find("color");
        if (color == entry.end() || !color->is_string() || !ColorFromText(color->get<std::string>(), reward.color)) {
            return fail(where + ".color", "must be a colour like \"#F5C242\"");
        }
        // A missing chance leaves the caller's default in place. Zero is valid: the sector stays
        // on the wheel but is never drawn.
        if (const auto it = entry.find("chance"); it != entry.end()) {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1'000'000) {
                return fail(where + ".chance", "must be a whole number from 0 to 1000000");
            }
            chance = it->get<int>();
        }
        return true;
    };
    FortuneWheelSetup setup;
    // Keeps each kept sector's place in the file. If sectors[1] is skipped, rewards[1] holds
    // sectors[2], and later messages still name sectors[2].
    std::vector<std::string> sectorNames;
    for (std::size_t i = 0; i < sectors->size(); ++i) {
        const std::string where = "sectors[" + std::to_string(i) + "]";
        FortuneWheelReward reward;
        int chance = DefaultChance;
        if (!readSector((*sectors)[i], where, reward, chance)) {
            skip("sector");
            continue;
        }
        setup.rewards.push_back(std::move(reward));
        setup.chances.push_back(chance);
        sectorNames.push_back(where);
    }
    const auto data = doc.find("data");
    if (data == doc.end() || !data->is_array()) {
        return fail("data", "must be a list");
    }
    for (std::size_t i = 0; i < data->size(); ++i) {
        const Json& entry = (*data)[i];
        const std::string where = "data[" + std::to_string(i) + "]";
        RewardData picture;
        const bool read = entry.is_object() ? type(entry, where, picture.type) : fail(where, "must be an object");
        const auto icon = read ? entry.find("icon") : entry.end();
        if (read && (icon == entry.end() || !icon->is_string() || icon->get<std::string>().empty())) {
            fail(where + ".icon", "must be a picture");
        }
        if (!error.empty()) {
            skip("picture");
            continue;
        }
        picture.icon = icon->get<std::string>();
        setup.data.push_back(std::move(picture));
    }
    // A sector needs a picture entry of its own type. The index moves on only when nothing is
    // erased, because an erase brings the next sector into the same position.
    for (std::size_t i = 0; i < setup.rewards.size();) {
        bool found = false;
        for (const RewardData& picture : setup.data) {
            found = found || picture.type == setup.rewards[i].type;
        }
        if (found) {
            ++i;
            continue;
        }
        fail(sectorNames[i] + ".type", "has no picture in data");
        skip("sector");
        // The three lists are erased at the same index, or chances and names would shift onto the
        // wrong rewards.
        setup.rewards.erase(setup.rewards.begin() + static_cast<std::ptrdiff_t>(i));
        setup.chances.erase(setup.chances.begin() + static_cast<std::ptrdiff_t>(i));
        sectorNames.erase(sectorNames.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (setup.rewards.size() < 2) {
        return fail("sectors", "holds fewer than 2 sectors that could be read");
    }
    // Weights are relative and need not add up to 100: chances 100 and 300 give 1 in 4 and 3 in 4.
    // A total of zero would leave the weighted draw with no sector to return.
    long long total = 0;
    for (const int chance : setup.chances) {
        total += chance;
    }
    if (total <= 0) {
        return fail("sectors", "must give at least one sector a chance above 0");
    }
    out = std::move(setup);
    return true;
}

}  // namespace simmer
