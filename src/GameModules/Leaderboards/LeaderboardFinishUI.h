#pragma once
// The end-of-league result: the finished league's title and icon, the medal of the place (none
// below third) and the final place. Its collect button comes out as OnCollect; the module pays.
#include <string_view>

#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "GameModules/Leaderboards/LeaderboardSave.h"

namespace simmer {

class Label;

class LeaderboardFinishUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "LeaderboardFinish";
    static constexpr std::string_view CollectCaption = "Collect";
    static constexpr std::string_view CoinIcon = "🪙";

    LeaderboardFinishUI();

    Event<> OnCollect;

    // Fills the panel from one finished league.
    void SetRecord(const LeadearboardAchievements& record);

    Label& Title() const { return *_title; }
    Image& LeagueIcon() const { return *_leagueIcon; }
    Image& Medal() const { return *_medal; }
    Label& Placed() const { return *_placed; }
    Label& Coins() const { return *_coins; }
    Button& Collect() const { return *_collect; }

private:
    Label* _title;
    Image* _leagueIcon;
    Image* _medal;
    Label* _placed;
    Label* _coins;
    Button* _collect;
    SubscriptionBag _links;
};

}  // namespace simmer
