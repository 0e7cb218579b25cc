/*
 * Keeps typed settings in memory and mirrors changes to the preferences store. Initialise takes a
 * container of defaults and overlays the stored values; after that the getters read memory only,
 * while the setters write to the store and to memory. The public methods forward to templates
 * whose type parameter selects the array to search and the stored form. Call Initialise before the
 * getters, since state created on demand holds just the authored defaults.
 */
#include "save/PrefsSettings.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/RoundTripFormat.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Two copies of the same settings: `authored` stays as supplied so that a removed key can return
// to its default, while `active` takes stored values and later changes.
struct SettingsState {
    PrefsSettingsContainer authored = PrefsSettingsContainer::Authored();
    PrefsSettingsContainer active = PrefsSettingsContainer::Authored();
};

// Optional, so that Shutdown can drop the state and Initialise can replace it. The static itself
// is built on first use.
std::optional<SettingsState>& TheState() {
    static std::optional<SettingsState> state;
    return state;
}

SettingsState& State() {
    auto& state = TheState();
    if (!state) {
        // Reached when a setting is used before Initialise or after Shutdown. The stored
        // preferences are not read on this path.
        state.emplace();
    }
    return *state;
}

// Maps a value type to its array at compile time. A new kind needs a branch here, in KindName and,
// where its stored form differs, in Store and ReadStored; a type without a branch fails the
// assertion at the end.
template <class T>
std::vector<SettingValue<T>>& ArrayOf(PrefsSettingsContainer& c) {
    if constexpr (std::is_same_v<T, bool>) {
        return c.bools;
    } else if constexpr (std::is_same_v<T, float>) {
        return c.floats;
    } else if constexpr (std::is_same_v<T, int>) {
        return c.ints;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return c.longs;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return c.strings;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return c.dateTimes;
    } else {
        static_assert(std::is_same_v<T, double>);
        return c.doubles;
    }
}

template <class T>
constexpr std::string_view KindName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return "date-time";
    } else {
        return "double";
    }
}

