/*
 * Passes typed reads, writes and key operations straight to one in-memory value store. Flush
 * writes nothing to disk: it counts the call and reports success.
 */
#include "platform/storage/MemoryPreferences.h"

namespace simmer {

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}
std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}
void MemoryPreferences::SetInt(std::string_view key, int value) {
    _values.Set(key, value);
}
void MemoryPreferences::SetFloat(std::string_view key, float value) {
    _values.Set(key, value);
}
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    // The view is turned into an owning string here, so the store does not depend on the caller's
    // buffer.
    _values.Set(key, std::string(value));
}
bool MemoryPreferences::HasKey(std::string_view key) const {
    return _values.Has(key);
}
void MemoryPreferences::DeleteKey(std::string_view key) {
    _values.Erase(key);
}
void MemoryPreferences::DeleteAll() {
    _values.Clear();
}
bool MemoryPreferences::Flush() {
    // Goes up on each call, whether or not a value has changed since the last one.
    ++_flushCount;
    return true;
}
std::vector<IPreferences::Entry> MemoryPreferences::Entries() const {
    return _values.Entries();
}

}  // namespace simmer
