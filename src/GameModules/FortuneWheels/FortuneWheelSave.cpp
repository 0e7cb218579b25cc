#include "GameModules/FortuneWheels/FortuneWheelSave.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/DateUtils.h"
#include "utilities/Log.h"

namespace simmer {

void FortuneWheelSave::Init() {
    if (FirstLaunch()) {
        Refill();
    }
    IPreferences& prefs = *Services().prefs;
    // A refill time that is missing or cannot be read counts as long past: reading it as "now"
    // would put the refill off forever, since nothing would rewrite it.
    DateTime last;
    if (!prefs.HasKey(TimeKey) || !DateUtils::TryParseDateTime(prefs.GetString(TimeKey), last) ||
        !last.IsInCalendar()) {
        Log::Warning(fmt::format("[Fortune Wheel]: the stored refill time \"{}\" is unreadable; the wheel refills now",
                                 TimeKey));
        Refill();
        return;
    }
    if (const int stored = Amount(); stored < 0 || stored > limit) {
        Log::Warning(fmt::format("[Fortune Wheel]: the stored count of spins {} is outside 0 to {}; it is now {}",
                                 stored, limit, std::clamp(stored, 0, limit)));
        prefs.SetInt(TurnsKey, std::clamp(stored, 0, limit));
        prefs.FlushInBackground();
    }
    const std::int32_t seconds = DateUtils::SecondsSince(TimeKey);
    if (seconds < 0) {
        // The clock was set back past the last refill: the period counts again from now, so the
        // stock neither refills early nor waits for the old date to come round.
        DateUtils::Save(TimeKey, DateUtils::LocalNow());
        return;
    }
    if (seconds / 60 >= resetTurnsMin) {
        Refill();
    }
}

void FortuneWheelSave::Refill() {
    IPreferences& prefs = *Services().prefs;
    prefs.SetInt(TurnsKey, limit);
    DateUtils::Save(TimeKey, DateUtils::LocalNow());  // flushes the store with both values
    OnChange.Raise();
}

void FortuneWheelSave::UseSpin() {
    IPreferences& prefs = *Services().prefs;
    prefs.SetInt(TurnsKey, std::max(Amount() - 1, 0));
    prefs.FlushInBackground();
    OnChange.Raise();
}

int FortuneWheelSave::Amount() const {
    return Services().prefs->GetInt(TurnsKey, 0);
}

bool FortuneWheelSave::FirstLaunch() const {
    return !Services().prefs->HasKey(TurnsKey);
}

}  // namespace simmer
