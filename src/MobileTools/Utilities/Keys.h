#pragma once
// The shared preference keys and remote values, read and written through one static class so
// every writer (start-up defaults, the three remote sources, the game flow) and every reader (the
// interstitial policy, diagnostics) agree on the key and its form. Setters write at once and leave
// flushing to the store's owner.
#include <string>
#include <string_view>

namespace simmer {

class Keys {
public:
    static constexpr std::string_view ForceInterKey = "force_inter";
    static constexpr std::string_view ForceInterEveryNLevelsKey = "force_inter_every_N_levels";
    static constexpr std::string_view InterTimerKey = "inter_timer";
    static constexpr std::string_view InterTimerInsentKey = "inter_timer_insent";
    static constexpr std::string_view UserChannelKey = "user_channel";
    static constexpr std::string_view AutoSendReportKey = "auto_send_report";
    static constexpr std::string_view InterLevelCompletedKey = "INTER_LEVEL_COMPLETED";
    static constexpr std::string_view RateGameKey = "RATE_GAME";

    static constexpr float DefaultInterTimer = 180.0f;

    // "yes" or "no"; read back true only for "yes" in any letter case.
    static void SetForceInter(bool value);
    static bool ForceInter();
    static void SetForceInterEveryXLevels(int levels);
    static int InterEveryLevel();
    static void SetInterTimer(float seconds);
    static float InterTimer();
    static void SetInterTimerInsent(float seconds);
    static float InterTimerInsent();
    static void SetChannel(std::string_view channel);
    static std::string UserChannel();
    static void SetAutoSendReport(bool value);
    static bool AutoSendReport();
    // One more completed level (the game flow calls it at every completion).
    static void LevelComplete();
    static int LevelCompleteAmount();
    static void Rate();
    static bool IsRated();

    // True when the text is "yes" ignoring letter case.
    static bool IsYes(std::string_view text);
};

}  // namespace simmer
