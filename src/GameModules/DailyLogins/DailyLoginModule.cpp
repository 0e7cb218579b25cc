/*
 * Runs the login calendar on two counters in the stored file: logins, which unlock cells, and
 * collected, which is also the index of the next cell to collect. Init loads the file, counts
 * today's login and wires the popup; after that, collect taps arrive in CollectReward, which pays
 * out, advances the counter and may start a new week. Changes to the file are stored as they are
 * made. What a reward contains comes from the setup, not from the file.
 */
#include "GameModules/DailyLogins/DailyLoginModule.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/DailyLogins/RewardGrants.h"
#include "platform/ui/Button.h"
#include "save/DateUtils.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer {

DailyLoginModule::DailyLoginModule(DailyLoginSetup setup, RewardGrants& grants, const IngredientsDatabase* ingredients)
    : _setup(std::move(setup)), _grants(grants), _ingredients(ingredients) {}

DailyLoginModule::~DailyLoginModule() = default;

void DailyLoginModule::SetViews(DailyLoginUI* popup, Button* openButton) {
    _popup = popup;
    _openButton = openButton;
}

void DailyLoginModule::Init() {
    OnInitialising.Raise(*this);
    Load();
    // Runs with or without a popup, so the day is counted even when there is nothing to show it
    // on.
    CheckLogin();
    if (_popup != nullptr) {
        _popup->Hide();
        FillCells();
        // The cells' pictures and amounts are filled once, while their state is brought up to date
        // each time the popup shows. A second Init would subscribe these handlers again.
        _subscriptions += _popup->OnShow.Subscribe([this] { RefreshUI(); });
        _subscriptions += _popup->OnCollect.Subscribe([this](int index) { CollectReward(index); });
    }
    if (_openButton != nullptr) {
        _subscriptions += _openButton->onClick.Subscribe([this] { Show(); });
    }
}

void DailyLoginModule::Show() {
    if (_popup != nullptr) {
        _popup->Show();
    }
}

void DailyLoginModule::Hide() {
    if (_popup != nullptr) {
        _popup->Hide();
    }
}

void DailyLoginModule::Load() {
    _file = PreferenceRecord::Load<DailyLoginFile>(SaveKey);
    // The counts index the day cells and the rewards (forfeited days can put collections ahead
    // of logins).
    constexpr int days = DailyLoginSetup::DayCount;
    bool sound = PreferenceRecord::CheckRange(SaveKey, "logins", _file.logins, 0, days, 0);
    // The check stands left of the && so that it runs, and repairs its own field, even when an
    // earlier one has failed.
    sound = PreferenceRecord::CheckRange(SaveKey, "collected", _file.collected, 0, days, 0) && sound;
    // The upper limit leaves room for the += 1 in StartNewWeek.
    sound = PreferenceRecord::CheckRange(SaveKey, "week", _file.week, 0, std::numeric_limits<int>::max() - 1, 0) && sound;
    if (!sound) {
        Store();  // the repaired record, so the next start reads it as it is
    }
}

void DailyLoginModule::Store() const {
    PreferenceRecord::Save(SaveKey, _file, true);
}

void DailyLoginModule::CheckLogin() {
    const DateTime now = DateUtils::LocalNow();
    if (FirstLogin()) {
        StartNewWeek();
        CountLogin(now);
        return;
    }
    std::int64_t days = 0;
    if (!DaysSinceLastLogin(now, days)) {
        Log::Warning(BadDateMessage);
        // Today becomes the last login day without counting a login, so the next one is counted
        // tomorrow.
        _file.lastLoginDate = DateUtils::ToString(now);
        Store();
        return;
    }
    // A clock set back gives a negative count: nothing is counted until the stored day has passed.
    if (days < 1) {
        return;
    }
    // With 2 cells collected and the last login 3 days ago, 2 days were missed and collected
    // becomes 4. The gap is capped at 7 before the cast to int, so a very distant date can't
    // overflow.
    if (days >= 2) {
        // Missed days are forfeited; a week whose cells are all gone that way starts over, since
        // no collection is left to start the next one.
        _file.collected = std::min<int>(DailyLoginSetup::DayCount,
                                        _file.collected + static_cast<int>(std::min<std::int64_t>(days - 1, 7)));
        if (_file.collected >= DailyLoginSetup::DayCount) {
            StartNewWeek();
        }
    }
    CountLogin(now);
}

