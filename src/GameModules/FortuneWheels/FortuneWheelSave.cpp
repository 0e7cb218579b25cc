#include "GameModules/FortuneWheels/FortuneWheelSave.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "save/DateUtils.h"

namespace simmer {

void FortuneWheelSave::Init() {
    if (FirstLaunch()) {
        Refill();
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
