/*
 * Builds the whole popup once, hidden, in the constructor; afterwards SetView only rewrites
 * widgets that already exist. LeaderboardSO::BoardSize row widgets are made up front and switched
 * on or off per view, so a refresh creates no elements. Places, scores and goal state arrive ready
 * in the view, and the collect button does nothing but raise OnCollect.
 */
#include "GameModules/Leaderboards/LeaderboardUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{980.0f, 1480.0f};
constexpr float RowHeight = 92.0f;
constexpr Color Wood = Color::Hex(0xC8925A);
constexpr Color WoodEdge = Color::Hex(0x9C6B3C);
// Light enough to read on the wooden goal block.
constexpr Color ReachedGreen = Color::Hex(0xA8F0A0);

// The gold look marks the player's row, the wooden one all others. AddRow lifts a row's children
// by 3, half of the bottom edge set here, so change the two together.
PanelStyle RowStyle(bool highlighted) {
    PanelStyle style = highlighted ? UITheme::RaisedStyle(UITheme::Gold, UITheme::CarrotEdge, 26.0f)
                                   : UITheme::RaisedStyle(Wood, WoodEdge, 26.0f);
    style.bottomEdge = 6.0f;
    return style;
}
}  // namespace

LeaderboardUI::LeaderboardUI() : PopupUI(std::string(ObjectName), CardSize, true) {
    Stretch();
    Image& card = Card();
    _leagueIcon = &card.AddChild<Image>("LeagueIcon");
    _leagueIcon->Place({0.0f, 0.0f}, {150.0f, 150.0f}, {60.0f, 60.0f});
    _title = &card.AddChild<Label>("Title", "", FontFace::Title, 64.0f);
    _title->Place({0.5f, 0.0f}, {600.0f, 190.0f}, {40.0f, 40.0f});
    _title->SetBestFit(true, 40.0f);
    _timeLeft = &card.AddChild<Label>("TimeLeft", "", FontFace::BodyBold, 42.0f, UITheme::CarrotEdge);
    _timeLeft->Place({0.5f, 0.0f}, {600.0f, 64.0f}, {0.0f, 240.0f});

    _scroll = &card.AddChild<ScrollView>("Rows");
    // The insets leave 1480 - 330 - 430 = 720 of the card's height, exactly seven rows: 7 * 92 + 6
    // * 10 spacing + 8 + 8 padding. The lower 430 clears the goal block, which takes 370 + 36.
    _scroll->Stretch(40.0f, 330.0f, 40.0f, 430.0f);
    _scroll->movement = ScrollMovement::Clamped;
    _column = &_scroll->Content().AddChild<VerticalLayoutGroup>("Column");
    _column->spacing = 10.0f;
    _column->padding = {6.0f, 8.0f, 6.0f, 8.0f};
    _column->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    _column->SetPivot({0.5f, 0.0f});
    _column->SetSizeDelta({0.0f, 0.0f});
    // The column is created with zero height and takes its height from its rows.
    _column->SetFitContent(true);
    for (int i = 0; i < LeaderboardSO::BoardSize; ++i) {
        AddRow();
    }

    _goal = &card.AddChild<Image>("Goal");
    _goal->style = UITheme::RaisedStyle(Wood, WoodEdge, 34.0f);
    _goal->Place({0.5f, 1.0f}, {900.0f, 370.0f}, {0.0f, -36.0f});
    _goalLabel = &_goal->AddChild<Label>("GoalLabel", "", FontFace::BodyBold, 44.0f, Color::White());
    _goalLabel->Place({0.5f, 0.0f}, {820.0f, 60.0f}, {0.0f, 24.0f});
    _goalText = &_goal->AddChild<Label>("GoalText", "", FontFace::Title, 56.0f, Color::White());
    _goalText->Place({0.5f, 0.0f}, {820.0f, 80.0f}, {0.0f, 92.0f});
    auto& coin = _goal->AddChild<Image>("CoinIcon");
    coin.emoji = std::string(CoinIcon);
    coin.Place({0.5f, 0.0f}, {64.0f, 64.0f}, {-70.0f, 184.0f});
    _goalCoins = &_goal->AddChild<Label>("GoalCoins", "", FontFace::BodyBold, 48.0f, Color::White());
    _goalCoins->Place({0.5f, 0.0f}, {160.0f, 64.0f}, {40.0f, 184.0f});
    _goalCoins->SetAlignment(TextAlign::Left);
    // This notice and the collect button overlap at the bottom of the goal block; SetView shows
    // exactly one of them.
    _notAvailable =
        &_goal->AddChild<Label>("NotAvailable", std::string(NotAvailableText), FontFace::Body, 36.0f, Color::White());
    _notAvailable->Place({0.5f, 1.0f}, {820.0f, 70.0f}, {0.0f, -30.0f});
    _collect = &_goal->AddChild<Button>("Collect", std::string(CollectCaption), ButtonLook::Primary);
    _collect->Place({0.5f, 1.0f}, {360.0f, 100.0f}, {0.0f, -20.0f});
    _links += _collect->onClick.Subscribe([this] { OnCollect.Raise(); });
    _collect->SetActive(false);
    SetActive(false);
}

