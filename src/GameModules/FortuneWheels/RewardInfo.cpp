/*
 * Shows a reward's picture and amount, and remembers the last amount so that Display can tell when
 * it changes.
 */
#include "GameModules/FortuneWheels/RewardInfo.h"

#include "platform/ui/Label.h"
#include "platform/ui/UIAnimation.h"
#include "utilities/Log.h"

namespace simmer {

RewardInfo::RewardInfo(std::string name, Vec2 size, float amountSize) : UIElement(std::move(name)) {
    SetSize(size);
    _icon = &AddChild<Image>("Icon");
    _icon->Place({0.5f, 0.0f}, {size.y * 0.62f, size.y * 0.62f});
    _amount = &AddChild<Label>("Amount", "", FontFace::Title, amountSize, Color::Hex(0x4A3426));
    _amount->Place({0.5f, 1.0f}, {size.x, size.y * 0.36f});
}

void RewardInfo::Display(const Reward* reward) {
    if (reward == nullptr) {
        Log::Error(NullRewardMessage);
        return;
    }
    _type = reward->type;
    _icon->emoji = reward->icon;
    _amount->SetText(std::to_string(reward->amount));
    // The first reward shown does not pop, as there is no earlier amount. Going from 50 to 100
    // does; 50 of another type after 50 does not.
    const bool changed = _shownAmount.has_value() && *_shownAmount != reward->amount;
    _shownAmount = reward->amount;
    if (animate && changed) {
        // Grows for 0.3 s, then the completion callback shrinks it back.
        UIAnimation::ScaleTo(*this, _pop, {1.3f, 1.3f}, 0.3f, Ease::SineOut, [this] {
            UIAnimation::ScaleTo(*this, _pop, {1.0f, 1.0f}, 0.3f, Ease::SineIn);
        });
    }
}

}  // namespace simmer
