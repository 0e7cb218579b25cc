/*
 * Lays out the calendar popup and turns the login counters into cell states. The constructor
 * places the day cells in rows of three and forwards their taps as 0-based indexes. SetState
 * redraws from scratch: it resets every cell first, because a later reset would wipe the states
 * set after it.
 */
#include "GameModules/DailyLogins/DailyLoginUI.h"

#include <algorithm>

#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "platform/ui/Label.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{980.0f, 1480.0f};
// A row of three is 3 * 280 + 2 * 30 = 900 wide, inside the 980 card.
constexpr Vec2 SmallCell{280.0f, 360.0f};
constexpr Vec2 BigCell{600.0f, 360.0f};
constexpr float Gap = 30.0f;
constexpr float GridTop = 300.0f;
}  // namespace

DailyLoginUI::DailyLoginUI() : PopupUI(std::string(ObjectName), CardSize, true) {
    Stretch();
    Image& card = Card();
    auto& title = card.AddChild<Label>("Title", std::string(TitleText), FontFace::Title, 84.0f);
    title.Place({0.5f, 0.0f}, {820.0f, 110.0f}, {0.0f, 60.0f});
    _week = &card.AddChild<Label>("Week", std::string(WeekText), FontFace::BodyBold, 44.0f, Color::Hex(0xC97A22));
    _week->Place({0.5f, 0.0f}, {600.0f, 64.0f}, {0.0f, 175.0f});

    for (int i = 0; i < CellCount; ++i) {
        const bool last = i == CellCount - 1;
        const Vec2 size = last ? BigCell : SmallCell;
        auto& cell = card.AddChild<DailyLoginDayUI>("DailyLoginDay" + std::to_string(i + 1), size);
        const int row = i / 3;
        const int column = i % 3;
        // Columns sit at -310, 0 and 310 from the centre, while the wide last cell is centred. A
        // seventh cell falls in row 2, at y = 300 + 2 * 390 = 1080.
        const float x = last ? 0.0f : (static_cast<float>(column) - 1.0f) * (SmallCell.x + Gap);
        const float y = GridTop + static_cast<float>(row) * (SmallCell.y + Gap);
        cell.Place({0.5f, 0.0f}, size, {x, y});
        cell.dayNumber = i + 1;
        _cellLinks += cell.OnCollect.Subscribe([this](int day) { OnCollect.Raise(day - 1); });
        _cells.push_back(&cell);
    }
    SetActive(false);
}

void DailyLoginUI::SetState(int logins, int collected, int week) {
    _week->SetText(std::string(WeekText) + std::to_string(week));
    const int count = static_cast<int>(_cells.size());
    for (DailyLoginDayUI* cell : _cells) {
        cell->ResetState();
    }
    // With 4 logins and 2 collected, days 1 to 4 lose the overlay, days 1 and 2 get the mark, day
    // 3 becomes collectable and day 4 waits its turn.
    for (int i = 0; i < std::min(logins, count); ++i) {
        _cells[static_cast<std::size_t>(i)]->Unlock();
    }
    for (int i = 0; i < std::min(collected, count); ++i) {
        _cells[static_cast<std::size_t>(i)]->MarkCollected();
    }
    if (collected < logins && collected < count) {
        _cells[static_cast<std::size_t>(collected)]->SetCollectable(true);
    }
    // With forfeited days `collected` can run ahead of `logins`; the hint then waits for them to meet.
    if (collected == logins && logins < count && week > 0) {
        // The login count doubles as the index of the next locked cell: with 3 logins, all
        // collected, the hint goes on day 4.
        _cells[static_cast<std::size_t>(logins)]->ShowTomorrowHint();
    }
}

}  // namespace simmer
