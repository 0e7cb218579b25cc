#pragma once
// Playtime records of the Firebase senders: every 5 s of fixed steps adds 5 s to the entry of the
// current universal day, and at start every entry at least `minDays` whole days old is reported
// once ("DailyPlayTime" with 1 day under "FirebaseDailyPlaytimeSave", "Day3PlayTime" with 3 days
// under "Day3PlaytimeSave"). The files keep sent entries, marked.
#include <string>
#include <vector>

#include "MobileTools/SDK/Firebase/FirebaseInit.h"
#include "save/RecordJson.h"

namespace simmer {

class Analytics;
class IPreferences;
class IWallClock;

struct DailyPlaytime {
    std::string date;
    int totalSecondsPlayed = 0;
    bool eventHasBeenSend = false;
};

struct DailyPlaytimeFile {
    std::vector<DailyPlaytime> days;
};

SIMMER_RECORD(DailyPlaytime, date, totalSecondsPlayed, eventHasBeenSend)
SIMMER_RECORD(DailyPlaytimeFile, days)

class FirebasePlaytime final : public FirebaseComponent {
public:
    static constexpr float refreshTime = 5.0f;
    static constexpr const char* UnreadableMessage = "[Analytics]: unreadable playtime record, starting a new one: ";

    FirebasePlaytime(Analytics& analytics, IPreferences& prefs, const IWallClock& clock, std::string saveKey,
                     std::string eventName, int minDays);
    static FirebasePlaytime Daily(Analytics& analytics, IPreferences& prefs, const IWallClock& clock);
    static FirebasePlaytime Day3(Analytics& analytics, IPreferences& prefs, const IWallClock& clock);

    void OnInit() override;
    void FixedUpdate(float dt);
    const DailyPlaytimeFile& File() const { return _file; }

private:
    void Load();
    void Store();

    Analytics& _analytics;
    IPreferences& _prefs;
    const IWallClock& _clock;
    std::string _saveKey;
    std::string _eventName;
    int _minDays;
    DailyPlaytimeFile _file;
    float _timer = 0.0f;
};

}  // namespace simmer
