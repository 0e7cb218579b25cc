/*
 * Keeps the player's lives and refills them against the wall clock, so that time spent with the
 * game closed counts too. Start fetches the record, grants what has come due and starts the refill
 * countdown or the infinite-lives countdown when one is needed. Both routines wake every
 * TickSeconds, compare the clock with the date in the record and push the time to the registered
 * views. That date is either the start of the current refill or the end of infinite lives, so
 * going infinite has to replace it and stop the refill together.
 */
#include "shell/lives/LivesManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "save/DateUtils.h"
#include "save/SaveController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

LivesManager*& Instance() {
    static LivesManager* instance = nullptr;
    return instance;
}

TimeSpan Between(const DateTime& later, const DateTime& earlier) {
    return TimeSpan{later.UtcTicks() - earlier.UtcTicks()};
}

// A countdown never shows less than zero (a refill can fall due between ticks).
TimeSpan NotNegative(TimeSpan span) {
    return span.ticks < 0 ? TimeSpan{} : span;
}

}  // namespace

LivesManager::LivesManager(LivesData data) : _data(std::move(data)) {
    Instance() = this;
    if (HasServices()) {
        _routines.SetRunner(Services().routines);
    }
}

LivesManager::~LivesManager() {
    _routines.StopAll();
    // A newer manager may have taken the slot, and then it keeps it.
    if (Instance() == this) {
        Instance() = nullptr;
    }
}

LivesManager* LivesManager::instance() {
    return Instance();
}

DateTime LivesManager::Now() {
    return Services().clock->Now();
}

bool LivesManager::CatchUp(const DateTime& now) {
    // Leftover time counts toward the next life, so a running game and a restart agree.
    const TimeSpan span = RefillSpan();
    // A zero or negative setting turns refills off; without this test the loop below could fill
    // the lives to the maximum at once.
    if (span.ticks <= 0) {
        return false;
    }
    bool added = false;
    // The date moves by whole spans, which keeps the remainder. With 20 minutes a life, 2 of 5
    // lives, a date of 10:00 and now 10:45, the count goes to 4 and the date to 10:40, so the next
    // life is 15 minutes away. At the maximum the date stays behind, which RemoveLife makes up for
    // by setting it afresh.
    while (_save->livesCount < _data.maxLivesCount && Between(now, _save->date) >= span) {
        _save->date = _save->date.AddTicks(span.ticks);
        ++_save->livesCount;
        added = true;
    }
    return added;
}

TimeSpan LivesManager::RefillSpan() const {
    return TimeSpan{static_cast<std::int64_t>(_data.lifeRestoreMinutes) * DateTime::TicksPerMinute};
}

void LivesManager::Start() {
    if (_started) {
        return;
    }
    _started = true;
    _save = SaveController::GetSaveObject<LivesSave>(RecordName);
    if (_save == nullptr) {
        Log::Error(NoRecordMessage);
        _runOnlySave = std::make_unique<LivesSave>();
        _save = _runOnlySave.get();
    }
    const DateTime now = Now();
    const std::int32_t max = _data.maxLivesCount;
    if (_save->firstTime) {
        _save->firstTime = false;
        _save->livesCount = max;
        _save->date = now;
    } else {
        if (!DateUtils::TryFromBinary(_save->dateBinary, _save->date)) {
            _save->date = now;  // an unreadable stored date counts from now
        }
        if (_save->livesCount < 0 || _save->livesCount > max) {
            Log::Warning(fmt::format(BadCountMessage, _save->livesCount, max));
            _save->livesCount = std::clamp(_save->livesCount, 0, max);
        }
        // Infinite lives go with a full count, so the CatchUp below grants nothing and leaves
        // alone a date that means their end. An unreadable date was replaced by now, which ends
        // them here.
        if (_save->infiniteLives) {
            _save->livesCount = max;
            if (now >= _save->date) {
                _save->infiniteLives = false;
            }
        }
        CatchUp(now);
    }
    RefreshCounts();
    if (_save->infiniteLives) {
        StartInfiniteRoutine();
    } else if (_save->livesCount < max) {
        StartRefill();
    } else {
        ShowFullText();
    }
}

