/*
 * Builds one ingredient item and keeps its widgets in step with the entry last given to Set. A tap
 * travels from the inner button to Tapped, which may start a pulse and then raises OnClick with
 * the item itself, so a listener can read the entry through Data. The two pulses are separate
 * tweens, one scaling the whole item and one only its icon.
 */
#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"

#include "platform/ui/UITheme.h"
#include "utilities/Easing.h"

namespace simmer {

IngredientUI::IngredientUI(std::string namePrefix) : UIElement(namePrefix), _prefix(std::move(namePrefix)) {
    SetSizeDelta(Size);
    clickButton = &AddChild<Button>("Click", std::string(), ButtonLook::Card);
    clickButton->Stretch();
    clickButton->style = UITheme::CardStyle(34.0f);
    clickButton->style.bottomEdge = 8.0f;
    clickButton->style.edgeColor = UITheme::CardBorder;
    frame = &clickButton->AddChild<Image>("Frame", Color(0, 0, 0, 0));
    frame->Stretch(6.0f, 6.0f, 6.0f, 14.0f);
    frame->style.cornerRadius = 28.0f;
    frame->SetActive(false);
    icon = &clickButton->AddChild<Image>("Icon");
    // Proportional placement, so the same item serves the big fridge cells and the small basket ones.
    // Below the count in the top-right corner, so the two never touch.
    icon->SetAnchors({0.2f, 0.17f}, {0.8f, 0.63f});
    icon->SetSizeDelta({0.0f, 0.0f});
    nameTxt = &clickButton->AddChild<Label>("Name", std::string(), FontFace::Body, 30.0f, UITheme::Cocoa);
    nameTxt->SetAnchors({0.03f, 0.66f}, {0.97f, 0.92f});
    nameTxt->SetSizeDelta({0.0f, 0.0f});
    nameTxt->SetWordWrap(false);
    nameTxt->SetBestFit(true, 30.0f);
    amountTxt = &clickButton->AddChild<Label>("Amount", std::string(), FontFace::Title, 32.0f, UITheme::CocoaSoft);
    amountTxt->SetAnchors({0.5f, 0.01f}, {0.95f, 0.16f});
    amountTxt->SetSizeDelta({0.0f, 0.0f});
    amountTxt->SetAlignment(TextAlign::Right, TextVAlign::Top);
    amountTxt->SetWordWrap(false);
    _tap = clickButton->onClick.Subscribe([this] { Tapped(); });
}

IngredientUI::~IngredientUI() {
    _pulse.Stop();
    _iconPulse.Stop();
}

// The entry is stored even when it has no ingredient, but then the name, picture and count keep
// whatever the last filled entry put there.
void IngredientUI::Set(const IngredientData& entry) {
    _data = entry;
    if (entry.ingredientSO == nullptr) {
        return;
    }
    SetName(_prefix + entry.ingredientSO->saveId);
    nameTxt->SetText(entry.ingredientSO->naming);
    icon->emoji = entry.ingredientSO->icon;
    amountTxt->SetText("x" + std::to_string(entry.amount));
}

void IngredientUI::Tapped() {
    // The shared button sound comes from the UI root's click event.
    if (clickAnimation && _data.amount > 1) {
        // Rapid taps restart the pulse: the old tween is stopped and the scale put back to 1, so a
        // half-shrunk item does not carry its size into the new one.
        _pulse.Stop();
        SetLocalScale(1.0f);
        if (TweenEngine* tweens = Tweens()) {
            auto alive = AliveToken();
            _pulse = tweens->Float(1.0f, 0.9f, 0.1f, [this, alive](float s) {
                if (!alive.expired()) {
                    SetLocalScale(s);
                }
            });
            _pulse.SetLoops(2, true);
        }
    }
    // Raised last, because a listener may change the inventory and so refill the list this item
    // belongs to; nothing here touches the item afterwards.
    OnClick.Raise(*this);
}

Vec2 IngredientUI::Position() const {
    return icon->PixelCenter();
}

void IngredientUI::HideIcon() {
    icon->SetActive(false);
}

void IngredientUI::ShowIcon() {
    icon->SetActive(true);
}

void IngredientUI::AnimateIcon() {
    _iconPulse.Stop();
    icon->SetLocalScale(1.0f);
    if (TweenEngine* tweens = Tweens()) {
        // The token comes from the icon, not the item, because the icon is the only object the
        // callback writes to.
        auto alive = icon->AliveToken();
        Image* target = icon;
        _iconPulse = tweens->Float(1.0f, 1.25f, 0.08f, [target, alive](float s) {
            if (!alive.expired()) {
                target->SetLocalScale(s);
            }
        });
        _iconPulse.SetLoops(2, true);
    }
}

void IngredientUI::SetFrame(Color color) {
    frame->SetActive(true);
    frame->SetColor(color);
}

// The icon grows into the freed space, from 0.6 to 0.72 of the width and from 0.46 to 0.74 of the
// height. Nothing in this class restores the name or the old anchors.
void IngredientUI::HideName() {
    nameTxt->SetActive(false);
    icon->SetAnchors({0.14f, 0.12f}, {0.86f, 0.86f});
}

}  // namespace simmer
