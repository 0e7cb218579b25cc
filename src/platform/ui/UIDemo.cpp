/*
 * Builds a small demo screen from the UI widgets on its own canvas: two counters at the top
 * corners, a title card, and a bottom card whose column holds a meal label, a progress bar, a
 * sound row and a button. Widgets are placed once at build time. After that only the two event
 * handlers change anything, and they reach the widgets through one state element in the same
 * canvas tree. That element must exist before the widgets are stored in it and before the handlers
 * capture it.
 */
#include "platform/ui/UIDemo.h"

#include <fmt/format.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {

constexpr int MealsPerBar = 10;

// A rounded pill with an emoji and a number, as in the game's top bar.
void AddCounter(UIElement& parent, const std::string& name, const char* emoji, const std::string& value, Vec2 anchor,
                Vec2 offset) {
    // The pill is the parent of both icon and text, so placing the pill alone moves the whole
    // counter.
    auto& pill = parent.AddChild<Image>(name);
    pill.style = UITheme::CardStyle(44.0f);
    // Place uses the anchor as the pivot too, so offsets count from the matching corner. The coins
    // pill at {1, 0} therefore needs a negative x to move inwards.
    pill.Place(anchor, {250.0f, 88.0f}, offset);
    auto& icon = pill.AddChild<Image>("Icon");
    icon.emoji = emoji;
    icon.Place({0.0f, 0.5f}, {76.0f, 76.0f}, {10.0f, 0.0f});
    auto& text = pill.AddChild<Label>("Value", value, FontFace::Title, 46.0f, UITheme::Cocoa);
    // The icon ends at 10 + 76 = 86, so a left margin of 92 leaves a gap of 6. In the 250 wide
    // pill the text gets 250 - 92 - 20 = 138 units.
    text.Stretch(92.0f, 0.0f, 20.0f, 0.0f);
    text.SetWordWrap(false);
}

// The demo's state and subscriptions live in an invisible element of its canvas, so they go
// away together with the widgets they point at.
class DemoState final : public UIElement {
public:
    DemoState() : UIElement("DemoState") {}
    // Ends a counter pulse that is still running when the canvas tree is torn down.
    ~DemoState() override { pulse.Stop(); }
    int meals = 0;
    Label* counter = nullptr;
    ProgressBar* bar = nullptr;
    Label* soundLabel = nullptr;
    TweenHandle pulse;
    SubscriptionBag subscriptions;
};

}  // namespace

