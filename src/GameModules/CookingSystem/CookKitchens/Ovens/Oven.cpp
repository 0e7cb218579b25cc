/*
 * Runs one cook at a time from a saved record: cooking, then complete and waiting to be collected,
 * then idle. The time left is worked out from the stored start time and the clock instead of being
 * counted down, so a cook goes on while the game is closed and the first Tick after loading can
 * finish it. Tick, a paid finish and a rewarded ad act on the same record, and the first two both
 * end in FinishCook. Each change of state is saved before listeners hear of it. Init must load the
 * record before anything else is called.
 */
#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"

#include <limits>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenUI.h"
#include "GameModules/CookingSystem/CookKitchens/PowerupData.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeDatabase.h"
#include "save/DateUtils.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/AdsManager.h"
#include "utilities/Log.h"

namespace simmer {

Oven::Oven(OvenUI* ui, CookCompleteUI* completeUI)
    : _ui(ui),
      _completeUI(completeUI),
      _powerupRewards(DefaultPowerupRewards()) {}

void Oven::Init(int instantFinishPrice, const RecipeDatabase& recipes, const IngredientsDatabase& ingredients) {
    _defaultInstantFinishPrice = instantFinishPrice;
    _recipes = &recipes;
    _file = PreferenceRecord::Load<OvenSave>(SaveKey);
    // Durations are minutes and seconds that the timer multiplies and subtracts.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    PreferenceRecord::CheckRange(SaveKey, "cookDuration", _file.cookDuration, 0, most, 0);
    PreferenceRecord::CheckRange(SaveKey, "reducedTime", _file.reducedTime, 0, most, 0);
    // The ingredient pointers are looked up again from the saved ids, because a pointer means
    // nothing in a later run.
    for (IngredientSaveData& entry : _file.ingredients) {
        entry.ingredientSO = ingredients.Find(entry.ingredientID);
    }
    Save();
    if (_completeUI != nullptr) {
        _completeUI->Hide();
    }
    if (_ui != nullptr) {
        _subscriptions += _ui->OnInstantFinish.Subscribe([this] { InstantFinishCook(); });
        _subscriptions += _ui->OnCollect.Subscribe([this] { CollectMeal(); });
        _subscriptions += _ui->OnTimeReduce.Subscribe([this] { ShowAdsForReduceTime(); });
    }
    RefreshButtons();
}

void Oven::Save() const {
    PreferenceRecord::Save(SaveKey, _file);
}

// Overwrites the record with a new cook. The duration is copied into it, and each entry keeps both
// its pointer, for use now, and its id, for the next load.
void Oven::StartCook(const RecipeSO* recipe, const std::vector<IngredientData>& entries) {
    _file.startCookTime = DateUtils::Now();
    _file.isComplete = false;
    _file.isCooking = true;
    _file.cookDuration = cookDurationMin;
    _file.reducedTime = 0;
    _file.recipeId = recipe != nullptr ? recipe->saveId : std::string();
    _file.ingredients.clear();
    for (const IngredientData& entry : entries) {
        IngredientSaveData copy;
        copy.amount = entry.amount;
        copy.ingredientSO = entry.ingredientSO;
        copy.ingredientID = entry.ingredientSO != nullptr ? entry.ingredientSO->saveId : std::string();
        _file.ingredients.push_back(copy);
    }
    Save();
    RefreshButtons();
    Log::Info(std::string(StartedMessage) + _file.startCookTime);
}

void Oven::FinishCook() {
    Log::Info("Cook finished " + _file.recipeId);
    _file.isComplete = true;
    _file.isCooking = false;
    _file.canBeCollected = true;
    Save();
    RefreshButtons();
    // Listeners get a copy, so one that changes the oven's record cannot alter the list while
    // others read it.
    const std::vector<IngredientSaveData> cooked = _file.ingredients;
    OnCookComplete.Raise(cooked);
}

// The price is worked out at the moment of the tap, not taken from the label. OnCookComplete is
// raised inside FinishCook, so it comes before OnCookInstantFinish.
void Oven::InstantFinishCook() {
    if (!_file.isCooking) {
        return;
    }
    const int price = InstantFinishPrice();
    if (!CurrenciesController::HasAmount(CurrencyType::Money, price)) {
        return;
    }
    CurrenciesController::Substract(CurrencyType::Money, price);
    FinishCook();
    OnCookInstantFinish.Raise();
}

void Oven::ShowAdsForReduceTime() {
    if (!_file.isCooking || _awaitingAd || _ads == nullptr || !_ads->IsRewardedLoaded()) {
        return;
    }
    // Set before the ad is shown, so a second tap cannot open another request. Both subscriptions
    // are also made first, to catch an outcome that arrives during the call.
    _awaitingAd = true;
    // The first outcome ends the request: a closed ad reports a display failure after its reward.
    _adGranted = _ads->OnRewardGranted.Subscribe([this] {
        EndAdRequest();
        ReduceTime();
    });
    _adFailed = _ads->OnRewardDisplayFail.Subscribe([this] { EndAdRequest(); });
    _ads->ShowRewarded(ReduceTimePlacement);
}

void Oven::EndAdRequest() {
    _adGranted.Reset();
    _adFailed.Reset();
    _awaitingAd = false;
}

void Oven::ReduceTime() {
    if (!_file.isCooking) {
        // The cook ended while the ad played (instant finish, or the time ran out): nothing to halve.
        return;
    }
    const std::int64_t remain = TimeRemain();
    if (remain > 0) {
        // Half of what is left is added to earlier reductions. With 7200 seconds left, 3600 are
        // added and 3600 remain; with 7 left, 3 are added and 4 remain. The sum is made in 64 bits
        // and capped to fit the saved field.
        _file.reducedTime = static_cast<std::int32_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(_file.reducedTime) + remain / 2, std::numeric_limits<std::int32_t>::max()));
    }
    Log::Info(std::string(BoosterMessage));
    Save();
    OnCookTimeReduce.Raise();
}

