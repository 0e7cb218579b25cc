/*
 * Turns cooked meals into season-pass XP, XP into levels, levels into unlocked reward cells, and
 * claims into grants. A finished meal runs from KitchenComplete through Credit to AddXP, which
 * climbs levels, unlocks tiers, raises the events and saves. The free cells, paid cells and
 * progress bars are parallel lists indexed by tier, and _level is the index that decides which are
 * open. Numbers and claimed flags persist as separate integers through EncryptionManager. Init
 * must run before claims or meals count, because it loads that state and subscribes to the cells
 * and the kitchen.
 */
#include "GameModules/BattlePass/BattlePassManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "GameModules/BattlePass/PassRewardGrants.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "save/EncryptionManager.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// The name is also the stem of the stored claimed key, so changing its text or the zero-based
// numbering would lose track of claims already saved.
std::string FreeCellName(std::size_t tier) {
    return "FreeTier" + std::to_string(tier);
}
std::string GoldCellName(std::size_t tier) {
    return "GoldTier" + std::to_string(tier);
}
}  // namespace

// Cells are held by unique_ptr, so their addresses stay fixed while the lists grow; the claimed
// maps use those addresses as keys.
BattlePassManager::BattlePassManager(const BattlePassSO& so, PassRewardGrants& grants) : _so(so), _grants(grants) {
    for (std::size_t i = 0; i < _so.tiers.size(); ++i) {
        const PassTierSO& tier = _so.tiers[i];
        auto& free = *freeRewardTiers.emplace_back(std::make_unique<PassReward>(FreeCellName(i)));
        free.reward = tier.free;
        // A tier whose free reward is None counts as skipped even when its own flag is not set.
        free.skipReward = tier.skipReward || tier.free.type == BattlePassRewardType::None;
        auto& gold = *paidRewardTiers.emplace_back(std::make_unique<GoldPassReward>(GoldCellName(i)));
        gold.reward_one = tier.goldOne;
        gold.reward_two = tier.goldTwo;
        PassTierProgressBar bar;
        bar.tierLevel = static_cast<int>(i);
        _bars.push_back(bar);
    }
}

BattlePassManager* BattlePassManager::instance = nullptr;

BattlePassManager::~BattlePassManager() {
    // The meal screen's hook captures this, so it must go with the registered manager. Destroying
    // a different manager leaves the hook alone.
    if (instance == this) {
        instance = nullptr;
        CookCompleteUI::creditedExp = nullptr;
    }
}

// Order matters: Load sets _level, which UnlockReachedTiers needs, and LoadClaimedFlags fills the
// maps without which every claim is refused. The claim subscriptions come only after that. A null
// kitchen is accepted; meals then simply bring no XP.
void BattlePassManager::Init(Kitchen* kitchen, int expPerIngredient) {
    _expPerIngredient = expPerIngredient;
    Load();
    for (auto& cell : freeRewardTiers) {
        cell->Fill(_so.setup);
    }
    for (auto& cell : paidRewardTiers) {
        cell->Fill(_so.setup);
    }
    UnlockReachedTiers();
    LoadClaimedFlags();
    RefreshLabels();
    for (auto& cell : freeRewardTiers) {
        _links += cell->OnClaim.Subscribe([this](PassReward& claimed) { ClaimFreeReward(claimed); });
    }
    for (auto& cell : paidRewardTiers) {
        _links += cell->OnClaim.Subscribe([this](GoldPassReward& claimed) { ClaimPaidReward(claimed); });
    }
    PassOnline();
    instance = this;
    CookCompleteUI::creditedExp = [this] { return LastMealXp(); };
    if (kitchen != nullptr) {
        _links += kitchen->OnCookComplete.Subscribe([this](const RecipeSO* recipe) { KitchenComplete(recipe); });
    }
}

void BattlePassManager::KitchenComplete(const RecipeSO* recipe) {
    if (recipe == nullptr) {
        return;
    }
    const auto count = static_cast<std::int64_t>(recipe->ingredients.size());
    // The product is taken in 64 bits and capped at the int maximum before narrowing. Four
    // ingredients at 15 each give 60.
    const int xp = static_cast<int>(std::min<std::int64_t>(count * _expPerIngredient, std::numeric_limits<int>::max()));
    // Stored before AddXP because that call can reach the last level, after which Credit would no
    // longer apply the booster. AddXP gets the raw xp, since it calls Credit itself and would
    // otherwise boost twice.
    EncryptionManager::SaveInt(LastMealXpKey, Credit(xp));
    AddXP(xp);
}

