/*
 * Builds the pass page once, then keeps it in step with a bound BattlePassManager. The constructor
 * lays out the fixed widgets with the page hidden; Bind adds the tier rows, subscribes to the pass
 * and draws the first state. From then on the pass raises OnRefresh and Refresh copies its labels,
 * cells and bars into the widgets, while clicks go out as events and alter nothing here by
 * themselves. OnUpdate eases the ladder fills between refreshes and drives the scroller. The page
 * keeps raw pointers to the pass and its cells, so Unbind has to run before they are destroyed.
 */
#include "GameModules/BattlePass/BattlePassUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/PaginatedTiersScrollView.h"
#include "GameModules/BattlePass/XPBoosterToken.h"
#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {

constexpr Vec2 CardSize{980.0f, 1480.0f};
constexpr float FreeWidth = 300.0f;
constexpr float GoldWidth = 400.0f;
constexpr float CellHeight = 230.0f;
// Width of one reward half: two of them take 380 of the 400 units of a gold cell, and a free cell
// centres one in its 300.
constexpr float HalfWidth = 190.0f;
constexpr float TrackWidth = 26.0f;
constexpr float NodeSize = 104.0f;
constexpr Color GoldEdge = Color::Hex(0xC9962A);
constexpr Color GoldLocked = Color::Hex(0xEADFB8);
constexpr Color GoldLockedEdge = Color::Hex(0xCDBF94);
constexpr Color StripColor = Color::Hex(0xFBE3C0);
// White at 45% alpha, so a faded icon keeps its own colours and only turns translucent.
constexpr Color Dimmed{1.0f, 1.0f, 1.0f, 0.45f};

PanelStyle FreeStyle(bool unlocked) {
    PanelStyle style = UITheme::CardStyle(32.0f);
    if (!unlocked) {
        style.color = UITheme::Track;
        style.borderColor = UITheme::TrackEdge;
        style.shadow = false;
    }
    return style;
}

PanelStyle GoldStyle(bool unlocked) {
    PanelStyle style = unlocked ? UITheme::RaisedStyle(UITheme::Gold, GoldEdge, 32.0f)
                                : UITheme::RaisedStyle(GoldLocked, GoldLockedEdge, 32.0f);
    style.bottomEdge = 8.0f;
    if (!unlocked) {
        style.shadow = false;
    }
    return style;
}

// A corner radius of half the node's size, 52 of 104, turns the square image into a disc.
PanelStyle NodeStyle(Color face, Color edge) {
    PanelStyle style = UITheme::RaisedStyle(face, edge, NodeSize / 2.0f);
    style.bottomEdge = 6.0f;
    return style;
}

// Creates one reward half and leaves its holder unplaced. AddTier places the free one, and
// DrawCell places each visible half again on every refresh, since the position depends on how many
// halves show.
BattlePassUI::RewardView AddRewardView(UIElement& parent, const std::string& name) {
    BattlePassUI::RewardView view;
    view.holder = &parent.AddChild<UIElement>(name);
    view.icon = &view.holder->AddChild<Image>("Icon");
    view.icon->Place({0.5f, 0.0f}, {84.0f, 84.0f}, {0.0f, 12.0f});
    view.amount = &view.holder->AddChild<Label>("Amount", "", FontFace::Title, 42.0f, UITheme::Cocoa);
    view.amount->Place({0.5f, 0.0f}, {HalfWidth - 10.0f, 46.0f}, {0.0f, 98.0f});
    view.amount->SetBestFit(true, 32.0f);
    return view;
}

}  // namespace

