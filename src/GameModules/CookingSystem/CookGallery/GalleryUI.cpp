/*
 * Builds the gallery popup once and then refills its grid from whatever entries it is handed.
 * SpawnItems takes cards from a pool, wires their taps to the popup's own OnClick and counts the
 * summary in the same pass. Each time the popup is shown, PlayAnimations pulses the elements in
 * scaleAnimations, which the constructor starts off with the title.
 */
#include "GameModules/CookingSystem/CookGallery/GalleryUI.h"

#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"
#include "utilities/Easing.h"

namespace simmer {

GalleryUI::GalleryUI() : PopupUI(std::string(ObjectName), {1020.0f, 1640.0f}) {
    Image& card = Card();
    Label& title = ScreenWidgets::AddTitle(card, "Title", std::string(TitleText), UITheme::TitleSize);
    title.Place({0.5f, 0.0f}, {700.0f, 110.0f}, {0.0f, 26.0f});
    summary = &ScreenWidgets::AddBody(card, "Summary", std::string(), UITheme::BodySize, UITheme::CocoaSoft);
    summary->Place({0.5f, 0.0f}, {900.0f, 60.0f}, {0.0f, 140.0f});
    scaleAnimations.push_back(&title);

    Image& shelf = card.AddChild<Image>("Shelf", Color::Hex(0xF6ECDD));
    shelf.style.cornerRadius = 30.0f;
    shelf.Stretch(24.0f, 220.0f, 24.0f, 30.0f);
    scroll = &shelf.AddChild<ScrollView>("Cards");
    scroll->Stretch(6.0f, 10.0f, 6.0f, 10.0f);
    scroll->movement = ScrollMovement::Clamped;
    container = &scroll->Content().AddChild<GridLayoutGroup>("Container");
    container->cellSize = RecipeUI::CardSize;
    container->cellSpacing = {22.0f, 26.0f};
    container->padding = {10.0f, 16.0f, 10.0f, 16.0f};
    container->childAlignment = {0.5f, 0.0f};
    // The grid spans the content's full width and hangs from its top edge. Both vertical anchors
    // are 0 and the size delta is 0, so its height has to come from fitting the content.
    container->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    container->SetPivot({0.5f, 0.0f});
    container->SetSizeDelta({0.0f, 0.0f});
    container->SetFitContent(true);
    // Runs when the pool needs a new card. The name given here is a placeholder, as SpawnItems
    // renames every card it takes.
    _pool = std::make_unique<UIItemPool<RecipeUI>>([](UIElement& parent) -> RecipeUI& {
        return parent.AddChild<RecipeUI>("GalleryCard", RecipeUI::Layout::Card);
    });
    _subscriptions += OnShow.Subscribe([this] { PlayAnimations(); });
}

// Stops the pulses that may still be running, so they don't go on after the popup is gone.
GalleryUI::~GalleryUI() {
    for (TweenHandle& pulse : _pulses) {
        pulse.Stop();
    }
}

void GalleryUI::SpawnItems(const std::vector<GalleryData>& entries) {
    // The old tap subscriptions go before the cards return to the pool. A reused card would
    // otherwise keep its earlier one and raise OnClick twice for one tap.
    _cardTaps.Clear();
    for (RecipeUI* card : _cards) {
        _pool->Return(*card);
    }
    _cards.clear();
    int unlocked = 0;
    int mastered = 0;
    for (const GalleryData& entry : entries) {
        RecipeUI& card = _pool->Get(*container);
        card.SetName("GalleryCard_" + entry.id);
        // A pooled card may come back with the scale of its last use, so it starts again from 1.
        card.SetLocalScale(1.0f);
        card.DisplayForAchivementPage(entry.recipe, entry.cookedTimes);
        card.SetLock(entry.isLock);
        _cardTaps += card.OnClick.Subscribe([this](RecipeUI& tapped) { OnClick.Raise(tapped); });
        _cards.push_back(&card);
        if (!entry.isLock) {
            ++unlocked;
            // Mastery is counted within the unlocked entries, so it can't exceed the discovered
            // number. With cookTimesToUnlock at 3, an unlocked recipe cooked twice is discovered,
            // and the third meal makes it mastered.
            if (entry.recipe != nullptr && entry.cookedTimes >= entry.recipe->cookTimesToUnlock) {
                ++mastered;
            }
        }
    }
    const std::string total = std::to_string(entries.size());
    summary->SetText("Discovered " + std::to_string(unlocked) + "/" + total + "   ·   Mastered " +
                     std::to_string(mastered) + "/" + total);
}

void GalleryUI::PlayAnimations() {
    TweenEngine* tweens = Tweens();
    // Showing the popup again during a pulse must not leave two tweens setting the same scale. The
    // old ones are stopped first, and each element then returns to 1, because a stopped pulse can
    // leave it anywhere up to 1.1.
    for (TweenHandle& pulse : _pulses) {
        pulse.Stop();
    }
    _pulses.clear();
    for (UIElement* element : scaleAnimations) {
        element->SetLocalScale(1.0f);
        // Without a tween engine the elements simply rest at full size.
        if (tweens == nullptr) {
            continue;
        }
        // The tween may outlive the element, so the callback checks this token before it touches
        // the pointer.
        auto alive = element->AliveToken();
        TweenHandle pulse = tweens->Float(1.0f, PulseScale, PulseSeconds, [element, alive](float s) {
            if (!alive.expired()) {
                element->SetLocalScale(s);
            }
        });
        pulse.SetLoops(2, true);
        pulse.SetEase(Ease::SineOut);
        _pulses.push_back(pulse);
    }
}

}  // namespace simmer
