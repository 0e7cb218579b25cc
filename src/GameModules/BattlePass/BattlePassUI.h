#pragma once
// The pass page: the season's name and countdown, the level badge with the level's XP and the
// next reward, the XP boost strip, and the tier list (free track on the left, gold on the right,
// the tier ladder between them) in a scroll view that glides to the current tier. Claim buttons
// raise the cells' own OnClaim; the boost and new-season buttons come out as events.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "shell/currencies/CurrencyType.h"
#include "utilities/Tween.h"

namespace simmer {

class BattlePassManager;
class PaginatedTiersScrollView;
class GoldPassReward;
class Label;
class NoticePanelUI;
class PassReward;
class ProgressBar;
class ScrollView;
class VerticalLayoutGroup;
struct PassTierProgressBar;
struct XPBoosterToken;

class BattlePassUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "BattlePass";
    static constexpr std::string_view ClaimCaption = "Claim";
    static constexpr std::string_view FreeTrackTitle = "Free";
    static constexpr std::string_view GoldTrackTitle = "👑 Gold";
    static constexpr std::string_view NewSeasonCaption = "Start next season";
    static constexpr std::string_view OfflineHint = "Connect to the internet to see your rewards";
    static constexpr std::string_view BoostOfferFormat = "XP x{0} for {1}";
    static constexpr std::string_view LockIcon = "🔒";
    static constexpr std::string_view ClaimedIcon = "✅";
    static constexpr float RowHeight = 250.0f;
    static constexpr float RowSpacing = 16.0f;

    // One half of a reward cell (a free cell has one, a gold cell two).
    struct RewardView {
        UIElement* holder = nullptr;
        Image* icon = nullptr;
        Label* amount = nullptr;
    };
    struct CellView {
        Image* frame = nullptr;
        RewardView rewards[2];
        Button* claim = nullptr;
        Image* lock = nullptr;
        Image* claimed = nullptr;
    };
    struct TierView {
        UIElement* row = nullptr;
        CellView free;
        CellView gold;
        Image* track = nullptr;
        Image* fill = nullptr;
        Image* node = nullptr;
        Label* number = nullptr;
        Button* skip = nullptr;
        float shownFill = 0.0f;
        float drawnFill = -1.0f;
    };

    BattlePassUI();
    ~BattlePassUI() override;

    // Builds one row per tier bound to the pass's cells; once.
    void Bind(BattlePassManager& pass);
    // Lets go of the pass before it goes: the rows stay, their buttons do nothing.
    void Unbind();
    // The boost offer shown in the strip (null hides the buy button).
    void SetBoostOffer(const XPBoosterToken* token);
    // Redraws everything from the pass.
    void Refresh();
    // The season clock's and the booster's texts, every frame.
    void SetSeasonTexts(const std::string& name, const std::string& time, const std::string& boost, bool seasonEnded,
                        bool boosted);
    // The boost was refused for a short balance: "Not enough money!" pops over the page.
    void ShowNotEnough(CurrencyType currency);
    // Glides the list so that the tier is near the top (ignored while a glide runs).
    void ScrollToTier(int index);

    Event<> OnBoost;
    Event<> OnNewSeason;

    Label& SeasonName() const { return *_seasonName; }
    Label& SeasonTime() const { return *_seasonTime; }
    Label& LevelLabel() const { return *_levelLabel; }
    Label& XpLabel() const { return *_xpLabel; }
    Label& NextRewardLabel() const { return *_nextReward; }
    Label& BoostLabel() const { return *_boostLabel; }
    Button& BoostButton() const { return *_boostButton; }
    Button& NewSeasonButton() const { return *_newSeason; }
    NoticePanelUI& NotEnough() const { return *_notEnough; }
    ScrollView& List() const { return *_scroll; }
    const std::vector<TierView>& Tiers() const { return _tiers; }
    // Null until bound.
    PaginatedTiersScrollView* Scroller() const { return _scroller.get(); }

protected:
    void OnUpdate(float deltaTime) override;

private:
    BattlePassManager* _pass = nullptr;
    Label* _seasonName;
    Label* _seasonTime;
    Image* _levelBadge;
    Label* _levelLabel;
    ProgressBar* _xpBar;
    Label* _xpLabel;
    Label* _nextReward;
    Image* _boostStrip;
    Label* _boostLabel;
    Button* _boostButton;
    Button* _newSeason;
    UIElement* _trackTitles;
    ScrollView* _scroll;
    VerticalLayoutGroup* _column;
    Label* _offline;
    NoticePanelUI* _notEnough;
    std::vector<TierView> _tiers;
    std::vector<TweenHandle> _claimPops;  // two per tier: free, gold
    std::string _boostOffer;
    std::unique_ptr<PaginatedTiersScrollView> _scroller;
    SubscriptionBag _links;

    TierView& AddTier(int index, PassReward& free, GoldPassReward& gold);
    // `pop`: the claimed mark springs in when the cell has just been claimed.
    void DrawCell(CellView& view, const PassReward* halves[2], bool unlocked, bool claimed, TweenHandle& pop) const;
    void DrawTier(TierView& view, const PassTierProgressBar& bar, float deltaTime);
};

}  // namespace simmer
