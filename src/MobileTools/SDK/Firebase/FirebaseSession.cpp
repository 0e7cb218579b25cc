/*
 * Turns universal time into a fixed text form and back, and sends the session's closing events.
 * FirebaseGameClosed reports the displayed level at a pause or quit. FirebaseFirstSessionPlaytime
 * stores a start stamp in OnInit and later measures from it, so its OnInit must have run before a
 * pause or quit can send anything.
 */
#include "MobileTools/SDK/Firebase/FirebaseSession.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "MobileTools/SDK/Analytics.h"
#include "platform/core/Clock.h"
#include "platform/storage/IPreferences.h"
#include "puzzle/level/LevelController.h"
#include "utilities/Log.h"

namespace simmer {

std::string PlaytimeStamp(const IWallClock& clock) {
    const CivilTime c = clock.UtcNow().ToCivil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

bool ParsePlaytimeStamp(std::string_view text, std::int64_t& utcTicks) {
    CivilTime c;
    char tail = 0;
    const std::string s(text);
    // The text must be exactly 19 characters, as in "2024-03-05 07:08:09". The extra %c catches a
    // leftover character: it would make the count 7 instead of 6.
    if (s.size() != 19 || std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour,
                                      &c.minute, &c.second, &tail) != 6) {
        return false;
    }
    // The two-character fields also accept a sign, such as "-1", so the lower bounds need checking
    // as well. utcTicks is written only when every check passes.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59 ||
        c.year < 1 || c.hour < 0 || c.minute < 0 || c.second < 0) {
        return false;
    }
    utcTicks = DateTime::FromCivil(c, DateTimeKind::Utc).UtcTicks();
    return true;
}

void FirebaseGameClosed::SendExit() {
    if (!Inited) {
        return;
    }
    const LevelController* level = LevelController::instance;
    // With no level controller the event carries 0.
    _analytics.FirebaseEvent("ExitTheGame", "Number", level != nullptr ? level->Displayed() : 0);
}

void FirebaseGameClosed::OnApplicationPause(bool paused) {
    Log::Info(paused ? PausedMessage : ResumedMessage);
    if (paused) {
        SendExit();
    }
}

void FirebaseGameClosed::OnApplicationFocus(bool focused) {
    Log::Info(focused ? FocusRestoredMessage : FocusLostMessage);
}

void FirebaseGameClosed::OnApplicationQuit() {
    Log::Info(QuitMessage);
    SendExit();
}

FirebaseFirstSessionPlaytime::FirebaseFirstSessionPlaytime(Analytics& analytics, IPreferences& prefs,
                                                           const IWallClock& clock)
    : FirebaseComponent("FirebaseFirstSessionPlaytime"), _analytics(analytics), _prefs(prefs), _clock(clock) {}

void FirebaseFirstSessionPlaytime::OnInit() {
    // A stored stamp means an earlier run already started. _firstSession then stays false, which
    // silences both the pause and the quit of this run.
    if (_prefs.HasKey(Key)) {
        return;
    }
    _prefs.SetString(Key, PlaytimeStamp(_clock));
    _prefs.FlushInBackground();
    _firstSession = true;
}

void FirebaseFirstSessionPlaytime::Send() {
    std::int64_t started = 0;
    if (!ParsePlaytimeStamp(_prefs.GetString(Key), started)) {
        return;
    }
    // Wall-clock time since the stored stamp, so time spent paused counts too. A start at 10:00:00
    // and a pause at 10:01:30.7 give 90.
    const double seconds =
        static_cast<double>(_clock.UtcNow().UtcTicks() - started) / static_cast<double>(DateTime::TicksPerSecond);
    _analytics.FirebaseEvent("FirstSessionDuration", "Seconds", static_cast<std::int64_t>(std::floor(seconds)));
}

void FirebaseFirstSessionPlaytime::OnApplicationPause(bool paused) {
    if (_firstSession && paused) {
        Send();
    }
}

void FirebaseFirstSessionPlaytime::OnApplicationQuit() {
    if (_firstSession) {
        Log::Info(QuitMessage);
        Send();
    }
}

}  // namespace simmer
