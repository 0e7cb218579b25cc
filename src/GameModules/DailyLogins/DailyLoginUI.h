#pragma once
// The login calendar popup: the week label over seven day cells (three, three, then the big
// seventh day). A tap on a cell's collect button comes out as OnCollect with the cell's index.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class DailyLoginDayUI;
class Label;

class DailyLoginUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "DailyLogin";
    static constexpr std::string_view TitleText = "Daily Rewards";
    static constexpr std::string_view WeekText = "Week ";
    static constexpr std::string_view MoneyPicture = "💵";
    static constexpr std::string_view PowerUpPicture = "⚡";
    static constexpr int CellCount = 7;

    DailyLoginUI();

    // The 0-based index of the cell whose collect button was tapped.
    Event<int> OnCollect;

    const std::vector<DailyLoginDayUI*>& Cells() const { return _cells; }
    Label& WeekLabel() const { return *_week; }

    // Shows the week: cells below `logins` are unlocked, the first `collected` carry the collected
    // mark, and the next uncollected unlocked cell is the one that can be collected. When every
    // counted login is collected, the next day's cell shows the tomorrow hint.
    void SetState(int logins, int collected, int week);

private:
    Label* _week;
    std::vector<DailyLoginDayUI*> _cells;
    SubscriptionBag _cellLinks;
};

}  // namespace simmer
