#pragma once
// A reward's picture with its amount. With `animate`, a changed amount gives a small pop.
#include <optional>
#include <string>
#include <string_view>

#include "GameModules/FortuneWheels/Reward.h"
#include "platform/ui/Image.h"
#include "utilities/Tween.h"

namespace simmer {

class Label;

class RewardInfo : public UIElement {
public:
    static constexpr std::string_view NullRewardMessage = "NULL REWARD";

    RewardInfo(std::string name, Vec2 size, float amountSize = 56.0f);

    bool animate = false;

    // Shows the reward; a missing one is logged and changes nothing.
    void Display(const Reward* reward);

    Image& Icon() const { return *_icon; }
    Label& AmountLabel() const { return *_amount; }
    std::optional<RewardEnum> Type() const { return _type; }

private:
    Image* _icon;
    Label* _amount;
    std::optional<RewardEnum> _type;
    std::optional<int> _shownAmount;
    TweenHandle _pop;
};

}  // namespace simmer