// The popup is filled before the record is reset. The ingredients stay in the record until the
// next StartCook replaces them.
void Oven::CollectMeal() {
    if (!_file.canBeCollected) {
        return;
    }
    Log::Info("Cook colleted " + _file.recipeId);
    if (_completeUI != nullptr) {
        _completeUI->Display(CookingRecipe(), _powerupRewards);
    }
    _file.isComplete = false;
    _file.isCooking = false;
    _file.recipeId.clear();
    _file.canBeCollected = false;
    Save();
    RefreshButtons();
    OnCookCollected.Raise();
}

// Seconds left, zero or less once the cook is due. It also repairs the record as it reads, so it
// is not const; the repairs reach the disk with the next Save.
std::int64_t Oven::TimeRemain() {
    const DateTime now = DateUtils::LocalNow();
    DateTime start = now;
    // A start time that cannot be read counts as now, so no time has passed.
    if (_file.startCookTime.empty() || !DateUtils::TryParseDateTime(_file.startCookTime, start)) {
        if (!_file.startCookTime.empty()) {
            _file.startCookTime = DateUtils::ToString(now);
        }
        start = now;
    }
    std::int64_t elapsed = (now.UtcTicks() - start.UtcTicks()) / DateTime::TicksPerSecond;
    if (elapsed < 0) {
        // The clock went back before the start: the cook starts over.
        _file.startCookTime = DateUtils::ToString(now);
        elapsed = 0;
    }
    // A shorter configured duration applies to a cook already under way; a longer one does not.
    if (cookDurationMin < _file.cookDuration) {
        _file.cookDuration = cookDurationMin;
    }
    if (_file.reducedTime < 0) {
        // A negative reduction would add time, so its sign is flipped: -600 becomes 600. The
        // smallest 32-bit value has no positive counterpart and becomes 0.
        _file.reducedTime = _file.reducedTime == std::numeric_limits<std::int32_t>::min() ? 0 : -_file.reducedTime;
    }
    // Widened before the multiplication, since a large number of minutes times 60 overflows 32
    // bits.
    return static_cast<std::int64_t>(_file.cookDuration) * 60 - elapsed - _file.reducedTime;
}

// The full price scaled by the share of time left, rounded down. With 5400 of 10800 seconds left
// and a full price of 100 it is 50, unless that is within the free limit. TimeRemain goes first
// because it may shorten the duration used below, and a zero duration returns before the division.
int Oven::InstantFinishPrice() {
    const std::int64_t remain = TimeRemain();
    if (remain <= FreeFinishSeconds || _file.cookDuration <= 0) {
        return 0;
    }
    const float share = static_cast<float>(remain) / static_cast<float>(static_cast<std::int64_t>(_file.cookDuration) * 60);
    return static_cast<int>(share * static_cast<float>(_defaultInstantFinishPrice));
}

// Found from the ingredients, not from the saved recipe id.
const RecipeSO* Oven::CookingRecipe() const {
    return _recipes != nullptr ? _recipes->TryFind(_file.ingredients) : nullptr;
}

std::string Oven::FormatTime(std::int64_t seconds) const {
    if (seconds < 0) {
        seconds = 0;
    }
    // Hours are not wrapped at a day: 3661 seconds give 01:01:01 and 360000 give 100:00:00.
    return fmt::format("{} {:02}:{:02}:{:02}", cookTimerPrefix, seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

// The last flag offers the ad only when one is loaded and no request is pending.
void Oven::RefreshButtons() {
    if (_ui != nullptr) {
        _ui->RefreshButtons(_file.isCooking, _file.isComplete, _file.canBeCollected,
                            _ads != nullptr && _ads->IsRewardedLoaded() && !_awaitingAd);
    }
}

// The buttons are refreshed even when nothing cooks, since an ad may load at any time. FinishCook
// clears the cooking flag, so later ticks return early and a cook completes only once.
void Oven::Tick() {
    RefreshButtons();
    if (!_file.isCooking) {
        return;
    }
    const std::int64_t remain = TimeRemain();
    if (_ui != nullptr) {
        _ui->UpdateTimeText(FormatTime(remain));
        _ui->UpdateInstantPrice(InstantFinishPrice(), CurrenciesController::Get(CurrencyType::Money));
    }
    if (remain <= 0) {
        FinishCook();
    }
}

}  // namespace simmer