// The popup base supplies the card that every widget below hangs from. Offsets are relative to
// that 980 by 1480 card, so moving one block means checking its neighbours by hand.
BattlePassUI::BattlePassUI() : PopupUI(std::string(ObjectName), CardSize, true) {
    Stretch();
    Image& card = Card();

    _seasonName = &card.AddChild<Label>("SeasonName", "", FontFace::Title, 76.0f, UITheme::Cocoa);
    _seasonName->Place({0.5f, 0.0f}, {600.0f, 96.0f}, {0.0f, 34.0f});
    _seasonTime = &card.AddChild<Label>("SeasonTime", "", FontFace::BodyBold, 40.0f, UITheme::CarrotEdge);
    _seasonTime->Place({0.5f, 0.0f}, {760.0f, 56.0f}, {0.0f, 130.0f});

    _levelBadge = &card.AddChild<Image>("LevelBadge");
    // The radius is half of the 200 unit badge, which makes it round.
    _levelBadge->style = UITheme::RaisedStyle(UITheme::Carrot, UITheme::CarrotEdge, 100.0f);
    _levelBadge->Place({0.0f, 0.0f}, {200.0f, 200.0f}, {44.0f, 206.0f});
    _levelLabel = &_levelBadge->AddChild<Label>("Level", "", FontFace::Title, 42.0f, Color::White());
    _levelLabel->Stretch(10.0f, 10.0f, 10.0f, 18.0f);
    _levelLabel->SetLineSpacing(0.9f);

    auto& star = card.AddChild<Image>("XpIcon");
    star.emoji = "⭐";
    star.Place({0.0f, 0.0f}, {84.0f, 84.0f}, {262.0f, 258.0f});
    _xpBar = &card.AddChild<ProgressBar>("XpBar");
    _xpBar->Place({0.0f, 0.0f}, {400.0f, 64.0f}, {320.0f, 268.0f});
    _xpBar->fillColor = UITheme::Basil;
    _xpLabel = &_xpBar->Caption();
    _xpLabel->SetFace(FontFace::BodyBold);
    _xpLabel->SetFontSize(38.0f);
    _xpLabel->color = UITheme::Cocoa;
    // The star is created before the bar and overlaps its left end, so it is moved last among the
    // siblings to draw over the bar.
    star.SetAsLastSibling();
    _nextReward = &card.AddChild<Label>("NextReward", "", FontFace::BodyBold, 36.0f, UITheme::CocoaSoft);
    _nextReward->Place({1.0f, 0.0f}, {210.0f, 120.0f}, {-34.0f, 240.0f});

    _boostStrip = &card.AddChild<Image>("Boost");
    _boostStrip->style = UITheme::RaisedStyle(StripColor, UITheme::TrackEdge, 36.0f);
    _boostStrip->style.bottomEdge = 6.0f;
    _boostStrip->Place({0.5f, 0.0f}, {900.0f, 118.0f}, {0.0f, 436.0f});
    auto& bolt = _boostStrip->AddChild<Image>("Icon");
    bolt.emoji = "⚡";
    bolt.Place({0.0f, 0.5f}, {78.0f, 78.0f}, {24.0f, -3.0f});
    _boostLabel = &_boostStrip->AddChild<Label>("BoostTime", "", FontFace::BodyBold, 38.0f, UITheme::Cocoa);
    _boostLabel->Place({0.0f, 0.5f}, {520.0f, 80.0f}, {116.0f, -3.0f});
    _boostLabel->SetAlignment(TextAlign::Left);
    _boostLabel->SetBestFit(true, 30.0f);
    _boostButton = &_boostStrip->AddChild<Button>("Buy", "", ButtonLook::Secondary);
    _boostButton->Place({1.0f, 0.5f}, {230.0f, 88.0f}, {-18.0f, -4.0f});
    _boostButton->Caption().SetFontSize(42.0f);
    // The handler captures this, and the subscription lives in _links, so it ends when the bag is
    // cleared or the page is destroyed.
    _links += _boostButton->onClick.Subscribe([this] { OnBoost.Raise(); });

    _newSeason = &card.AddChild<Button>("NewSeason", std::string(NewSeasonCaption), ButtonLook::Primary);
    // Takes nearly the same place as the boost strip. SetSeasonTexts shows at most one of the two,
    // so they don't cover each other.
    _newSeason->Place({0.5f, 0.0f}, {600.0f, 110.0f}, {0.0f, 440.0f});
    _links += _newSeason->onClick.Subscribe([this] { OnNewSeason.Raise(); });
    _newSeason->SetActive(false);

    _trackTitles = &card.AddChild<UIElement>("Tracks");
    _trackTitles->Place({0.5f, 0.0f}, {920.0f, 70.0f}, {0.0f, 578.0f});
    auto& freeTitle =
        _trackTitles->AddChild<Label>("Free", std::string(FreeTrackTitle), FontFace::Title, 48.0f, UITheme::CocoaSoft);
    freeTitle.Place({0.0f, 0.5f}, {FreeWidth, 70.0f}, {40.0f, 0.0f});
    auto& goldTitle =
        _trackTitles->AddChild<Label>("Gold", std::string(GoldTrackTitle), FontFace::Title, 48.0f, GoldEdge);
    goldTitle.Place({1.0f, 0.5f}, {GoldWidth, 70.0f}, {-40.0f, 0.0f});

    _scroll = &card.AddChild<ScrollView>("Tiers");
    _scroll->Stretch(30.0f, 656.0f, 30.0f, 36.0f);
    _scroll->movement = ScrollMovement::Clamped;
    _column = &_scroll->Content().AddChild<VerticalLayoutGroup>("Column");
    _column->spacing = RowSpacing;
    _column->padding = {0.0f, 10.0f, 0.0f, 10.0f};
    _column->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    _column->SetPivot({0.5f, 0.0f});
    _column->SetSizeDelta({0.0f, 0.0f});
    _column->SetFitContent(true);

    _offline =
        &card.AddChild<Label>("Offline", std::string(OfflineHint), FontFace::BodyBold, 42.0f, UITheme::CocoaSoft);
    // Lies inside the area of the tier list. Refresh shows either the list or this hint, never
    // both.
    _offline->Place({0.5f, 0.0f}, {760.0f, 200.0f}, {0.0f, 760.0f});
    auto& antenna = _offline->AddChild<Image>("Icon");
    antenna.emoji = "📡";
    antenna.Place({0.5f, 0.0f}, {180.0f, 180.0f}, {0.0f, -200.0f});
    _offline->SetActive(false);

    // Over the strip and the first tiers, like the shop's notice.
    _notEnough = &card.AddChild<NoticePanelUI>("NotEnough", Vec2{680.0f, 150.0f});
    _notEnough->Place({0.5f, 0.0f}, {680.0f, 150.0f}, {0.0f, 560.0f});
    _notEnough->Hide();
    SetActive(false);
}

