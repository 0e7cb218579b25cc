/*
 * Builds a scrolling sheet whose whole history is one multi-line label, with a separate note for
 * the empty case. SetLines joins the lines, switches the note on or off and resets the scroll.
 */
#include "MobileTools/LevelsHistory/LevelsHistoryUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"

namespace simmer {

LevelsHistoryUI::LevelsHistoryUI() : PopupUI(ObjectName, {900.0f, 1300.0f}, true) {
    Stretch();
    AddHeading("History", "🏁", "Level history");

    Image& sheet = AddSheet("HistorySheet");
    _scroll = &sheet.AddChild<ScrollView>("HistoryRows");
    _scroll->Stretch(30.0f, 24.0f, 30.0f, 24.0f);
    _scroll->movement = ScrollMovement::Clamped;
    auto& column = _scroll->Content().AddChild<VerticalLayoutGroup>("HistoryColumn");
    // The column takes its width from the scroll content and its height from the label, so a
    // longer history makes it taller and gives the view something to scroll.
    column.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    column.SetPivot({0.5f, 0.0f});
    column.SetSizeDelta({0.0f, 0.0f});
    column.SetFitContent(true);
    _lines = &column.AddChild<Label>("HistoryLines", "", FontFace::BodyBold, UITheme::BodySize, UITheme::Cocoa);
    _lines->raycastTarget = false;
    _lines->SetAlignment(TextAlign::Left, TextVAlign::Top);
    _lines->SetLineSpacing(1.35f);
    _lines->SetFitHeight(true);
    _empty = &sheet.AddChild<Label>("HistoryEmpty", EmptyText, FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    _empty->raycastTarget = false;
    _empty->Place({0.5f, 0.0f}, {700.0f, 80.0f}, {0.0f, 60.0f});
    SetActive(false);
}

void LevelsHistoryUI::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // A break goes only between lines: two entries give one line break, and no entries give an
        // empty label with the note shown.
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    _lines->SetText(std::move(text));
    _empty->SetActive(lines.empty());
    _scroll->SetScrollOffset({0.0f, 0.0f});
}

}  // namespace simmer