// Returns what a meal earns without changing anything. With a multiplier of 2, an amount of 30
// gives 60 while the booster is on, but 30 on the last level; an offline or ended season gives 0.
int BattlePassManager::Credit(int amount) const {
    if (SeasonOffline || SeasonEndedPass || amount <= 0) {
        return 0;
    }
    if (IsLastLevel()) {
        // The level's XP is full: only the season's unboosted total still grows.
        return amount;
    }
    const std::int64_t boosted =
        xpBooster ? static_cast<std::int64_t>(amount) * xpBoostMultiplier : static_cast<std::int64_t>(amount);
    return static_cast<int>(std::clamp<std::int64_t>(boosted, 0, std::numeric_limits<int>::max()));
}

int BattlePassManager::LastMealXp() const {
    return std::max(0, EncryptionManager::LoadInt(LastMealXpKey, 0));
}

// The last level takes its cost from xpToExtraReward, so xpToNextLevel is not indexed there.
int BattlePassManager::Need() const {
    if (IsLastLevel()) {
        return _so.xpToExtraReward;
    }
    return _so.xpToNextLevel[static_cast<std::size_t>(_level)];
}

void BattlePassManager::AddXP(int amount) {
    const int boosted = Credit(amount);
    if (boosted == 0) {
        return;
    }
    constexpr std::int64_t Cap = std::numeric_limits<int>::max();
    if (!IsLastLevel()) {
        _xp = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(_xp) + boosted, 0, Cap));
    }
    // The season total grows by the unboosted amount, while _xp above grew by the boosted one.
    _totalXp = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(_totalXp) + amount, Cap));
    // One gain may cross several levels. With costs of 100 and then 150, an _xp of 280 becomes
    // 180, then 30, two levels higher, provided the last level is not reached on the way.
    while (!IsLastLevel() && _xp >= _so.xpToNextLevel[static_cast<std::size_t>(_level)]) {
        _xp -= _so.xpToNextLevel[static_cast<std::size_t>(_level)];
        _level += 1;
        if (IsLastLevel()) {
            // XP beyond the last level is discarded.
            _xp = 0;
        }
        if (_nextLevel != LastLevel()) {
            _nextLevel += 1;
        }
        RefreshLabels();
        UnlockReachedTiers();
    }
    OnChange.Raise();
    RefreshLabels();
    SavePass();
}

// A cell missing from the map is treated like a claimed one. The flag is set and saved before the
// events are raised, so a listener that claims again is turned away.
void BattlePassManager::ClaimFreeReward(PassReward& cell) {
    const auto it = _freeClaimed.find(&cell);
    if (it == _freeClaimed.end() || it->second) {
        Log::Info(AlreadyClaimedMessage);
        return;
    }
    // The screen shows no claim button on a locked tier; a call from elsewhere is refused too.
    if (!cell.IsUnlock) {
        Log::Warning(std::string(LockedMessage) + cell.Name());
        return;
    }
    Log::Info(std::string(ClaimingMessage) + cell.Name());
    GiveReward(cell.reward);
    it->second = true;
    cell.claimed = true;
    SaveFreeClaimed();
    OnChange.Raise();
    OnRefresh.Raise();
}

// Both rewards share one flag and are granted together; a slot of type None adds nothing.
void BattlePassManager::ClaimPaidReward(GoldPassReward& cell) {
    const auto it = _paidClaimed.find(&cell);
    if (it == _paidClaimed.end() || it->second) {
        Log::Info(AlreadyClaimedMessage);
        return;
    }
    if (!cell.IsUnlock) {
        Log::Warning(std::string(LockedMessage) + cell.Name());
        return;
    }
    Log::Info(std::string(ClaimingMessage) + cell.Name());
    GiveReward(cell.reward_one);
    GiveReward(cell.reward_two);
    it->second = true;
    cell.SetClaimed(true);
    SavePaidClaimed();
    OnChange.Raise();
    OnRefresh.Raise();
}

