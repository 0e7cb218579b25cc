#pragma once
// Preference records: a feature's plain record stored as one JSON text under a fixed preference
// key (RecordJson.h gives the JSON form).
//
//   OvenSave save = PreferenceRecord::Load<OvenSave>("OvenSaveData");
//   PreferenceRecord::Save("OvenSaveData", save);
#include <optional>
#include <string>
#include <string_view>

#include "save/RecordJson.h"

namespace simmer {

class PreferenceRecord {
public:
    // The record stored under the key, or `defaults` when the key is missing. A stored text that
    // does not parse is logged and also gives `defaults`.
    template <class T>
    static T Load(std::string_view key, T defaults = T{}) {
        const std::optional<std::string> text = ReadText(key);
        if (!text) {
            return defaults;
        }
        T record{};
        std::string error;
        if (!FromJsonText(*text, record, &error)) {
            LogUnreadable(key, error);
            return defaults;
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

private:
    static std::optional<std::string> ReadText(std::string_view key);
    static void WriteText(std::string_view key, const std::string& text, bool flush);
    static void LogUnreadable(std::string_view key, const std::string& error);
};

}  // namespace simmer