void BattlePassUI::ShowNotEnough(CurrencyType currency) {
    _notEnough->Pop(std::string(NoticePanelUI::NotEnoughText(currency)));
}

// Defined here because the header only forward-declares PaginatedTiersScrollView, and unique_ptr
// needs the complete type to delete it.
BattlePassUI::~BattlePassUI() = default;

void BattlePassUI::Bind(BattlePassManager& pass) {
    // A second call while bound is ignored, even with another pass; otherwise every row and
    // subscription would be doubled.
    if (_pass != nullptr) {
        return;
    }
    _pass = &pass;
    const auto& free = pass.FreeRewardTiers();
    const auto& gold = pass.PaidRewardTiers();
    // Stops at the shorter track, so each row has both a free and a gold cell.
    for (std::size_t i = 0; i < free.size() && i < gold.size(); ++i) {
        AddTier(static_cast<int>(i), *free[i], *gold[i]);
    }
    // Must be sized before the first Refresh, which uses slots 2i and 2i + 1: tier 3 owns 6 for
    // free and 7 for gold.
    _claimPops.resize(2 * _tiers.size());
    // The scroll view scrolls over its content's own rect: it holds the whole column.
    const float count = static_cast<float>(_tiers.size());
    // There is one gap fewer than there are rows. With 21 tiers that is 21 * 250 + 20 * 16 = 5570
    // units, plus the padding.
    _scroll->Content().SetSizeDelta(
        {0.0f, _column->padding.top + _column->padding.bottom + count * RowHeight + (count - 1.0f) * RowSpacing});
    std::vector<UIElement*> rows;
    for (const TierView& tier : _tiers) {
        rows.push_back(tier.row);
    }
    // Created after all rows exist, because it takes over a finished list of them.
    _scroller = std::make_unique<PaginatedTiersScrollView>(*_scroll, std::move(rows));
    _links += pass.OnRefresh.Subscribe([this] { Refresh(); });
    _links += pass.OnScrollTo.Subscribe([this](int index) { ScrollToTier(index); });
    // This first draw leaves every fill at zero, as a refresh can only lower a fill. The loop
    // below then sets the real values, so the ladder opens already filled instead of growing from
    // empty, and the next OnUpdate sizes the images.
    Refresh();
    for (TierView& tier : _tiers) {
        tier.shownFill = pass.Bars()[static_cast<std::size_t>(&tier - _tiers.data())].fill;
    }
    ScrollToTier(pass.ScrollIndex());
}

void BattlePassUI::Unbind() {
    // Clears the whole bag: the pass's events, the claim buttons holding raw cell pointers, and
    // the constructor's boost and new-season handlers.
    _links.Clear();
    _scroller.reset();
    // With no pass, Refresh returns early and OnUpdate skips the fills, so the remaining rows keep
    // their last look.
    _pass = nullptr;
}

