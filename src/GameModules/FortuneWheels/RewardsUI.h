#pragma once
// A panel of stored rewards: one view per reward type, shown only for types with an amount, and a
// watch-advertisement button. The wheel does not open it; features that keep rewards use it.
#include <string_view>
#include <vector>

#include "GameModules/FortuneWheels/Reward.h"
#include "platform/ui/Image.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class RewardInfo;

class RewardsUI : public Image {
public:
    static constexpr std::string_view WatchAdsText = "Watch ad";

    RewardsUI(std::string name, const std::vector<RewardData>& types);

    Event<> OnWatchAds;

    // Hides every view, then shows each listed reward with an amount above 0 in its type's view.
    void SetStoredRewards(const std::vector<Reward>& rewards);

    const std::vector<RewardInfo*>& Views() const { return _views; }
    Button& WatchAdsButton() const { return *_watch; }

private:
    std::vector<RewardInfo*> _views;
    Button* _watch;
    Subscription _click;
};

}  // namespace simmer
