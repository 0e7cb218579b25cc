#pragma once
// Preference records: a feature's plain record stored as one JSON text under a fixed preference
// key (RecordJson.h gives the JSON form).
//
//   OvenSave save = PreferenceRecord::Load<OvenSave>("OvenSaveData");
//   PreferenceRecord::Save("OvenSaveData", save);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/RecordJson.h"

namespace simmer {

class PreferenceRecord {
public:
    // The record stored under the key, or `defaults` when the key is missing. A stored text that
    // is not a record is logged and also gives `defaults`, which replace it; a bad field (or list entry) falls back
    // alone to the record type's default, one log line each, and the repaired record is stored.
    template <class T>
    static T Load(std::string_view key, T defaults = T{}) {
        const std::optional<std::string> text = ReadText(key);
        if (!text) {
            return defaults;
        }
        T record{};
        std::string error;
        std::vector<std::string> issues;
        if (!FromJsonText(*text, record, &error, &issues)) {
            LogUnreadable(key, error);
            // What the owner now uses replaces the unreadable text, so it is reported once.
            WriteText(key, ToJsonText(defaults), false);
            return defaults;
        }
        for (const std::string& issue : issues) {
            LogFieldFallback(key, issue);
        }
        if (!issues.empty()) {
            // The repaired record replaces the damaged text, so the next start reads it cleanly.
            WriteText(key, ToJsonText(record), false);
        }
        return record;
    }

    // Stores the record's JSON under the key, replacing the old text; with `flush` the preferences
    // store is handed to the disk at once (in the background: the main thread does not wait).
    template <class T>
    static void Save(std::string_view key, const T& record, bool flush = false) {
        WriteText(key, ToJsonText(record), flush);
    }

    static bool Exists(std::string_view key);

    // Checks a loaded number against what its owner can use: inside [lo, hi] it stays; outside it
    // falls back to `fallback` with one warning naming the record and the field. True when it was
    // in range. For record-store records `record` is the record's name.
    template <class T>
    static bool CheckRange(std::string_view record, std::string_view field, T& value, T lo, T hi, T fallback) {
        if (value >= lo && value <= hi) {
            return true;
        }
        LogOutOfRange(record, field, std::to_string(value), std::to_string(fallback));
        value = fallback;
        return false;
    }

private:
    static std::optional<std::string> ReadText(std::string_view key);
    static void WriteText(std::string_view key, const std::string& text, bool flush);
    static void LogUnreadable(std::string_view key, const std::string& error);
    static void LogFieldFallback(std::string_view key, const std::string& issue);
    static void LogOutOfRange(std::string_view record, std::string_view field, const std::string& value,
                              const std::string& fallback);
};

}  // namespace simmer