// Builds the widgets of one row and leaves colours, texts and visibility to DrawCell and Refresh.
// The returned reference lasts only until the next call, since push_back may move the vector's
// storage.
BattlePassUI::TierView& BattlePassUI::AddTier(int index, PassReward& free, GoldPassReward& gold) {
    TierView view;
    view.row = &_column->AddChild<UIElement>("Tier" + std::to_string(index));
    view.row->SetSizeDelta({0.0f, RowHeight});

    // The ladder runs from this tier's node down to the next one's, under both nodes.
    if (index + 1 < static_cast<int>(_pass->FreeRewardTiers().size())) {
        view.track = &view.row->AddChild<Image>("Track");
        view.track->style.color = UITheme::Track;
        view.track->style.cornerRadius = TrackWidth / 2.0f;
        // Starts at the middle of this row and is one row plus one gap long, 250 + 16 = 266 units,
        // which ends exactly at the middle of the next row.
        view.track->Place({0.5f, 0.0f}, {TrackWidth, RowHeight + RowSpacing}, {0.0f, RowHeight / 2.0f});
        view.fill = &view.track->AddChild<Image>("Fill");
        view.fill->style.color = UITheme::Basil;
        view.fill->style.cornerRadius = TrackWidth / 2.0f;
        view.fill->Place({0.5f, 0.0f}, {TrackWidth, 0.0f});
    }
    view.node = &view.row->AddChild<Image>("Node");
    view.node->Place({0.5f, 0.5f}, {NodeSize, NodeSize});
    view.number = &view.node->AddChild<Label>("Number", std::to_string(index), FontFace::Title, 50.0f, Color::White());
    view.number->Stretch(0.0f, 0.0f, 0.0f, 8.0f);

    view.free.frame = &view.row->AddChild<Image>(free.Name());
    view.free.frame->Place({0.0f, 0.5f}, {FreeWidth, CellHeight}, {10.0f, 0.0f});
    view.free.rewards[0] = AddRewardView(*view.free.frame, "Reward");
    view.free.rewards[0].holder->Place({0.5f, 0.0f}, {HalfWidth, CellHeight});

    view.gold.frame = &view.row->AddChild<Image>(gold.Name());
    view.gold.frame->Place({1.0f, 0.5f}, {GoldWidth, CellHeight}, {-20.0f, 0.0f});
    view.gold.rewards[0] = AddRewardView(*view.gold.frame, "Reward1");
    view.gold.rewards[1] = AddRewardView(*view.gold.frame, "Reward2");

    for (CellView* cell : {&view.free, &view.gold}) {
        cell->lock = &cell->frame->AddChild<Image>("Lock");
        cell->lock->emoji = std::string(LockIcon);
        // The lock and the claimed mark share this corner. DrawCell shows the lock only while
        // locked and the mark only once unlocked and claimed, so they never appear together.
        cell->lock->Place({1.0f, 0.0f}, {58.0f, 58.0f}, {-10.0f, 10.0f});
        cell->claimed = &cell->frame->AddChild<Image>("Claimed");
        cell->claimed->emoji = std::string(ClaimedIcon);
        cell->claimed->Place({1.0f, 0.0f}, {58.0f, 58.0f}, {-10.0f, 10.0f});
        cell->claim = &cell->frame->AddChild<Button>("Claim", std::string(ClaimCaption), ButtonLook::Primary);
        cell->claim->Place({0.5f, 1.0f}, {210.0f, 66.0f}, {0.0f, -12.0f});
        cell->claim->Caption().SetFontSize(38.0f);
        // Starting hidden matters beyond looks: DrawCell reads this state to detect a fresh claim,
        // so rewards claimed earlier don't spring in on the first draw.
        cell->claim->SetActive(false);
    }
    // The handlers capture the cells' addresses and not the local view or an entry of _tiers, as
    // both would dangle once this function returns or the vector grows.
    PassReward* freeCell = &free;
    GoldPassReward* goldCell = &gold;
    _links += view.free.claim->onClick.Subscribe([freeCell] { freeCell->OnClaim.Raise(*freeCell); });
    _links += view.gold.claim->onClick.Subscribe([goldCell] { goldCell->OnClaim.Raise(*goldCell); });
    _tiers.push_back(view);
    return _tiers.back();
}

