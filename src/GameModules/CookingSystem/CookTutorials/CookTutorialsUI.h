#pragma once
// The overlay set of the cooking tutorial, one hint per stage, made once inside the tutorial's
// container (its own canvas above the cooking pop-ups).
#include <string_view>
#include <vector>

#include "platform/ui/UIElement.h"

namespace simmer {

class CookTutorialUI;

class CookTutorialsUI : public UIElement {
public:
    static constexpr std::string_view ObjectName = "CookTutorials";

    CookTutorialsUI();

    CookTutorialUI* dailyLogin = nullptr;
    CookTutorialUI* enterKitchen = nullptr;
    CookTutorialUI* openRecipeBook = nullptr;
    CookTutorialUI* market = nullptr;
    CookTutorialUI* placeOnTable = nullptr;
    CookTutorialUI* startCooking = nullptr;
    CookTutorialUI* instantFinishCooking = nullptr;
    CookTutorialUI* achievementTab = nullptr;
    CookTutorialUI* achievementPage = nullptr;
    CookTutorialUI* achievementList = nullptr;

    std::vector<CookTutorialUI*> All() const;
    void HideAll();
};

}  // namespace simmer
