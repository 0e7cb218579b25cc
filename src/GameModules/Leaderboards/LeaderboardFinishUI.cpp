/*
 * Lays out the result card once and refills it for each finished league that SetRecord receives.
 * The panel starts hidden and only reports the collect click; hiding it and paying the coins are
 * left to the subscribers of OnCollect.
 */
#include "GameModules/Leaderboards/LeaderboardFinishUI.h"

#include <fmt/format.h>

#include "GameModules/Leaderboards/Leaderboard.h"
#include "GameModules/Leaderboards/LeaderboardUI.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{900.0f, 1160.0f};
}  // namespace

// The widgets are kept as pointers because SetRecord writes into them later; texts, league icon
// and medal stay blank until then.
LeaderboardFinishUI::LeaderboardFinishUI() : PopupUI(std::string(ObjectName), CardSize, false) {
    Stretch();
    Image& card = Card();
    _title = &card.AddChild<Label>("Title", "", FontFace::Title, 72.0f);
    _title->Place({0.5f, 0.0f}, {780.0f, 200.0f}, {0.0f, 50.0f});
    _title->SetBestFit(true, 44.0f);
    _leagueIcon = &card.AddChild<Image>("LeagueIcon");
    _leagueIcon->Place({0.5f, 0.0f}, {240.0f, 240.0f}, {-110.0f, 290.0f});
    _medal = &card.AddChild<Image>("Medal");
    _medal->Place({0.5f, 0.0f}, {200.0f, 200.0f}, {140.0f, 330.0f});
    _placed = &card.AddChild<Label>("Placed", "", FontFace::BodyBold, 56.0f);
    _placed->Place({0.5f, 0.0f}, {780.0f, 90.0f}, {0.0f, 590.0f});
    // PlacedPrefix carries a color tag, which would show as plain text without rich text.
    _placed->SetRichText(true);
    auto& coin = card.AddChild<Image>("CoinIcon");
    coin.emoji = std::string(CoinIcon);
    coin.Place({0.5f, 0.0f}, {80.0f, 80.0f}, {-80.0f, 720.0f});
    _coins = &card.AddChild<Label>("Coins", "", FontFace::Title, 64.0f, UITheme::CarrotEdge);
    _coins->Place({0.5f, 0.0f}, {200.0f, 80.0f}, {50.0f, 720.0f});
    _coins->SetAlignment(TextAlign::Left);
    _collect = &card.AddChild<Button>("Collect", std::string(CollectCaption), ButtonLook::Primary);
    _collect->Place({0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -60.0f});
    _links += _collect->onClick.Subscribe([this] { OnCollect.Raise(); });
    SetActive(false);
}

// Overwrites every variable part of the card, so nothing of the previous record remains.
// LeagueTitleFormat takes the league number first, then the name.
void LeaderboardFinishUI::SetRecord(const LeadearboardAchievements& record) {
    _title->SetText(fmt::format(fmt::runtime(Leaderboard::LeagueTitleFormat), record.leagueNumber, record.leagueName));
    _leagueIcon->emoji = record.leagueIcon;
    const int medal = static_cast<int>(record.place);
    // The place comes from a saved record, so its value is checked against 0 to 2 before it
    // indexes Medals; anything else hides the medal.
    const bool hasMedal = record.place != LeadearBoardPlace::None && medal >= 0 && medal < 3;
    _medal->SetActive(hasMedal);
    _medal->emoji = hasMedal ? std::string(LeaderboardUI::Medals[medal]) : std::string();
    _placed->SetText(std::string(Leaderboard::PlacedPrefix) + std::to_string(record.placeNumber));
    _coins->SetText(std::to_string(record.coinReward));
}

}  // namespace simmer
