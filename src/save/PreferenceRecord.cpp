/*
 * Moves record texts between the preference store and the templates in the header, and words their
 * log lines. Load reads through ReadText and puts a repaired text back with WriteText, while Save
 * goes straight to WriteText. Services().prefs must be set before the first read or write.
 */
#include "save/PreferenceRecord.h"

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
constexpr std::string_view UnreadableMessage = "[Preference Record]: Failed to parse record from key: ";
}

bool PreferenceRecord::Exists(std::string_view key) {
    return Services().prefs->HasKey(key);
}

std::optional<std::string> PreferenceRecord::ReadText(std::string_view key) {
    const IPreferences& prefs = *Services().prefs;
    // A missing key gives nullopt, so Load returns the caller's defaults without logging or
    // writing anything.
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    return prefs.GetString(key);
}

void PreferenceRecord::WriteText(std::string_view key, const std::string& text, bool flush) {
    IPreferences& prefs = *Services().prefs;
    prefs.SetString(key, text);
    if (flush) {
        prefs.FlushInBackground();
    }
}

void PreferenceRecord::LogUnreadable(std::string_view key, const std::string& error) {
    Log::Error(fmt::format("{}{}. Using defaults: {}", UnreadableMessage, key, error));
}

}  // namespace simmer

namespace simmer {

void PreferenceRecord::LogOutOfRange(std::string_view record, std::string_view field, const std::string& value,
                                     const std::string& fallback) {
    Log::Warning(fmt::format("[Stored Record]: Record \"{}\" field {}: {} is out of range; it is now {}", record,
                             field, value, fallback));
}

// The issue arrives as "path: reason", so a line reads: field items[2].amount: expected an
// integer; it keeps its default.
void PreferenceRecord::LogFieldFallback(std::string_view key, const std::string& issue) {
    Log::Warning(fmt::format("[Preference Record]: Record \"{}\" field {}; it keeps its default", key, issue));
}

}  // namespace simmer