void BattlePassManager::GiveReward(const BattlePassReward& reward) {
    switch (reward.type) {
        case BattlePassRewardType::None:
            break;
        case BattlePassRewardType::Coins:
            _grants.AddCurrency(CurrencyType::Coins, reward.amount);
            break;
        case BattlePassRewardType::Money:
            _grants.AddCurrency(CurrencyType::Money, reward.amount);
            break;
        case BattlePassRewardType::Powerup:
            _grants.AddPowerUp(reward.powerupType, reward.amount);
            break;
        case BattlePassRewardType::Unlimited_Lives:
            // The amount is scaled by 3600 before the call, so 2 passes 7200.0.
            _grants.StartInfiniteLives(static_cast<double>(static_cast<float>(reward.amount) * 3600.0f));
            break;
    }
}

bool BattlePassManager::IsAnyReward() const {
    return std::any_of(freeRewardTiers.begin(), freeRewardTiers.end(),
                       [](const auto& cell) { return cell->ReadyToClaim(); }) ||
           std::any_of(paidRewardTiers.begin(), paidRewardTiers.end(),
                       [](const auto& cell) { return cell->ReadyToClaim(); });
}

// Progress is kept here: the stored numbers are read again and tiers above the level locked.
// Clearing is left to ResetPass.
void BattlePassManager::EndPassSeason() {
    Load();
}

void BattlePassManager::PassOffline() {
    if (!_passShown) {
        return;
    }
    _passShown = false;
    OnRefresh.Raise();
}

void BattlePassManager::PassOnline() {
    _passShown = true;
    Load();
}

void BattlePassManager::ResetPass() {
    _totalXp = 0;
    _level = 0;
    _nextLevel = 1;
    _extraLevel = 0;
    _xp = 0;
    for (auto& cell : freeRewardTiers) {
        cell->claimed = false;
        // Every cell is unlocked here, and the Load below locks those above level 0 again, leaving
        // just tier 0 open.
        cell->Unlock();
        _freeClaimed[cell.get()] = false;
    }
    for (auto& cell : paidRewardTiers) {
        cell->SetClaimed(false);
        cell->Unlock();
        _paidClaimed[cell.get()] = false;
    }
    SaveFreeClaimed();
    SavePaidClaimed();
    OnScrollTo.Raise(0);
    // Must precede Load, which would otherwise read the old level and XP back from the store.
    SavePass();
    Load();
    OnChange.Raise();
}

// On the last level the view aims one tier earlier: with a last level of 10, level 10 gives 9,
// while level 4 gives 4. A ladder with only level 0 stays at 0.
int BattlePassManager::ScrollIndex() const {
    return IsLastLevel() && _level > 0 ? _level - 1 : _level;
}

// Only locks tiers above the level; opening reached ones is the work of UnlockReachedTiers.
void BattlePassManager::Load() {
    LoadPassInts();
    OnScrollTo.Raise(ScrollIndex());
    for (std::size_t i = 0; i < freeRewardTiers.size(); ++i) {
        if (static_cast<int>(i) > _level) {
            freeRewardTiers[i]->Lock();
            paidRewardTiers[i]->Lock();
        }
    }
    RefreshLabels();
}

void BattlePassManager::LoadPassInts() {
    // The current value serves as the default, so a missing key leaves the member as it was, apart
    // from the clamping below.
    _level = EncryptionManager::LoadInt(CurrentLevelKey, _level);
    _nextLevel = EncryptionManager::LoadInt(NextLevelKey, _nextLevel);
    _xp = EncryptionManager::LoadInt(CurrentXpKey, _xp);
    _totalXp = EncryptionManager::LoadInt(TotalXpKey, _totalXp);
    _extraLevel = EncryptionManager::LoadInt(ExtraLevelKey, _extraLevel);
    // Stored values index the ladder: keep them inside it whatever the store held.
    _level = std::clamp(_level, 0, LastLevel());
    // The inner max keeps the upper bound from falling below 1 when the last level is 0, as
    // std::clamp requires ordered bounds.
    _nextLevel = std::clamp(_nextLevel, 1, std::max(1, LastLevel()));
    // Relies on _level having been clamped already. With a last level of 10, a stored 14 becomes
    // 10 and the XP is then dropped to 0.
    _xp = IsLastLevel() ? 0 : std::max(_xp, 0);
    _totalXp = std::max(_totalXp, 0);
    _extraLevel = std::max(_extraLevel, 0);
}

