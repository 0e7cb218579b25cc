#pragma once
// Every tutorial of the game has one id; its name names the tutorial's record ("TUTORIAL:{0}").
#include <cstdint>
#include <string_view>

namespace simmer {

enum class TutorialID : std::int32_t {
    None = 0,
    FirstLevel = 1,
};

// The enumeration name ("None", "FirstLevel"); "Unknown" for a value outside the list.
constexpr std::string_view ToString(TutorialID id) {
    switch (id) {
        case TutorialID::None:
            return "None";
        case TutorialID::FirstLevel:
            return "FirstLevel";
    }
    return "Unknown";
}

}  // namespace simmer