// Linear search in the array of one kind, so a key held under another kind is not found. The
// pointer leads into the vector and is valid only until that vector or the whole state is
// replaced.
template <class T>
T* Find(PrefsSettingsContainer& c, Key key) {
    for (auto& entry : ArrayOf<T>(c)) {
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

template <class T>
void LogWrongKind(Key key) {
    Log::Error(fmt::format("[Prefs Settings]: Setting {} has no {} value", KeyName(key), KindName<T>()));
}

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12" is accepted, while "12x", " 12" and an empty text
    // are refused. `out` changes only on success.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Writes one value in its kind's slot of the preferences store.
template <class T>
void Store(IPreferences& prefs, const std::string& name, const T& value) {
    // These forms must match what ReadStored expects. Booleans are written as "True" or "False",
    // and dates as round-trip text.
    if constexpr (std::is_same_v<T, bool>) {
        prefs.SetString(name, value ? "True" : "False");
    } else if constexpr (std::is_same_v<T, float>) {
        prefs.SetFloat(name, value);
    } else if constexpr (std::is_same_v<T, int>) {
        prefs.SetInt(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        prefs.SetString(name, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        prefs.SetString(name, RoundTripFormat::Format(value));
    } else {
        // Handles 64-bit integers and doubles. The default format of a double is the shortest text
        // that reads back as the same number, so 0.1 is stored as "0.1" without loss.
        prefs.SetString(name, fmt::format("{}", value));
    }
}

// Reads one stored value of its kind; false when the stored text does not convert.
template <class T>
bool ReadStored(const IPreferences& prefs, const std::string& name, T& value) {
    if constexpr (std::is_same_v<T, float>) {
        // The current value is passed as the fallback, so the default already in the entry is what
        // these calls are given to return when they have nothing better.
        value = prefs.GetFloat(name, value);
        return true;
    } else if constexpr (std::is_same_v<T, int>) {
        value = prefs.GetInt(name, value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = prefs.GetString(name, value);
        return true;
    } else {
        const std::string text = prefs.GetString(name);
        if constexpr (std::is_same_v<T, bool>) {
            // Any letter case is accepted, so "True" from Store and "true" both read as true;
            // other text such as "1" is refused.
            if (EqualsIgnoringCase(text, "true")) {
                value = true;
            } else if (EqualsIgnoringCase(text, "false")) {
                value = false;
            } else {
                return false;
            }
            return true;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return RoundTripFormat::TryParse(text, value);
        } else {
            return ParseNumber(text, value);
        }
    }
}

template <class T>
void ReadAll(const IPreferences& prefs, PrefsSettingsContainer& c) {
    for (auto& entry : ArrayOf<T>(c)) {
        const std::string name = PrefsSettings::PrefName(entry.key);
        // Missing keys keep their default silently; only a stored value that does not convert is
        // reported.
        if (prefs.HasKey(name) && !ReadStored(prefs, name, entry.value)) {
            Log::Warning(fmt::format("[Prefs Settings]: Stored value of {} is not a {}, keeping the default", name,
                                     KindName<T>()));
        }
    }
}

template <class T>
T Get(Key key) {
    if (const T* value = Find<T>(State().active, key)) {
        return *value;
    }
    // The key is unknown or belongs to another kind. The caller gets a value-initialised T, such
    // as 0, false or an empty string, and not the setting's default.
    LogWrongKind<T>(key);
    return T{};
}

template <class T>
void Set(Key key, T value) {
    T* slot = Find<T>(State().active, key);
    // Checked before storing, so a value of the wrong kind reaches neither the preferences nor
    // memory.
    if (slot == nullptr) {
        LogWrongKind<T>(key);
        return;
    }
    // Must come before the assignment below, which moves the value away and would leave a string
    // with unspecified content to store.
    Store(*Services().prefs, PrefsSettings::PrefName(key), value);
    *slot = std::move(value);
}

// Returns false when no entry of this kind has the key, which lets RemoveKey go on to the next
// kind.
template <class T>
bool ResetToAuthored(Key key) {
    SettingsState& state = State();
    T* slot = Find<T>(state.active, key);
    const T* authored = Find<T>(state.authored, key);
    if (slot != nullptr && authored != nullptr) {
        *slot = *authored;
        return true;
    }
    return false;
}
}  // namespace

void PrefsSettings::Initialise(PrefsSettingsContainer container) {
    // Replaces any earlier state, so a second call starts again from the given container and drops
    // the old values from memory.
    SettingsState& state = TheState().emplace();
    // Copied first, because the next line moves the container away. Only `active` is changed by
    // the reads below.
    state.authored = container;
    state.active = std::move(container);
    const IPreferences& prefs = *Services().prefs;
    ReadAll<bool>(prefs, state.active);
    ReadAll<float>(prefs, state.active);
    ReadAll<int>(prefs, state.active);
    ReadAll<std::int64_t>(prefs, state.active);
    ReadAll<std::string>(prefs, state.active);
    ReadAll<DateTime>(prefs, state.active);
    ReadAll<double>(prefs, state.active);
}

void PrefsSettings::Shutdown() {
    // Drops the memory copy only; the stored preferences remain and are read again by the next
    // Initialise.
    TheState().reset();
}

bool PrefsSettings::GetBool(Key key) {
    return Get<bool>(key);
}
void PrefsSettings::SetBool(Key key, bool value) {
    // T is deduced from the argument, so the parameter type of each setter decides which array is
    // searched.
    Set(key, value);
}
float PrefsSettings::GetFloat(Key key) {
    return Get<float>(key);
}
void PrefsSettings::SetFloat(Key key, float value) {
    Set(key, value);
}
int PrefsSettings::GetInt(Key key) {
    return Get<int>(key);
}
void PrefsSettings::SetInt(Key key, int value) {
    Set(key, value);
}
std::int64_t PrefsSettings::GetLong(Key key) {
    return Get<std::int64_t>(key);
}
void PrefsSettings::SetLong(Key key, std::int64_t value) {
    Set(key, value);
}
std::string PrefsSettings::GetString(Key key) {
    return Get<std::string>(key);
}
void PrefsSettings::SetString(Key key, std::string value) {
    Set(key, std::move(value));
}
DateTime PrefsSettings::GetDateTime(Key key) {
    return Get<DateTime>(key);
}
void PrefsSettings::SetDateTime(Key key, DateTime value) {
    Set(key, value);
}
double PrefsSettings::GetDouble(Key key) {
    return Get<double>(key);
}
void PrefsSettings::SetDouble(Key key, double value) {
    Set(key, value);
}

bool PrefsSettings::HasKey(Key key) {
    // Asks the preferences store and not the arrays, so a setting that still has its default and
    // was never stored gives false.
    return Services().prefs->HasKey(PrefName(key));
}

void PrefsSettings::RemoveKey(Key key) {
    // Removes the stored value; the chain below then restores the one in memory. Without that step
    // the getters would go on returning the removed value until the next Initialise.
    Services().prefs->DeleteKey(PrefName(key));
    // Tries one kind after another, and || stops at the first that holds the key. A key in no
    // array changes nothing in memory.
    ResetToAuthored<bool>(key) || ResetToAuthored<float>(key) || ResetToAuthored<int>(key) ||
        ResetToAuthored<std::int64_t>(key) || ResetToAuthored<std::string>(key) || ResetToAuthored<DateTime>(key) ||
        ResetToAuthored<double>(key);
}

}  // namespace simmer
