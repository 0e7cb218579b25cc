#pragma once
// The result panel over the wheel: the won reward and the collect button.
#include <string_view>

#include "GameModules/FortuneWheels/Reward.h"
#include "platform/ui/Image.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class RewardInfo;

class FortuneRewardUI : public Image {
public:
    static constexpr std::string_view ObjectName = "FortuneReward";
    static constexpr std::string_view TitleText = "You won!";
    static constexpr std::string_view CollectText = "Collect";
    static constexpr std::string_view CollectButtonName = "FortuneRewardCollect";

    FortuneRewardUI();

    // The collect button was tapped (the panel hides itself first).
    Event<> OnCollect;

    void Show(const Reward& reward);
    void Hide() { SetActive(false); }
    bool IsShown() const { return IsActiveSelf(); }
    RewardInfo& Info() const { return *_info; }
    Button& CollectButton() const { return *_collect; }

private:
    RewardInfo* _info;
    Button* _collect;
    Subscription _click;
};

}  // namespace simmer
