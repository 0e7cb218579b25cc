#pragma once
// The market stage: the market opens on its last tab with only its first item for sale, the
// pointer leads from the item to the buy button, and the dimming layers keep the eye on each.
// Too little money for the item is topped up to exactly its price, so the purchase cannot fail.
#include "GameModules/CookingSystem/CookTutorials/TutorialStep.h"
#include "utilities/Routine.h"
#include "utilities/Tween.h"

namespace simmer {

class CookTutorialUI;
class Market;
class MarketIngredientUI;
class TutorialCanvasController;

class MarketTutorial : public TutorialStep {
public:
    static constexpr float PointDelay = 0.35f;
    static constexpr float CloseDelay = 0.3f;

    MarketTutorial();
    ~MarketTutorial() override;

    void Set(CookTutorialUI* overlay, Market* market, TutorialCanvasController* pointer);

protected:
    void OnBegin() override;

private:
    CookTutorialUI* _overlay = nullptr;
    Market* _market = nullptr;
    TutorialCanvasController* _pointer = nullptr;
    MarketIngredientUI* _first = nullptr;
    Subscription _overlayTap;
    Subscription _added;
    Subscription _bought;
    RoutineOwner _routines;
    TweenHandle _close;

    void OverlayTapped();
    void AddedToBasket(MarketIngredientUI& item);
    void Bought();
    void Finish();
    bool ItemsReady() const;
    Routine OfferFirstItem();
    void SetCloseButton(bool shown);
};

}  // namespace simmer
