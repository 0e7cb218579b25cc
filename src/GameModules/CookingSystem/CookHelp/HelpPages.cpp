/*
 * Builds all help pages up front as hidden siblings on one card, then turns them by switching
 * which one is active. Next and Back both go through MoveTo, which clamps the index and lets
 * ShowCurrent bring pages, dots and buttons into line with it. Hiding the popup runs ResetPages,
 * which leaves no page visible, so ShowCurrent must be called before the popup is shown again.
 */
#include "GameModules/CookingSystem/CookHelp/HelpPages.h"

#include <algorithm>

#include "GameModules/CookingSystem/CookHelp/HelpIndicatorUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{900.0f, 1120.0f};
constexpr float PictureSize = 300.0f;
}  // namespace

HelpPages::HelpPages(std::string name, const std::vector<HelpPage>& content) : PopupUI(std::move(name), CardSize) {
    Image& card = Card();
    for (std::size_t i = 0; i < content.size(); ++i) {
        const HelpPage& page = content[i];
        UIElement& holder = card.AddChild<UIElement>("Page" + std::to_string(i + 1));
        holder.Stretch(50.0f, 60.0f, 50.0f, 300.0f);
        Image& halo = holder.AddChild<Image>("Halo", UITheme::CreamDeep);
        // Half of the halo's side, (300 + 60) / 2 = 180, makes it a circle. The picture's inset of
        // 30 on each side then leaves it exactly PictureSize.
        halo.style.cornerRadius = (PictureSize + 60.0f) * 0.5f;
        halo.Place({0.5f, 0.0f}, {PictureSize + 60.0f, PictureSize + 60.0f}, {0.0f, 10.0f});
        Image& picture = halo.AddChild<Image>("Picture");
        picture.emoji = page.picture;
        picture.Stretch(30.0f, 30.0f, 30.0f, 30.0f);
        ScreenWidgets::AddTitle(holder, "Title", page.title, 72.0f)
            .Place({0.5f, 0.0f}, {760.0f, 100.0f}, {0.0f, PictureSize + 100.0f});
        Label& text = ScreenWidgets::AddBody(holder, "Text", page.text, UITheme::BodySize, UITheme::Cocoa);
        // The title starts at 400 and is 100 high, so the text at 510 leaves a gap of 10 below it.
        text.Place({0.5f, 0.0f}, {760.0f, 230.0f}, {0.0f, PictureSize + 210.0f});
        text.SetBestFit(true, UITheme::SmallSize);
        pages.push_back(&holder);
    }

    auto& dots = card.AddChild<HorizontalLayoutGroup>("Indicators");
    dots.spacing = 18.0f;
    dots.childAlignment = {0.5f, 0.5f};
    dots.Place({0.5f, 1.0f}, {600.0f, 50.0f}, {0.0f, -230.0f});
    // One dot per content entry, in page order. ShowCurrent uses the same index for pages and
    // indicators, so the two lists must keep equal lengths.
    for (std::size_t i = 0; i < content.size(); ++i) {
        indicators.push_back(&dots.AddChild<HelpIndicatorUI>("Indicator" + std::to_string(i + 1)));
    }

    backButton = &ScreenWidgets::AddButton(card, "HelpBack", BackText, ButtonLook::Secondary, {0.5f, 1.0f},
                                           {360.0f, 140.0f}, {-200.0f, -50.0f});
    nextButton = &ScreenWidgets::AddButton(card, "HelpNext", NextText, ButtonLook::Primary, {0.5f, 1.0f},
                                           {360.0f, 140.0f}, {200.0f, -50.0f});
    // Sits on the same spot as the next button; ShowCurrent activates exactly one of the two.
    lastPageButton = &ScreenWidgets::AddButton(card, "HelpDone", LastPageText, ButtonLook::Primary, {0.5f, 1.0f},
                                               {360.0f, 140.0f}, {200.0f, -50.0f});
    _links += nextButton->onClick.Subscribe([this] { Next(); });
    _links += backButton->onClick.Subscribe([this] { Back(); });
    _links += lastPageButton->onClick.Subscribe([this] { Hide(); });
    // Tied to the hide event and not to the last page's button, so closing the popup another way
    // also rewinds it.
    _links += OnHide.Subscribe([this] { ResetPages(); });
    ResetPages();
}

// Leaves the three buttons as they are; ShowCurrent sets them for the page it shows.
void HelpPages::ResetPages() {
    _current = 0;
    for (HelpIndicatorUI* indicator : indicators) {
        indicator->SetActiveState(false);
    }
    for (UIElement* page : pages) {
        page->SetActive(false);
    }
}

void HelpPages::ShowCurrent() {
    for (int i = 0; i < PageCount(); ++i) {
        pages[static_cast<std::size_t>(i)]->SetActive(i == _current);
        indicators[static_cast<std::size_t>(i)]->SetActiveState(i == _current);
    }
    // With a single page, index 0 is already the last, so back and next are both hidden and the
    // closing button shows. Without pages the comparison is 0 >= -1, which gives the same buttons.
    const bool last = _current >= PageCount() - 1;
    backButton->SetActive(_current > 0);
    nextButton->SetActive(!last);
    lastPageButton->SetActive(last);
}

void HelpPages::Next() {
    MoveTo(_current + 1);
}

void HelpPages::Back() {
    MoveTo(_current - 1);
}

void HelpPages::MoveTo(int index) {
    // Without pages the upper bound below would be -1, under the lower bound 0, and std::clamp is
    // undefined for such a range.
    if (pages.empty()) {
        return;
    }
    // With four pages, Next on index 3 asks for 4 and stays on 3; Back on index 0 asks for -1 and
    // stays on 0.
    _current = std::clamp(index, 0, PageCount() - 1);
    ShowCurrent();
}

}  // namespace simmer
