#pragma once
// Key-value preferences: integers, floats and strings. Writes are visible at once; Flush() makes
// them durable (a committed transaction in the desktop store).
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

enum class PrefType { Int, Float, String };

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable. Returns false (and logs) when the store could not write.
    virtual bool Flush() = 0;
    // Hands every write so far to the disk without waiting for it: what an owner calls after each
    // change on the main thread. Requests reach the file in the order they were made, and a later
    // Flush() waits for them. Stores with nothing slow to wait for simply flush.
    virtual bool FlushInBackground() { return Flush(); }

    struct Entry {
        std::string key;
        PrefType type;
        std::string text;  // the value as text, for tools
    };
    // Every stored key in key order (the developer dump tool).
    virtual std::vector<Entry> Entries() const = 0;
};

}  // namespace simmer
