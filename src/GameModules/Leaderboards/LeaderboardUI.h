#pragma once
// The league table popup: the league's title and icon, the time left, the seven rows in a
// scrolling column (the player's row highlighted, medals on the top three) and the goal block
// whose collect button comes out as OnCollect.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "GameModules/Leaderboards/Leaderboard.h"

namespace simmer {

class Label;
class ScrollView;
class VerticalLayoutGroup;

class LeaderboardUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "Leaderboard";
    static constexpr std::string_view CollectCaption = "Collect";
    static constexpr std::string_view NotAvailableText = "Climb a place to collect";
    static constexpr std::string_view TimeIcon = "⏳";
    static constexpr std::string_view CoinIcon = "🪙";
    static constexpr std::string_view Medals[3] = {"🥇", "🥈", "🥉"};

    // One entry of the table, reused from one refresh to the next.
    struct RowUI {
        Image* frame = nullptr;
        Label* position = nullptr;
        Image* medal = nullptr;
        Label* name = nullptr;
        Label* score = nullptr;
        bool isPlayer = false;
    };

    LeaderboardUI();

    // The goal block's collect button.
    Event<> OnCollect;

    // Shows the board as the module computed it; rows beyond the view's are hidden.
    void SetView(const LeaderboardView& view);

    const std::vector<RowUI>& Rows() const { return _rows; }
    // Rows currently shown.
    int VisibleRows() const { return _visibleRows; }
    Label& Title() const { return *_title; }
    Label& TimeLeft() const { return *_timeLeft; }
    Image& LeagueIcon() const { return *_leagueIcon; }
    UIElement& Goal() const { return *_goal; }
    Label& GoalLabel() const { return *_goalLabel; }
    Label& GoalText() const { return *_goalText; }
    Label& NotAvailable() const { return *_notAvailable; }
    Button& Collect() const { return *_collect; }

private:
    Label* _title;
    Image* _leagueIcon;
    Label* _timeLeft;
    ScrollView* _scroll;
    VerticalLayoutGroup* _column;
    std::vector<RowUI> _rows;
    int _visibleRows = 0;
    Image* _goal;
    Label* _goalLabel;
    Label* _goalText;
    Label* _goalCoins;
    Label* _notAvailable;
    Button* _collect;
    SubscriptionBag _links;

    RowUI& AddRow();
};

}  // namespace simmer
