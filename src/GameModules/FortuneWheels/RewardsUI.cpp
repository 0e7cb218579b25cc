/*
 * Lays out one view per reward type in a row and matches stored rewards to views by type. The
 * constructor gives each view its type and picture, which SetStoredRewards relies on to find it.
 */
#include "GameModules/FortuneWheels/RewardsUI.h"

#include "GameModules/FortuneWheels/RewardInfo.h"
#include "platform/ui/Button.h"

namespace simmer {

namespace {
constexpr Vec2 ViewSize{150.0f, 150.0f};
}  // namespace

RewardsUI::RewardsUI(std::string name, const std::vector<RewardData>& types)
    : Image(std::move(name), Color::Hex(0xFFFDF7)) {
    style.cornerRadius = 36.0f;
    style.borderWidth = 2.0f;
    style.borderColor = Color::Hex(0xE8D5B5);
    // Three types give 3 * 170 + 40 = 550: the last view ends at 520, leaving the same margin of
    // 30 as on the left.
    const float width = static_cast<float>(types.size()) * (ViewSize.x + 20.0f) + 40.0f;
    SetSize({width, ViewSize.y + 200.0f});
    for (std::size_t i = 0; i < types.size(); ++i) {
        auto& view = AddChild<RewardInfo>("Stored" + std::to_string(i), ViewSize, 44.0f);
        view.Place({0.0f, 0.0f}, ViewSize, {30.0f + static_cast<float>(i) * (ViewSize.x + 20.0f), 30.0f});
        Reward empty;
        empty.type = types[i].type;
        empty.icon = types[i].icon;
        // Showing an amount of 0 is what records the type in the view.
        view.Display(&empty);
        _views.push_back(&view);
    }
    _watch = &AddChild<Button>("WatchAds", std::string(WatchAdsText), ButtonLook::Secondary);
    _watch->Place({0.5f, 1.0f}, {360.0f, 110.0f}, {0.0f, -24.0f});
    _click = _watch->onClick.Subscribe([this] { OnWatchAds.Raise(); });
}

void RewardsUI::SetStoredRewards(const std::vector<Reward>& rewards) {
    for (RewardInfo* view : _views) {
        view->SetActive(false);
    }
    // A reward whose type has no view is skipped. If a type is listed twice, the later entry wins.
    for (const Reward& reward : rewards) {
        for (RewardInfo* view : _views) {
            if (view->Type() == reward.type) {
                view->SetActive(reward.amount > 0);
                view->Display(&reward);
                break;
            }
        }
    }
}

}  // namespace simmer