// ---- Views ------------------------------------------------------------------------------------

void LivesManager::Refresh(ILivesCounter& indicator) const {
    // Before Start there is no record; the view stays listed and gets its count from the
    // RefreshCounts in Start.
    if (_save == nullptr) {
        return;
    }
    // The count goes first, since a counter may write the full text when it receives a full count;
    // the time has to come after it.
    indicator.SetLivesCount(_save->livesCount);
    indicator.SetInfinite(_save->infiniteLives);
    if (_save->infiniteLives) {
        indicator.SetDuration(NotNegative(Between(_save->date, Now())));
    } else if (_save->livesCount >= _data.maxLivesCount) {
        indicator.FullText();
    } else {
        indicator.SetDuration(NotNegative(TimeSpan{RefillSpan().ticks - Between(Now(), _save->date).ticks}));
    }
}

void LivesManager::RefreshCounts() {
    for (ILivesCounter* indicator : _indicators) {
        indicator->SetLivesCount(_save->livesCount);
        indicator->SetInfinite(_save->infiniteLives);
    }
    for (ILivesPanel* panel : _addLivesPanels) {
        panel->SetLivesCount(_save->livesCount);
    }
}

void LivesManager::ShowFullText() {
    for (ILivesCounter* indicator : _indicators) {
        indicator->FullText();
    }
    for (ILivesPanel* panel : _addLivesPanels) {
        panel->SetTime(_data.fullText);
    }
}

bool LivesManager::AddIndicator(ILivesCounter* indicator) {
    LivesManager* self = Instance();
    if (self == nullptr || indicator == nullptr) {
        return false;
    }
    // Registering twice lists the view once but still refreshes it. The list does not own its
    // views, so they have to remove themselves before they are destroyed.
    if (std::find(self->_indicators.begin(), self->_indicators.end(), indicator) == self->_indicators.end()) {
        self->_indicators.push_back(indicator);
    }
    self->Refresh(*indicator);
    return true;
}

void LivesManager::RemoveIndicator(ILivesCounter* indicator) {
    if (LivesManager* self = Instance()) {
        std::erase(self->_indicators, indicator);
    }
}

bool LivesManager::AddPanel(ILivesPanel* panel) {
    LivesManager* self = Instance();
    if (self == nullptr || panel == nullptr) {
        return false;
    }
    if (std::find(self->_addLivesPanels.begin(), self->_addLivesPanels.end(), panel) == self->_addLivesPanels.end()) {
        self->_addLivesPanels.push_back(panel);
    }
    if (self->_save != nullptr) {
        panel->SetLivesCount(self->_save->livesCount);
        // Below the maximum the panel gets its time from the next tick of the refill routine.
        if (self->_save->livesCount >= self->_data.maxLivesCount) {
            panel->SetTime(self->_data.fullText);
        }
    }
    return true;
}

void LivesManager::RemovePanel(ILivesPanel* panel) {
    if (LivesManager* self = Instance()) {
        std::erase(self->_addLivesPanels, panel);
    }
}

// ---- The count --------------------------------------------------------------------------------

std::int32_t LivesManager::Lives() {
    const LivesManager* self = Instance();
    return self != nullptr && self->_save != nullptr ? self->_save->livesCount : 0;
}

// Stores the number as given, without a clamp, and leaves the date and the routines alone;
// RemoveLife and AddLife keep their own bounds.
void LivesManager::SetLives(std::int32_t lives) {
    LivesManager* self = Instance();
    if (self == nullptr || self->_save == nullptr) {
        return;
    }
    self->_save->livesCount = lives;
    self->RefreshCounts();
}

std::int32_t LivesManager::MaxLives() {
    return Instance() != nullptr ? Instance()->_data.maxLivesCount : 0;
}

std::int32_t LivesManager::LifeRestoreMinutes() {
    return Instance() != nullptr ? Instance()->_data.lifeRestoreMinutes : 0;
}

bool LivesManager::IsMaxLives() {
    // Without a manager Lives and MaxLives are both 0 and would compare equal, hence the first
    // test.
    return Instance() != nullptr && Lives() == MaxLives();
}

