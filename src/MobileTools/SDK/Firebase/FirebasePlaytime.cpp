/*
 * Counts play time per universal day in a stored record and reports the days that are old enough.
 * OnInit has to run first: it loads the record, reports what is due and stores the marks, and
 * until then FixedUpdate does nothing. FixedUpdate adds time in steps of refreshTime to the same
 * _file and stores it after a change. Daily and Day3 run this code with separate save keys, so
 * their counts and marks do not mix.
 */
#include "MobileTools/SDK/Firebase/FirebasePlaytime.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "MobileTools/SDK/Analytics.h"
#include "MobileTools/SDK/Firebase/FirebaseSession.h"
#include "platform/core/Clock.h"
#include "platform/storage/IPreferences.h"
#include "utilities/Log.h"

namespace simmer {

FirebasePlaytime::FirebasePlaytime(Analytics& analytics, IPreferences& prefs, const IWallClock& clock,
                                   std::string saveKey, std::string eventName, int minDays)
    : FirebaseComponent(minDays >= 3 ? "FirebaseDay3Playtime" : "FirebaseDailyPlaytime"),
      _analytics(analytics),
      _prefs(prefs),
      _clock(clock),
      _saveKey(std::move(saveKey)),
      _eventName(std::move(eventName)),
      _minDays(minDays) {}

FirebasePlaytime FirebasePlaytime::Daily(Analytics& analytics, IPreferences& prefs, const IWallClock& clock) {
    return {analytics, prefs, clock, "FirebaseDailyPlaytimeSave", "DailyPlayTime", 1};
}

FirebasePlaytime FirebasePlaytime::Day3(Analytics& analytics, IPreferences& prefs, const IWallClock& clock) {
    return {analytics, prefs, clock, "Day3PlaytimeSave", "Day3PlayTime", 3};
}

void FirebasePlaytime::Load() {
    _file = {};
    if (!_prefs.HasKey(_saveKey)) {
        return;
    }
    // Read field by field: a value of the wrong type or range falls back alone instead of
    // throwing out of the start-up.
    std::string error;
    std::vector<std::string> issues;
    // A false result gives up the whole record, and _file is cleared again so that nothing
    // half-read remains. Single bad fields come back in issues instead and leave the other entries
    // in place.
    if (!FromJsonText(_prefs.GetString(_saveKey), _file, &error, &issues)) {
        Log::Warning(std::string(UnreadableMessage) + _saveKey);
        _file = {};
        return;
    }
    for (const std::string& issue : issues) {
        Log::Warning(std::string(UnreadableMessage) + _saveKey + " field " + issue);
    }
    for (DailyPlaytime& entry : _file.days) {
        // A negative stored count would lower the reported total, so -40 becomes 0.
        entry.totalSecondsPlayed = std::max(entry.totalSecondsPlayed, 0);
    }
}

void FirebasePlaytime::Store() {
    nlohmann::json days = nlohmann::json::array();
    for (const DailyPlaytime& d : _file.days) {
        days.push_back(
            {{"date", d.date}, {"totalSecondsPlayed", d.totalSecondsPlayed}, {"eventHasBeenSend", d.eventHasBeenSend}});
    }
    _prefs.SetString(_saveKey, nlohmann::json{{"days", days}}.dump());
    _prefs.FlushInBackground();
}

void FirebasePlaytime::OnInit() {
    Inited = true;
    Load();
    const std::int64_t now = _clock.UtcNow().UtcTicks();
    for (DailyPlaytime& entry : _file.days) {
        std::int64_t at = 0;
        // Entries already sent or with an unreadable date are passed over but stay in the list, so
        // Store writes them back.
        if (entry.eventHasBeenSend || !ParsePlaytimeStamp(entry.date, at)) {
            continue;
        }
        // The division drops part days. An entry holds its day's midnight, so with _minDays 1 it
        // gives 0 until the next midnight and is due from then on; with 3, Monday's entry is due
        // from Thursday 00:00.
        if ((now - at) / DateTime::TicksPerDay >= _minDays) {
            entry.eventHasBeenSend = true;
            _analytics.FirebaseEvent(_eventName, "Seconds", entry.totalSecondsPlayed);
        }
    }
    Store();
}

void FirebasePlaytime::FixedUpdate(float dt) {
    if (!Inited) {
        return;
    }
    _timer += dt;
    bool changed = false;
    // A long step is counted in full: from a timer of 0, a dt of 12 runs two rounds, adds 10
    // seconds and leaves 2 in _timer for the next call. That remainder is not stored.
    while (_timer >= refreshTime) {
        _timer -= refreshTime;
        // One entry per universal day (its midnight): keying every tick by the full time would add
        // an entry every 5 s and the record would grow without bound.
        const std::string stamp = PlaytimeStamp(_clock).substr(0, 10) + " 00:00:00";
        auto it =
            std::find_if(_file.days.begin(), _file.days.end(), [&](const DailyPlaytime& d) { return d.date == stamp; });
        if (it == _file.days.end()) {
            _file.days.push_back({stamp, 0, false});
            // Adding an entry may move the vector's storage, so the iterator is taken anew.
            it = std::prev(_file.days.end());
        }
        // Saturating: a stored count near the top must not wrap.
        it->totalSecondsPlayed = static_cast<int>(std::min<long long>(
            static_cast<long long>(it->totalSecondsPlayed) + static_cast<int>(refreshTime), std::numeric_limits<int>::max()));
        changed = true;
    }
    if (changed) {
        // One write per call, however many rounds ran.
        Store();
    }
}

}  // namespace simmer