void BuildUIDemo(UIRoot& ui) {
    Canvas& canvas = ui.AddCanvas("DemoCanvas", 10);
    auto& safe = canvas.AddChild<SafeArea>();

    AddCounter(safe, "LivesCounter", "❤️", "5", {0.0f, 0.0f}, {36.0f, 36.0f});
    AddCounter(safe, "CoinsCounter", "🪙", "1,250", {1.0f, 0.0f}, {-36.0f, 36.0f});

    // Title card.
    auto& header = safe.AddChild<Image>("Header");
    header.style = UITheme::CardStyle();
    header.Place({0.5f, 0.0f}, {960.0f, 380.0f}, {0.0f, 160.0f});
    auto& pot = header.AddChild<Image>("Picture");
    pot.emoji = "🍲";
    // The header's children are stacked by hand from its top edge: picture 26 to 176, title 180 to
    // 290, tagline 290 to 350, inside a height of 380. Changing one height means moving those
    // below it.
    pot.Place({0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 26.0f});
    auto& title = header.AddChild<Label>("Title", "Simmer", FontFace::Title, 96.0f, UITheme::Cocoa);
    title.Place({0.5f, 0.0f}, {900.0f, 110.0f}, {0.0f, 180.0f});
    auto& tagline = header.AddChild<Label>("Tagline", "A cosy <color=#E25B4B>kitchen</color> puzzle 🍳", FontFace::Body,
                                           UITheme::BodySize, UITheme::CocoaSoft);
    tagline.Place({0.5f, 0.0f}, {900.0f, 60.0f}, {0.0f, 290.0f});

    // Controls card at the bottom, laid out as a column.
    auto& card = safe.AddChild<Image>("ControlsCard");
    card.style = UITheme::CardStyle();
    // Anchored to the bottom edge; y grows downwards, so -50 lifts the card off it.
    card.Place({0.5f, 1.0f}, {960.0f, 560.0f}, {0.0f, -50.0f});
    auto& column = card.AddChild<VerticalLayoutGroup>("Column");
    column.Stretch();
    column.padding = {56.0f, 44.0f, 56.0f, 44.0f};
    column.spacing = 30.0f;

    // Raw pointers are enough here: each element is a separate heap object owned by its parent, so
    // its address stays the same when more children are added.
    DemoState* state = &canvas.AddChild<DemoState>();
    auto& counter = column.AddChild<Label>("MealsLabel", "Meals cooked: <color=#3E8E41>0</color>", FontFace::Title,
                                           56.0f, UITheme::Cocoa);
    counter.SetSizeDelta({0.0f, 70.0f});
    counter.SetWordWrap(false);
    state->counter = &counter;

    auto& bar = column.AddChild<ProgressBar>("DemoProgress", 0.0f);
    bar.SetSizeDelta({0.0f, 64.0f});
    // Caption, label text and bar value must all start at zero to agree with the state's meal
    // count.
    bar.SetCaption(fmt::format("0 / {}", MealsPerBar));
    state->bar = &bar;

    auto& row = column.AddChild<HorizontalLayoutGroup>("SoundRow");
    row.SetSizeDelta({0.0f, 96.0f});
    row.spacing = 24.0f;
    row.expandCross = false;
    row.childAlignment = {0.0f, 0.5f};
    auto& soundIcon = row.AddChild<Image>("SoundIcon");
    soundIcon.emoji = "🔔";
    soundIcon.SetSizeDelta({80.0f, 80.0f});
    auto& soundLabel = row.AddChild<Label>("SoundLabel", "Sound on", FontFace::Body, 44.0f, UITheme::Cocoa);
    soundLabel.SetAlignment(TextAlign::Left);
    soundLabel.SetSizeDelta({540.0f, 80.0f});
    state->soundLabel = &soundLabel;
    // The starting value true has to match the label's first text, because the handler sets the
    // text only when the toggle reports a change.
    auto& toggle = row.AddChild<Toggle>("DemoToggle", true);
    toggle.SetIgnoreLayout(true);  // held at the row's right end, whatever the label's width
    // Place overwrites the size, so the toggle's current size is passed back in to keep it.
    toggle.Place({1.0f, 0.5f}, toggle.SizeDelta());

    auto& button = column.AddChild<Button>("DemoButton", "Cook a meal", ButtonLook::Primary);
    button.SetSizeDelta({0.0f, 150.0f});

    state->subscriptions += button.onClick.Subscribe([state] {
        ++state->meals;
        state->counter->SetText(fmt::format("Meals cooked: <color=#3E8E41>{}</color>", state->meals));
        // The bar starts over after each full round: 3 meals show 3 / 10, 10 meals leave remainder
        // 0 and are shown as a full 10 / 10, and 11 meals show 1 / 10. Without the full case the
        // tenth meal would empty the bar.
        const int inBar = state->meals % MealsPerBar;
        const bool full = inBar == 0;
        state->bar->SetValue(full ? 1.0f : static_cast<float>(inBar) / MealsPerBar, 0.3f);
        state->bar->SetCaption(fmt::format("{} / {}", full ? MealsPerBar : inBar, MealsPerBar));
        Label& label = *state->counter;
        // Must come before ScaleTo, which starts from the current scale. Setting a fixed 1.12 also
        // keeps quick repeated clicks from growing the label further.
        label.SetLocalScale(1.12f);
        UIAnimation::ScaleTo(label, state->pulse, {1.0f, 1.0f}, 0.3f, Ease::BackOut);
    });
    state->subscriptions += toggle.onValueChanged.Subscribe(
        [state](bool on) { state->soundLabel->SetText(on ? "Sound on" : "Sound off"); });
}

}  // namespace simmer