// Appends one hollow row for SetView to fill; names count from 1, so index 0 becomes "Row1". RowUI
// holds plain pointers to elements the column owns, so copying it into _rows is cheap. The
// returned reference may dangle after the next AddRow, because _rows can reallocate.
LeaderboardUI::RowUI& LeaderboardUI::AddRow() {
    const int index = static_cast<int>(_rows.size());
    RowUI row;
    row.frame = &_column->AddChild<Image>("Row" + std::to_string(index + 1));
    row.frame->SetSizeDelta({0.0f, RowHeight});
    row.frame->style = RowStyle(false);
    row.position = &row.frame->AddChild<Label>("Position", "", FontFace::Title, 44.0f, Color::White());
    row.position->Place({0.0f, 0.5f}, {80.0f, 80.0f}, {20.0f, -3.0f});
    row.medal = &row.frame->AddChild<Image>("Medal");
    row.medal->Place({0.0f, 0.5f}, {76.0f, 76.0f}, {104.0f, -3.0f});
    row.name = &row.frame->AddChild<Label>("Name", "", FontFace::BodyBold, 42.0f, Color::White());
    row.name->Place({0.0f, 0.5f}, {460.0f, 80.0f}, {200.0f, -3.0f});
    row.name->SetAlignment(TextAlign::Left);
    row.name->SetBestFit(true, 32.0f);
    row.score = &row.frame->AddChild<Label>("Score", "", FontFace::Title, 46.0f, Color::White());
    row.score->Place({1.0f, 0.5f}, {200.0f, 80.0f}, {-30.0f, -3.0f});
    row.score->SetAlignment(TextAlign::Right);
    _rows.push_back(row);
    return _rows.back();
}

// Fills row widgets in view order: with seven widgets and five entries, five are written, two are
// hidden and _visibleRows ends at 5. Entries beyond the widgets are dropped. A hidden row keeps
// its old text and isPlayer flag, so read only the first VisibleRows() of Rows().
void LeaderboardUI::SetView(const LeaderboardView& view) {
    _title->SetText(view.leagueTitle);
    _leagueIcon->emoji = view.leagueIcon;
    _timeLeft->SetText(std::string(TimeIcon) + view.timeLeft);

    _visibleRows = 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        RowUI& row = _rows[i];
        const bool shown = i < view.rows.size();
        row.frame->SetActive(shown);
        if (!shown) {
            continue;
        }
        ++_visibleRows;
        const LeaderboardView::Row& entry = view.rows[i];
        row.isPlayer = entry.isPlayer;
        // Style and text colours are set on every pass, since the player may have moved to another
        // row since the last view.
        row.frame->style = RowStyle(entry.isPlayer);
        const Color text = entry.isPlayer ? UITheme::Cocoa : Color::White();
        row.position->SetText(std::to_string(entry.position));
        row.name->SetText(entry.name);
        row.score->SetText(std::to_string(entry.score));
        row.position->color = text;
        row.name->color = text;
        row.score->color = text;
        // The top three places always carry their medal, whoever holds them.
        const bool medal = i < std::size(Medals);
        row.medal->SetActive(medal);
        // The check guards the array: index 3 has no medal to read.
        row.medal->emoji = medal ? std::string(Medals[i]) : std::string();
    }

    _goal->SetActive(view.goalVisible);
    _goalLabel->SetText(view.goalLabel);
    _goalLabel->color = view.goalReached ? ReachedGreen : Color::White();
    _goalText->SetText(view.goalText);
    _goalCoins->SetText(std::to_string(view.goalCoins));
    _notAvailable->SetActive(!view.goalReached);
    _collect->SetActive(view.goalReached);
}

}  // namespace simmer
