#pragma once
// The seven-day login calendar. Each calendar day the game is started on counts one login, which
// unlocks the next day cell; cells are collected one by one, in day order. Once seven logins are
// counted and seven cells collected the next week starts with the same rewards.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/DailyLogins/DailyLoginFile.h"
#include "GameModules/DailyLogins/DailyLoginSetup.h"
#include "utilities/DateTime.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class DailyLoginUI;
class IngredientsDatabase;
class RewardGrants;

class DailyLoginModule {
public:
    static constexpr std::string_view SaveKey = "DailyLoginSave";
    static constexpr std::string_view OutOfOrderMessage =
        "[Daily Login]: day {0} can't be collected now; the next reward is day {1}";
    static constexpr std::string_view BadDateMessage =
        "[Daily Login]: the last login date could not be read; counting from today";

    // `ingredients` names the pictures and display names of ingredient rewards (may be null).
    DailyLoginModule(DailyLoginSetup setup, RewardGrants& grants, const IngredientsDatabase* ingredients = nullptr);
    ~DailyLoginModule();
    DailyLoginModule(const DailyLoginModule&) = delete;
    DailyLoginModule& operator=(const DailyLoginModule&) = delete;

    // The popup and the button that opens it; both optional, set before Init.
    void SetViews(DailyLoginUI* popup, Button* openButton);

    // Start-up, once: load, check the login, hide the popup, fill the cells and wire the buttons.
    void Init();
    // Gives the reward of the cell with 0-based `index`. Cells are collected in day order, so only
    // the next uncollected cell, once its login is counted, can be collected.
    void CollectReward(int index);
    void Show();
    void Hide();

    Event<> OnCollect;
    // The collected cell's 0-based index minus one (-1 for day 1).
    Event<int> OnCollectReward;
    // The new login count, 1..7.
    Event<int> OnLogin;
    // Raised by every module as its Init begins, before the day's login is counted, so a listener
    // living above the live-ops modules can subscribe in time to hear that login.
    static inline Event<DailyLoginModule&> OnInitialising;

    bool FirstLogin() const { return _file.weekStartDate.empty(); }
    int Collected() const { return _file.collected; }
    bool IsAnyRewardToCollect() const { return _file.collected < _file.logins; }
    bool IsWeekCollected() const { return _file.logins > 6 && _file.collected > 6; }
    const DailyLoginFile& File() const { return _file; }
    const std::vector<DailyReward>& rewards() const { return _setup.rewards; }

private:
    DailyLoginSetup _setup;
    RewardGrants& _grants;
    const IngredientsDatabase* _ingredients;
    DailyLoginUI* _popup = nullptr;
    Button* _openButton = nullptr;
    DailyLoginFile _file;
    SubscriptionBag _subscriptions;

    void Load();
    void CheckLogin();
    void CountLogin(const DateTime& now);
    void StartNewWeek();
    void Store() const;
    void FillCells();
    void RefreshUI();
    void Give(const DailyReward& reward);
    // Whole calendar days from the last counted login's local day to today's.
    bool DaysSinceLastLogin(const DateTime& now, std::int64_t& days) const;
};

}  // namespace simmer