// Draws one cell in one of three states: locked shows the lock, unlocked shows the claim button,
// claimed shows the mark. An entry of halves may be null, as the second one is for a free cell.
void BattlePassUI::DrawCell(CellView& view, const PassReward* halves[2], bool unlocked, bool claimed,
                            TweenHandle& pop) const {
    // Counted before placing anything, because the first half's position depends on whether the
    // second one shows.
    int shown = 0;
    for (int h = 0; h < 2; ++h) {
        shown += halves[h] != nullptr && !halves[h]->skipReward ? 1 : 0;
    }
    int slot = 0;
    for (int h = 0; h < 2; ++h) {
        RewardView& reward = view.rewards[h];
        // A free cell never built its second half.
        if (reward.holder == nullptr) {
            continue;
        }
        const bool visible = halves[h] != nullptr && !halves[h]->skipReward;
        reward.holder->SetActive(visible);
        if (!visible) {
            continue;
        }
        reward.icon->emoji = halves[h]->icon;
        reward.amount->SetText(halves[h]->amountText);
        // Two halves side by side; a lone one in the middle.
        const float x = shown == 2 ? (slot == 0 ? -HalfWidth / 2.0f + 4.0f : HalfWidth / 2.0f - 4.0f) : 0.0f;
        reward.holder->Place({0.5f, 0.0f}, {HalfWidth, CellHeight}, {x, 0.0f});
        ++slot;
        // Claimed rewards and locked ones sit back; the one waiting for its claim stands out.
        const bool faded = !unlocked || claimed;
        reward.icon->style.color = faded ? Dimmed : Color::White();
        reward.amount->color = faded ? UITheme::CocoaSoft : UITheme::Cocoa;
    }
    view.lock->SetActive(!unlocked);
    // The button still holds the state of the previous draw, so being active here means the cell
    // was claimable until now. This has to be read before the last line of the function updates
    // the button.
    const bool justClaimed = unlocked && claimed && view.claim->IsActiveSelf();
    view.claimed->SetActive(unlocked && claimed);
    if (justClaimed) {
        view.claimed->SetLocalScale(0.2f);
        UIAnimation::ScaleTo(*view.claimed, pop, {1.0f, 1.0f}, 0.35f, Ease::BackOut);
    }
    view.claim->SetActive(unlocked && !claimed);
}

// Moves the shown fill toward the bar's. A zero deltaTime, as Refresh passes, lets it drop at once
// but never rise, so gains are left to OnUpdate to animate while a reset ladder empties
// immediately.
void BattlePassUI::DrawTier(TierView& view, const PassTierProgressBar& bar, float deltaTime) {
    const float target = bar.fill;
    if (deltaTime <= 0.0f) {
        view.shownFill = std::min(view.shownFill, target);
    } else {
        // About a second to settle, as the bar eases toward a new value.
        view.shownFill += (target - view.shownFill) * std::min(1.0f, deltaTime * 4.0f);
        // Easing alone only creeps closer. Snapping ends it, so the comparison below turns false
        // and the resizing stops.
        if (std::abs(target - view.shownFill) < 0.002f) {
            view.shownFill = target;
        }
    }
    // Resizing lays the page out again: only when the fill moved.
    if (view.fill != nullptr && view.shownFill != view.drawnFill) {
        view.drawnFill = view.shownFill;
        view.fill->SetActive(view.shownFill > 0.001f);
        view.fill->SetSize({TrackWidth, (RowHeight + RowSpacing) * view.shownFill});
    }
}

