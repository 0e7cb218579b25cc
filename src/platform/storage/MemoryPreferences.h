#pragma once
// Preferences that live only in memory: tests and runs without a data folder. Same reading and
// writing rules as the desktop store; Flush() always succeeds and is counted.
#include "platform/storage/IPreferences.h"
#include "platform/storage/PreferenceMap.h"

namespace simmer {

class MemoryPreferences final : public IPreferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::vector<Entry> Entries() const override;

    // Number of Flush() calls so far, so tests can check that an owner flushed.
    int FlushCount() const { return _flushCount; }

private:
    PreferenceMap _values;
    int _flushCount = 0;
};

}  // namespace simmer
