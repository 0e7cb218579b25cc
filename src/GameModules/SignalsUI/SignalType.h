#pragma once
// The kinds of waiting things a badge can show, as flags: a listener names its own kind, a badge
// every kind it lights for.
#include <cstdint>

namespace simmer {

enum class SignalType : std::int32_t {
    None = 0,
    DailyLogin = 1,
    Leaderboard = 2,
    Achievement = 4,
    BattlePass = 8,
    CookingComplete = 32,
    EnoughIngredients = 64,
    SpinWheel = 128,
};

constexpr SignalType operator|(SignalType a, SignalType b) {
    return static_cast<SignalType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr SignalType operator&(SignalType a, SignalType b) {
    return static_cast<SignalType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

constexpr SignalType operator~(SignalType a) {
    return static_cast<SignalType>(~static_cast<std::int32_t>(a));
}

// True when `listener` names at least one kind and none that `badge` does not show.
constexpr bool ShowsSignal(SignalType badge, SignalType listener) {
    return listener != SignalType::None && (listener & ~badge) == SignalType::None;
}

}  // namespace simmer
