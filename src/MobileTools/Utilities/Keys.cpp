/*
 * Gives typed access to settings and counters held in the shared preferences. Nothing is cached:
 * each getter reads the store and each setter writes to it, so a change is seen by the next read.
 * Switches are stored as "yes" or "no" text and read back through IsYes. Services must hold a
 * preferences object before the first call, since Prefs dereferences it unchecked.
 */
#include "MobileTools/Utilities/Keys.h"

#include <cctype>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"

namespace simmer {

namespace {
IPreferences& Prefs() {
    return *Services().prefs;
}
constexpr std::string_view YesNo(bool value) {
    return value ? "yes" : "no";
}
}  // namespace

bool Keys::IsYes(std::string_view text) {
    if (text.size() != 3) {
        return false;
    }
    const char* yes = "yes";
    for (std::size_t i = 0; i < 3; ++i) {
        // The cast matters because tolower is undefined for negative char values. "Yes" and "YES"
        // pass; "yes " fails on its length.
        if (std::tolower(static_cast<unsigned char>(text[i])) != yes[i]) {
            return false;
        }
    }
    return true;
}

void Keys::SetForceInter(bool value) {
    Prefs().SetString(ForceInterKey, YesNo(value));
}
bool Keys::ForceInter() {
    // A key never written reads as empty text and so as false.
    return IsYes(Prefs().GetString(ForceInterKey, ""));
}

void Keys::SetForceInterEveryXLevels(int levels) {
    Prefs().SetInt(ForceInterEveryNLevelsKey, levels);
}
int Keys::InterEveryLevel() {
    return Prefs().GetInt(ForceInterEveryNLevelsKey, 0);
}

void Keys::SetInterTimer(float seconds) {
    Prefs().SetFloat(InterTimerKey, seconds);
}
float Keys::InterTimer() {
    return Prefs().GetFloat(InterTimerKey, DefaultInterTimer);
}

void Keys::SetInterTimerInsent(float seconds) {
    Prefs().SetFloat(InterTimerInsentKey, seconds);
}
float Keys::InterTimerInsent() {
    return Prefs().GetFloat(InterTimerInsentKey, DefaultInterTimer);
}

void Keys::SetChannel(std::string_view channel) {
    Prefs().SetString(UserChannelKey, channel);
}
std::string Keys::UserChannel() {
    return Prefs().GetString(UserChannelKey, "");
}

void Keys::SetAutoSendReport(bool value) {
    Prefs().SetString(AutoSendReportKey, YesNo(value));
}
bool Keys::AutoSendReport() {
    return IsYes(Prefs().GetString(AutoSendReportKey, ""));
}

void Keys::LevelComplete() {
    // Reads the count and writes it back one higher; the first completion stores 1.
    Prefs().SetInt(InterLevelCompletedKey, LevelCompleteAmount() + 1);
}
int Keys::LevelCompleteAmount() {
    return Prefs().GetInt(InterLevelCompletedKey, 0);
}

void Keys::Rate() {
    Prefs().SetInt(RateGameKey, 1);
}
bool Keys::IsRated() {
    return Prefs().GetInt(RateGameKey, 0) == 1;
}

}  // namespace simmer