// Compares day numbers rather than elapsed time: 23:50 to 00:10 the next day counts as 1. Returns
// false when neither the last login nor the week's start can be read.
bool DailyLoginModule::DaysSinceLastLogin(const DateTime& now, std::int64_t& days) const {
    DateTime last;
    if (!DateUtils::TryParseDateTime(_file.lastLoginDate, last)) {
        // A file from before the login day was kept: the week's logins were one per day from its start.
        DateTime start;
        if (!DateUtils::TryParseDateTime(_file.weekStartDate, start)) {
            return false;
        }
        // With 3 logins the last one fell on the start plus 2 days; the max keeps a count of 0 on
        // the start day itself.
        last = start.AddTicks(static_cast<std::int64_t>(std::max(_file.logins - 1, 0)) * DateTime::TicksPerDay);
    }
    // Local wall-clock ticks, so the day turns at the local midnight of each date.
    days = now.ticks / DateTime::TicksPerDay - last.ticks / DateTime::TicksPerDay;
    return true;
}

void DailyLoginModule::CountLogin(const DateTime& now) {
    _file.lastLoginDate = DateUtils::ToString(now);
    // Stops at 7. Later days still move the login date, but raise no OnLogin until a new week
    // resets the count.
    if (_file.logins <= 6) {
        _file.logins += 1;
        OnLogin.Raise(_file.logins);
    }
    Store();
}

// Leaves logins at 0 and lastLoginDate as it was. CheckLogin counts today's login right after;
// when the last collection starts the week instead, its first cell opens on the next calendar day.
void DailyLoginModule::StartNewWeek() {
    _file.collected = 0;
    _file.logins = 0;
    _file.week += 1;
    _file.rewards.clear();
    for (const DailyReward& authored : _setup.rewards) {
        // Only type and amount go into the file. Ingredient names, power-up and icon are not
        // copied, which is why Give and FillCells read _setup.rewards.
        DailyReward copy;
        copy.type = authored.type;
        copy.amount = authored.amount;
        _file.rewards.push_back(std::move(copy));
    }
    _file.weekStartDate = DateUtils::Now();
    Store();
}

void DailyLoginModule::CollectReward(int index) {
    // With 2 cells collected only index 2 passes; a tap on index 4 is logged as day 5 while the
    // next reward is day 3. Matching collected also rules out a negative index before the cast
    // below.
    if (!IsAnyRewardToCollect() || index != _file.collected || _setup.rewards.empty()) {
        Log::Warning(fmt::format(fmt::runtime(OutOfOrderMessage), index + 1, _file.collected + 1));
        return;
    }
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(index), _setup.rewards.size() - 1);
    Give(_setup.rewards[at]);
    _file.collected += 1;
    Store();
    RefreshUI();
    OnCollect.Raise();
    OnCollectReward.Raise(index - 1);
    // Checked after the events, so listeners still see the finished week with its seven
    // collections. Needing seven logins as well keeps a week open when forfeited days ran ahead of
    // them.
    if (_file.logins >= 7 && _file.collected >= 7) {
        StartNewWeek();
        RefreshUI();
    }
}

void DailyLoginModule::Give(const DailyReward& reward) {
    switch (reward.type) {
        case DailyRewardType::Money:
            _grants.AddCurrency(CurrencyType::Money, reward.amount);
            break;
        case DailyRewardType::Ingredient:
            // The amount goes to each name: two ingredients with amount 3 give 3 of both.
            for (const std::string& name : reward.ingredients) {
                _grants.AddIngredient(name, reward.amount);
            }
            break;
        case DailyRewardType::Powerup:
            _grants.AddPowerUp(reward.powerup, reward.amount);
            break;
    }
}

// Needs a popup; Init calls it only with one. The shorter of the two lists sets how many cells are
// filled.
void DailyLoginModule::FillCells() {
    const std::vector<DailyLoginDayUI*>& cells = _popup->Cells();
    for (std::size_t i = 0; i < cells.size() && i < _setup.rewards.size(); ++i) {
        const DailyReward& reward = _setup.rewards[i];
        std::string icon = reward.icon;
        std::string amount = std::to_string(reward.amount);
        if (reward.type == DailyRewardType::Ingredient) {
            const IngredientSO* first = nullptr;
            if (_ingredients != nullptr && !reward.ingredients.empty()) {
                first = _ingredients->Find(reward.ingredients.front());
            }
            // An ingredient cell shows a name in place of the number, taken from the first
            // ingredient only. Without a database entry the authored name is shown as it is.
            amount = first != nullptr ? first->naming : (reward.ingredients.empty() ? "" : reward.ingredients.front());
            // An icon authored in the setup wins over the database's.
            if (icon.empty() && first != nullptr) {
                icon = first->icon;
            }
        } else if (icon.empty()) {
            icon = std::string(reward.type == DailyRewardType::Money ? DailyLoginUI::MoneyPicture
                                                                     : DailyLoginUI::PowerUpPicture);
        }
        cells[i]->Fill(static_cast<int>(i) + 1, icon, amount);
    }
}

void DailyLoginModule::RefreshUI() {
    if (_popup != nullptr) {
        _popup->SetState(_file.logins, _file.collected, _file.week);
    }
}

}  // namespace simmer
