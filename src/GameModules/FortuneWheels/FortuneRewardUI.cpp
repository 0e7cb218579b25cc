/*
 * Builds the prize panel once, hidden, and reuses it: Show fills in a reward and brings the panel
 * up, and a tap on the button hides it and raises OnCollect.
 */
#include "GameModules/FortuneWheels/FortuneRewardUI.h"

#include "GameModules/FortuneWheels/RewardInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace simmer {

FortuneRewardUI::FortuneRewardUI() : Image(std::string(ObjectName), Color::Hex(0x4A3426, 0.55f)) {
    Stretch();
    raycastTarget = true;  // the wheel below takes no taps while the prize waits
    auto& card = AddChild<Image>("Card", Color::Hex(0xFFFDF7));
    card.Place({0.5f, 0.5f}, {700.0f, 720.0f});
    card.style.cornerRadius = 48.0f;
    card.style.borderWidth = 2.0f;
    card.style.borderColor = Color::Hex(0xE8D5B5);
    card.style.shadow = true;
    card.raycastTarget = true;
    auto& title = card.AddChild<Label>("Title", std::string(TitleText), FontFace::Title, 80.0f);
    title.Place({0.5f, 0.0f}, {600.0f, 110.0f}, {0.0f, 50.0f});
    _info = &card.AddChild<RewardInfo>("Prize", Vec2{320.0f, 300.0f}, 72.0f);
    _info->Place({0.5f, 0.0f}, {320.0f, 300.0f}, {0.0f, 180.0f});
    _collect = &card.AddChild<Button>(std::string(CollectButtonName), std::string(CollectText), ButtonLook::Primary);
    _collect->Place({0.5f, 1.0f}, {460.0f, 130.0f}, {0.0f, -50.0f});
    // Hiding comes first, so a handler of OnCollect finds the panel closed and may show it again
    // without having that undone.
    _click = _collect->onClick.Subscribe([this] {
        Hide();
        OnCollect.Raise();
    });
    SetActive(false);
}

void FortuneRewardUI::Show(const Reward& reward) {
    _info->Display(&reward);
    SetActive(true);
    // Moves the panel behind no sibling, so it is drawn over the wheel's other elements.
    SetAsLastSibling();
}

}  // namespace simmer
