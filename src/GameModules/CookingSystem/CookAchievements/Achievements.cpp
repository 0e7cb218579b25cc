/*
 * Keeps a saved ladder of goals and a separate stored flag saying that a reward is waiting. A
 * cooked meal goes through KitchenComplete, which advances the ladder, saves and redraws. The
 * reward takes a second path: Refresh offers it in the popup, Collected starts the coin flight,
 * and PayReward adds the coins and clears the flag. Init must run first, since it loads the ladder
 * and makes the subscriptions.
 */
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"

#include <limits>

#include "GameModules/CookingSystem/CookAchievements/AchievementRewardUI.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsListUI.h"
#include "GameModules/CookingSystem/CookAchievements/CurrentAchievementUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "platform/core/Services.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/MainMenuTabBar.h"

namespace simmer {

Achievements::Achievements(const AchievementsDatabase& database, CurrentAchievementUI& currentUI,
                           AchievementsListUI& listUI, AchievementRewardUI& rewardUI, Button* showListButton)
    : _database(database),
      _currentUI(currentUI),
      _listUI(listUI),
      _rewardUI(rewardUI),
      _showListButton(showListButton) {}

Achievements::~Achievements() = default;

// Builds the ladder a new player starts with, which is also the fallback passed to Load. Only the
// first goal is unlocked and current, and an empty database gives an empty ladder. Icons are left
// for Init to fill.
AchievementsFile Achievements::NewFile() const {
    AchievementsFile file;
    for (std::size_t i = 0; i < _database.list.size(); ++i) {
        const AchievementsData& goal = _database.list[i];
        AchievementsSaveData entry;
        entry.nameLabel = goal.nameLabel;
        entry.adjustToken = goal.adjustToken;
        entry.requireCooks = goal.requireCooks;
        entry.id = static_cast<std::int32_t>(i);
        entry.isUnlocked = i == 0;
        entry.isCurrent = i == 0;
        file.data.push_back(std::move(entry));
    }
    return file;
}

// Runs straight after loading, before anything uses the ids or the current index. The last
// argument of each check is the value to fall back on.
void Achievements::CheckLoaded() {
    const std::string_view key = AchievementsFile::Key;
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    std::int32_t currentEntry = 0;
    for (std::size_t i = 0; i < _file.data.size(); ++i) {
        AchievementsSaveData& entry = _file.data[i];
        const auto position = static_cast<std::int32_t>(i);
        const std::string at = "data[" + std::to_string(i) + "]";
        // The ladder is made with each goal's index as its id.
        PreferenceRecord::CheckRange(key, at + ".id", entry.id, 0, most, position);
        // The id has to be checked before this lookup, because the fallback for requireCooks comes
        // from the goal it finds. An id with no authored goal falls back to 1.
        const AchievementsData* goal = _database.At(entry.id);
        PreferenceRecord::CheckRange(key, at + ".requireCooks", entry.requireCooks, 1, most,
                                     goal != nullptr ? goal->requireCooks : 1);
        PreferenceRecord::CheckRange(key, at + ".completeCooks", entry.completeCooks, 0, most, 0);
        if (entry.isCurrent) {
            currentEntry = position;
        }
    }
    // The upper bound includes the size itself, which means every goal is reached. With 8 entries,
    // a stored 20 is out of range and falls back to the entry marked current, or to 0 if none is.
    PreferenceRecord::CheckRange(key, "currentAchievement", _file.currentAchievement, 0,
                                 static_cast<std::int32_t>(_file.data.size()), currentEntry);
}

void Achievements::Init(Kitchen* kitchen) {
    // The stored ladder is made once: goals authored later do not join an existing save.
    _file = PreferenceRecord::Load<AchievementsFile>(AchievementsFile::Key, NewFile());
    CheckLoaded();
    for (AchievementsSaveData& entry : _file.data) {
        const AchievementsData* goal = _database.At(entry.id);
        // Pictures are taken from the authored goals at each start, so a changed icon reaches
        // existing saves. An entry without a goal gets an empty one.
        entry.icon = goal != nullptr ? goal->icon : std::string();
    }
    // Writes the checked ladder back, so a new or repaired one is stored even if no meal is
    // cooked.
    Save();
    Display();
    _rewardUI.Hide();
    _listUI.Hide();
    if (_showListButton != nullptr) {
        _subscriptions += _showListButton->onClick.Subscribe([this] { ShowList(); });
    }
    _subscriptions += _rewardUI.collectButton->onClick.Subscribe([this] { Collected(); });
    if (kitchen != nullptr) {
        _subscriptions +=
            kitchen->OnCookComplete.Subscribe([this](const RecipeSO* recipe) { KitchenComplete(recipe); });
    }
}

// Counts one meal towards the current goal and moves on when it is complete. If currentAchievement
// is 2, completing that goal makes it 3, and entry 3 becomes unlocked and current. A null recipe
// or a finished ladder changes nothing.
void Achievements::KitchenComplete(const RecipeSO* recipe) {
    AchievementsSaveData* current = _file.Current();
    if (recipe == nullptr || current == nullptr) {
        return;
    }
    // Stops at the largest value, since a signed increment past it would be undefined.
    if (current->completeCooks < std::numeric_limits<std::int32_t>::max()) {
        ++current->completeCooks;
    }
    if (current->IsComplete()) {
        current->isCurrent = false;
        ++_file.currentAchievement;
        // Current() must be asked again after the index has moved; past the last goal it gives
        // null.
        AchievementsSaveData* next = _file.Current();
        if (next != nullptr) {
            next->isUnlocked = true;
            next->isCurrent = true;
        }
        // Set before OnUnlock is raised, so a listener that asks HasNewAchievement already gets
        // yes.
        Services().prefs->SetInt(AchievementsFile::HasNewKey, 1);
        // The goal that has become current is announced; past the last one there is none.
        if (const AchievementsData* unlocked = next != nullptr ? _database.At(next->id) : nullptr) {
            OnUnlock.Raise(*unlocked);
        }
    }
    Save();
    Display();
}

void Achievements::Display() {
    if (const AchievementsSaveData* current = _file.Current()) {
        _currentUI.Display(*current, current->completeCooks);
        _listUI.Display(_file.data);
    } else {
        // The ladder is done: the list still shows every goal reached.
        _currentUI.DisplayAllDone();
        _listUI.Display(_file.data);
    }
    // Raised whether or not the ladder is done, because the page's totals depend on it in both
    // cases.
    OnDisplay.Raise();
}

// The list is closed on each call, even when no reward is offered. A reward already on screen or
// in flight is not offered again, since the flag stays set until it is paid.
void Achievements::Refresh() {
    _listUI.Hide();
    if (!HasNewAchievement() || _collecting || _rewardUI.IsOpen()) {
        return;
    }
    const AchievementsData* reached = RewardAchievement();
    if (reached == nullptr) {
        // A stored index no goal matches: nothing to offer, and nothing left waiting.
        Services().prefs->SetInt(AchievementsFile::HasNewKey, 0);
        return;
    }
    // Current() is null once the ladder is done, which makes the popup show its closing message
    // instead of a next goal.
    _rewardUI.Set(*reached, _file.Current(), _database.goldReward);
    if (tabBar != nullptr) {
        tabBar->Hide();
    }
    _rewardUI.Show();
}

void Achievements::Collected() {
    if (_collecting || !_rewardUI.IsOpen()) {
        return;
    }
    // Set before the popup hides, so neither a second tap nor a Refresh during the flight can
    // start the same reward again.
    _collecting = true;
    if (tabBar != nullptr) {
        tabBar->Show();
    }
    // The start point is read while the popup is still up, before Hide below.
    const Vec2 from = FloatingCloud::CanvasCenterOf(*_rewardUI.goldLabel);
    _rewardUI.Hide();
    if (cloud != nullptr && coinsTarget != nullptr) {
        // The landing callback may run after this object is gone, so it must check the weak
        // pointer before touching any member.
        std::weak_ptr<const char> alive = _alive;
        cloud->Spawn(CoinsEffect, FlyingCoins, from, *coinsTarget, [this, alive] {
            if (!alive.expired()) {
                PayReward();
            }
        });
    } else {
        PayReward();
    }
}

// Clearing _collecting on entry lets one collect pay only once, even if the callback came twice.
void Achievements::PayReward() {
    if (!_collecting) {
        return;
    }
    _collecting = false;
    // The flag clears with the payment, so a game closed while the coins fly still owes them.
    CurrenciesController::Add(CurrencyType::Coins, _database.goldReward);
    Services().prefs->SetInt(AchievementsFile::HasNewKey, 0);
    // Flushed at once so that the cleared flag reaches storage together with the payment.
    Services().prefs->Flush();
    OnCollected.Raise();
}

// Redraws before showing, so the list opens with the current counts.
void Achievements::ShowList() {
    _listUI.Display(_file.data);
    _listUI.Show();
}

void Achievements::Save() const {
    PreferenceRecord::Save(AchievementsFile::Key, _file, true);
}

// Needs both the flag and at least one reached goal, because RewardAchievement looks one step
// below the current index.
bool Achievements::HasNewAchievement() const {
    return _file.currentAchievement > 0 && Services().prefs->GetInt(AchievementsFile::HasNewKey, 0) == 1;
}

const AchievementsData* Achievements::RewardAchievement() const {
    // The reward belongs to the goal before the current one: with currentAchievement at 3, goals 0
    // to 2 are reached and index 2 is looked up. At 0 the index is -1, which matches no goal.
    return _database.At(static_cast<std::int64_t>(_file.currentAchievement) - 1);
}

bool Achievements::IsCurrentComplete() const {
    const AchievementsSaveData* current = _file.Current();
    return current != nullptr && current->IsComplete();
}

long long Achievements::MealsCooked() const {
    // Reached goals keep their counts, so the sum covers the whole ladder. The wider type leaves
    // room for several entries near the 32-bit limit.
    long long meals = 0;
    for (const AchievementsSaveData& entry : _file.data) {
        meals += entry.completeCooks;
    }
    return meals;
}

}  // namespace simmer
