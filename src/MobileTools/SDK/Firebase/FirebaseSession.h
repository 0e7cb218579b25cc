#pragma once
// The Firebase senders of the session: "ExitTheGame" when the game is paused or quit
// (FirebaseGameClosed), and "FirstSessionDuration" at every pause and at the quit of the very first
// run (FirebaseFirstSessionPlaytime). Both also say what happened in the log; "ExitTheGame" goes
// out only once the Firebase start-up has reached its sender.
#include <string>
#include <string_view>

#include "MobileTools/SDK/Firebase/FirebaseInit.h"

namespace simmer {

class Analytics;
class IPreferences;
class IWallClock;

// Universal time as "yyyy-MM-dd HH:mm:ss", the form of the playtime records; and back.
std::string PlaytimeStamp(const IWallClock& clock);
bool ParsePlaytimeStamp(std::string_view text, std::int64_t& utcTicks);

class FirebaseGameClosed final : public FirebaseComponent {
public:
    static constexpr std::string_view PausedMessage = "Game has been paused";
    static constexpr std::string_view ResumedMessage = "Game has resumed";
    static constexpr std::string_view FocusLostMessage = "Game have lose focus";
    static constexpr std::string_view FocusRestoredMessage = "Game focus restored";
    static constexpr std::string_view QuitMessage = "Game quit";
    // How long a quit waits for the event to go out.
    static constexpr float QuitDispatchSeconds = 0.35f;

    explicit FirebaseGameClosed(Analytics& analytics)
        : FirebaseComponent("FirebaseGameClosed"), _analytics(analytics) {}
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

private:
    void SendExit();
    Analytics& _analytics;
};

class FirebaseFirstSessionPlaytime final : public FirebaseComponent {
public:
    static constexpr std::string_view Key = "FirstSessionPlaytime";
    static constexpr std::string_view QuitMessage = "Application ending after user quit";

    FirebaseFirstSessionPlaytime(Analytics& analytics, IPreferences& prefs, const IWallClock& clock);
    // Writes the first start's time when none is stored; this run is then the first session.
    void OnInit() override;
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    bool IsFirstSession() const { return _firstSession; }

private:
    void Send();
    Analytics& _analytics;
    IPreferences& _prefs;
    const IWallClock& _clock;
    bool _firstSession = false;
};

}  // namespace simmer