void BattlePassManager::SavePass() const {
    EncryptionManager::SaveInt(CurrentLevelKey, _level);
    EncryptionManager::SaveInt(NextLevelKey, _nextLevel);
    EncryptionManager::SaveInt(CurrentXpKey, _xp);
    EncryptionManager::SaveInt(TotalXpKey, _totalXp);
    EncryptionManager::SaveInt(ExtraLevelKey, _extraLevel);
}

void BattlePassManager::UnlockReachedTiers() {
    // The comparison is inclusive, so tier 0 is open from level 0.
    for (std::size_t i = 0; i < freeRewardTiers.size() && static_cast<int>(i) <= _level; ++i) {
        freeRewardTiers[i]->Unlock();
        paidRewardTiers[i]->Unlock();
    }
    OnScrollTo.Raise(ScrollIndex());
    RefreshBars();
}

void BattlePassManager::LoadClaimedFlags() {
    for (auto& cell : freeRewardTiers) {
        // Only a stored 1 means claimed. The map guards claims and is what gets saved, while the
        // cell holds its own copy, so both must change together.
        const bool claimed = EncryptionManager::LoadInt(cell->Name() + std::string(FreeClaimedSuffix), 0) == 1;
        _freeClaimed[cell.get()] = claimed;
        cell->claimed = claimed;
    }
    for (auto& cell : paidRewardTiers) {
        const bool claimed = EncryptionManager::LoadInt(cell->Name() + std::string(PaidClaimedSuffix), 0) == 1;
        _paidClaimed[cell.get()] = claimed;
        cell->SetClaimed(claimed);
    }
}

void BattlePassManager::SaveFreeClaimed() const {
    for (const auto& [cell, claimed] : _freeClaimed) {
        EncryptionManager::SaveInt(cell->Name() + std::string(FreeClaimedSuffix), claimed ? 1 : 0);
    }
}

void BattlePassManager::SavePaidClaimed() const {
    for (const auto& [cell, claimed] : _paidClaimed) {
        EncryptionManager::SaveInt(cell->Name() + std::string(PaidClaimedSuffix), claimed ? 1 : 0);
    }
}

void BattlePassManager::RefreshLabels() {
    _levelLabel = std::string(LevelLabelPrefix) + std::to_string(_level);
    if (IsLastLevel()) {
        _xpLabel = std::string(MaxLabel);
        _nextRewardLabel.clear();
    } else {
        // fmt::runtime moves the format check to run time, so a pattern that does not fit two
        // integers would throw here instead of failing the build.
        _xpLabel = fmt::format(fmt::runtime(XpLabelFormat), _xp, _so.xpToNextLevel[static_cast<std::size_t>(_level)]);
        _nextRewardLabel = std::string(NextRewardPrefix) + std::to_string(_nextLevel);
    }
    // Bars are brought up to date before OnRefresh, so listeners read labels and bars of the same
    // state.
    RefreshBars();
    OnRefresh.Raise();
}

// Raises no event itself; callers that need a redraw go through RefreshLabels.
void BattlePassManager::RefreshBars() {
    for (PassTierProgressBar& bar : _bars) {
        const int b = bar.tierLevel;
        bar.skipButton = false;
        if (b < _level) {
            bar.lockedOverlay = false;
            bar.fill = 1.0f;
        } else if (b == _level) {
            bar.lockedOverlay = false;
            bar.skipButton = _so.canSkipTier && !IsLastLevel() && !SeasonEndedPass;
            // An _xp of 30 against a need of 120 fills 0.25. The clamp caps the bar when loaded XP
            // exceeds the level's cost, which is only settled by the next AddXP.
            bar.fill = std::clamp(static_cast<float>(_xp) / static_cast<float>(Need()), 0.0f, 1.0f);
        } else {
            bar.lockedOverlay = true;
            bar.fill = 0.0f;
        }
    }
}

}  // namespace simmer
