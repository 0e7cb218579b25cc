/*
 * Reads the lives settings from JSON and picks the countdown pattern for a wait. Load fetches the
 * text and passes it to Parse, which fills a fresh object field by field and hands it over only
 * when every field is valid. Error texts start with the file name.
 */
#include "shell/lives/LivesData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "shell/lives/CountdownFormat.h"

namespace simmer {

std::string LivesData::Countdown(TimeSpan remaining) const {
    // A clock set far back gives a wait of years; nothing past the longest real wait is worth its room.
    remaining.ticks = std::min(remaining.ticks < 0 ? -remaining.ticks : remaining.ticks, MaxShownSpan.ticks);
    // The long pattern starts at exactly one hour; 59 minutes 59 seconds still uses the short one.
    return FormatCountdown(remaining.ticks >= DateTime::TicksPerHour ? longTimespanFormat : timespanFormat, remaining);
}

namespace {

// A missing key counts as success and leaves `out` at its default.
bool ReadInt(const nlohmann::json& doc, const char* name, std::int32_t minimum, std::int32_t& out,
             std::string_view file, std::string& error) {
    const auto it = doc.find(name);
    if (it == doc.end()) {
        return true;
    }
    // The type test comes first, since get would throw on a string. The range is checked in 64
    // bits, so 3000000000 is refused instead of wrapping in the cast; 2.0 is refused as well,
    // being a float.
    if (!it->is_number_integer() || it->get<std::int64_t>() < minimum ||
        it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        error = std::string(file) + ": " + name + " must be a whole number of at least " + std::to_string(minimum);
        return false;
    }
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}

bool ReadText(const nlohmann::json& doc, const char* name, std::string& out, std::string_view file,
              std::string& error) {
    const auto it = doc.find(name);
    if (it == doc.end()) {
        return true;
    }
    if (!it->is_string()) {
        error = std::string(file) + ": " + name + " must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool LivesData::Parse(std::string_view text, std::string_view file, LivesData& out, std::string& error) {
    // The last argument turns exceptions off; malformed text gives a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = std::string(file) + ": document is not a JSON object";
        return false;
    }
    LivesData data;
    // The chain stops at the first bad field, so the error names that one.
    if (!ReadInt(doc, "maxLivesCount", 1, data.maxLivesCount, file, error) ||
        !ReadInt(doc, "lifeRestoreMinutes", 1, data.lifeRestoreMinutes, file, error) ||
        !ReadInt(doc, "liveCost", 0, data.liveCost, file, error) ||
        !ReadText(doc, "fullText", data.fullText, file, error) ||
        !ReadText(doc, "timespanFormat", data.timespanFormat, file, error) ||
        !ReadText(doc, "longTimespanFormat", data.longTimespanFormat, file, error)) {
        return false;
    }
    // Reached only when all fields passed, so a failed parse leaves the caller's settings
    // unchanged.
    out = std::move(data);
    return true;
}

bool LivesData::Load(const IAssets& assets, std::string_view path, LivesData& out, std::string& error) {
    const auto text = assets.ReadText(path);
    if (!text) {
        error = std::string(path) + ": file is missing";
        return false;
    }
    return Parse(*text, path, out, error);
}

}  // namespace simmer
