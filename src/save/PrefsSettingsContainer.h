#pragma once
// The typed player settings and their authored defaults: one array per value kind, each entry a
// setting key with its default value. A key belongs to exactly one kind.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/DateTime.h"

namespace simmer {

enum class Key { Vibration = 0, SoundVolume = 1, MusicVolume = 2 };

inline constexpr std::array<Key, 3> AllSettingKeys = {Key::Vibration, Key::SoundVolume, Key::MusicVolume};

constexpr std::string_view KeyName(Key key) {
    switch (key) {
        case Key::Vibration:
            return "Vibration";
        case Key::SoundVolume:
            return "SoundVolume";
        case Key::MusicVolume:
            return "MusicVolume";
    }
    return "";
}

template <class T>
struct SettingValue {
    Key key;
    T value;
};

struct PrefsSettingsContainer {
    std::vector<SettingValue<bool>> bools;
    std::vector<SettingValue<float>> floats;
    std::vector<SettingValue<int>> ints;
    std::vector<SettingValue<std::int64_t>> longs;
    std::vector<SettingValue<std::string>> strings;
    std::vector<SettingValue<DateTime>> dateTimes;
    std::vector<SettingValue<double>> doubles;

    // The game's authored settings: vibration on, sound and music at full volume.
    static PrefsSettingsContainer Authored() {
        PrefsSettingsContainer c;
        c.bools.push_back({Key::Vibration, true});
        c.floats.push_back({Key::SoundVolume, 1.0f});
        c.floats.push_back({Key::MusicVolume, 1.0f});
        return c;
    }
};

}  // namespace simmer