bool LivesManager::IsInfinite() {
    const LivesManager* self = Instance();
    return self != nullptr && self->_save != nullptr && self->_save->infiniteLives;
}

void LivesManager::RemoveLife() {
    LivesManager* self = Instance();
    if (self == nullptr || self->_save == nullptr || self->_save->infiniteLives) {
        return;
    }
    // The life is taken before the refill starts, because the refill routine ends at once on a
    // full count. A running countdown keeps its date: with a refill due at 10:20, a life lost at
    // 10:05 does not push it back.
    SetLives(std::max(0, self->_save->livesCount - 1));
    if (!self->_refill.IsRunning()) {
        self->_save->date = Now();
        self->StartRefill();
    }
}

void LivesManager::AddLife() {
    LivesManager* self = Instance();
    if (self == nullptr || self->_save == nullptr || self->_save->livesCount >= self->_data.maxLivesCount) {
        return;
    }
    // On reaching the maximum the refill routine is not stopped here; it sees the full count at
    // its next tick and ends.
    SetLives(self->_save->livesCount + 1);
}

void LivesManager::AddLives(std::int32_t amount) {
    LivesManager* self = Instance();
    if (self != nullptr && self->_save != nullptr) {
        self->_save->livesCount += amount;
    }
}

void LivesManager::StartInfiniteLives(double durationSeconds) {
    LivesManager* self = Instance();
    if (self == nullptr || self->_save == nullptr) {
        return;
    }
    self->_save->infiniteLives = true;
    // The end is set from now, not added to the time left: a call for 300 seconds with 600 still
    // left ends them 300 seconds from now.
    self->_save->date = Now().AddSeconds(durationSeconds);
    SetLives(self->_data.maxLivesCount);
    // The date is now an end time in the future, which the refill countdown would misread as its
    // start.
    self->_refill.Stop();
    self->_refill = {};
    self->StartInfiniteRoutine();
}

// ---- Routines ---------------------------------------------------------------------------------

void LivesManager::StartRefill() {
    if (!_refill.IsRunning()) {
        _refill = _routines.Start(RefillRoutine());
    }
}

void LivesManager::StartInfiniteRoutine() {
    _infinite.Stop();
    for (ILivesCounter* indicator : _indicators) {
        indicator->SetInfinite(true);
    }
    _infinite = _routines.Start(InfiniteLivesRoutine());
}

Routine LivesManager::RefillRoutine() {
    const TimeSpan span = RefillSpan();
    while (_save->livesCount < _data.maxLivesCount) {
        const DateTime now = Now();
        if (CatchUp(now)) {
            RefreshCounts();
        }
        const TimeSpan counted = Between(now, _save->date);
        // A clock set back makes the wait longer than the span; a long gap between ticks can leave
        // more than a span over at a full count, which would be negative.
        const TimeSpan remaining = NotNegative(TimeSpan{span.ticks - counted.ticks});
        const std::string text = _data.Countdown(remaining);
        for (ILivesCounter* indicator : _indicators) {
            indicator->SetDuration(remaining);
        }
        for (ILivesPanel* panel : _addLivesPanels) {
            panel->SetTime(text);
        }
        // Ends at once when this tick granted the last life, so that the full text is not held up
        // by another wait.
        if (_save->livesCount >= _data.maxLivesCount) {
            break;
        }
        co_await WaitSeconds{TickSeconds};
    }
    ShowFullText();
    _refill = {};
}

Routine LivesManager::InfiniteLivesRoutine() {
    while (Now() < _save->date) {
        const TimeSpan left = Between(_save->date, Now());
        for (ILivesCounter* indicator : _indicators) {
            indicator->SetDuration(left);
        }
        co_await WaitSeconds{TickSeconds};
    }
    // Cleared before SetLives, so that its refresh takes the infinity mark off the counters.
    _save->infiniteLives = false;
    SetLives(_data.maxLivesCount);
    ShowFullText();
    _infinite = {};
    StartRefill();
}

}  // namespace simmer
