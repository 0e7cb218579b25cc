#pragma once
// One goal in the list popup: picture, name, "3/5" (or "???" while locked) and a frame telling
// current, still ahead or reached apart.
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace simmer {

struct AchievementsSaveData;

class AchievementUI : public Image {
public:
    static constexpr std::string_view LockedCooks = "???";
    static constexpr Vec2 Size{900.0f, 170.0f};

    explicit AchievementUI(std::string name);

    Image* icon = nullptr;
    Label* nameLabel = nullptr;
    Label* cookLabel = nullptr;
    PanelStyle currentFrame;
    PanelStyle passiveFrame;
    PanelStyle completeFrame;
    // The tick on a reached goal.
    Image* completeMark = nullptr;

    void Set(const AchievementsSaveData& goal);
};

}  // namespace simmer