void BattlePassUI::Refresh() {
    if (_pass == nullptr) {
        return;
    }
    BattlePassManager& pass = *_pass;
    _levelLabel->SetText(pass.LevelLabel());
    _xpLabel->SetText(pass.XpLabel());
    _nextReward->SetText(pass.NextRewardLabel());
    // The last level shows a full bar and skips the division by Need. The casts keep the fraction,
    // as 50 of 100 would be 0 in integers, and the clamp holds XP beyond the need at full.
    _xpBar->SetValue(pass.IsLastLevel()
                         ? 1.0f
                         : std::clamp(static_cast<float>(pass.Xp()) / static_cast<float>(pass.Need()), 0.0f, 1.0f),
                     0.4f);

    const auto& free = pass.FreeRewardTiers();
    const auto& gold = pass.PaidRewardTiers();
    // Rows, both tracks, bars and pops are matched by index alone, so the pass has to keep its
    // tier count and order while bound.
    for (std::size_t i = 0; i < _tiers.size(); ++i) {
        TierView& view = _tiers[i];
        const PassReward* freeHalves[2] = {free[i].get(), nullptr};
        DrawCell(view.free, freeHalves, free[i]->IsUnlock, free[i]->claimed, _claimPops[2 * i]);
        view.free.frame->style = FreeStyle(free[i]->IsUnlock);
        // Both gold halves share one unlocked flag, one claimed flag and one claim button, so they
        // are claimed together.
        const PassReward* goldHalves[2] = {&gold[i]->reward_1, &gold[i]->reward_2};
        DrawCell(view.gold, goldHalves, gold[i]->IsUnlock, gold[i]->claimed, _claimPops[2 * i + 1]);
        view.gold.frame->style = GoldStyle(gold[i]->IsUnlock);

        const PassTierProgressBar& bar = pass.Bars()[i];
        const int level = pass.Level();
        const int tier = static_cast<int>(i);
        // At level 5, tier 5 is the highlighted node, tiers 0 to 4 look reached and tier 6 onward
        // looks disabled.
        if (tier == level) {
            view.node->style = NodeStyle(UITheme::Carrot, UITheme::CarrotEdge);
        } else if (tier < level) {
            view.node->style = NodeStyle(UITheme::Basil, UITheme::BasilEdge);
        } else {
            view.node->style = NodeStyle(UITheme::Disabled, UITheme::DisabledEdge);
        }
        if (view.track != nullptr) {
            view.track->style.color = bar.lockedOverlay ? UITheme::Track : UITheme::TrackEdge;
        }
        DrawTier(view, bar, 0.0f);
    }
    const bool shown = pass.IsPassShown();
    _scroll->SetActive(shown);
    _trackTitles->SetActive(shown);
    _offline->SetActive(!shown);
}

// Stores the offer's text without touching the label; SetSeasonTexts puts it there on its next
// call, unless a running boost has its own text.
void BattlePassUI::SetBoostOffer(const XPBoosterToken* token) {
    _boostButton->SetActive(token != nullptr);
    if (token == nullptr) {
        _boostOffer.clear();
        return;
    }
    // Leaves out a zero part: 1 hour gives "1h", 30 minutes give "30m", and both give "1h 30m".
    const std::string length =
        token->boostMinutes == 0 ? std::to_string(token->boostHours) + "h"
        : token->boostHours == 0 ? std::to_string(token->boostMinutes) + "m"
                                 : std::to_string(token->boostHours) + "h " + std::to_string(token->boostMinutes) + "m";
    // fmt::runtime moves the check of the format string to run time, so a placeholder without a
    // matching argument throws here instead of failing the build.
    _boostOffer = fmt::format(fmt::runtime(BoostOfferFormat), token->xpMultiplier, length);
    _boostButton->SetCaption(token->tokenCost.icon + " " + std::to_string(token->tokenCost.amount));
}

void BattlePassUI::SetSeasonTexts(const std::string& name, const std::string& time, const std::string& boost,
                                  bool seasonEnded, bool boosted) {
    // These texts arrive every frame but change rarely, so each label is written only when its
    // text differs.
    if (_seasonName->Text() != name) {
        _seasonName->SetText(name);
    }
    if (_seasonTime->Text() != time) {
        _seasonTime->SetText(time);
    }
    // A running boost's text wins over the offer. With no offer either, the strip's label is
    // empty.
    const std::string& strip = boosted && !boost.empty() ? boost : _boostOffer;
    if (_boostLabel->Text() != strip) {
        _boostLabel->SetText(strip);
    }
    // Offline the tiers and the boost offer step aside for the hint.
    const bool shown = _pass == nullptr || _pass->IsPassShown();
    _boostStrip->SetActive(!seasonEnded && shown);
    _newSeason->SetActive(seasonEnded && shown);
}

void BattlePassUI::ScrollToTier(int index) {
    // Requests made before Bind or after Unbind are dropped, not remembered; Bind scrolls to the
    // pass's current index itself.
    if (_scroller != nullptr) {
        _scroller->ScrollTo(index);
    }
}

void BattlePassUI::OnUpdate(float deltaTime) {
    PopupUI::OnUpdate(deltaTime);
    // Reads the bars afresh each frame, so a fill heads for the newest value even if it changes
    // halfway through the easing.
    if (_pass != nullptr) {
        for (std::size_t i = 0; i < _tiers.size(); ++i) {
            DrawTier(_tiers[i], _pass->Bars()[i], deltaTime);
        }
    }
    if (_scroller != nullptr) {
        _scroller->Update(deltaTime);
    }
}

}  // namespace simmer
