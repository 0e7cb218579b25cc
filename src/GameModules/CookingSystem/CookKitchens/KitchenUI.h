/*
 * Declares the kitchen screen as a panel whose widgets are plain public pointers, so other code
 * can reach and wire them directly. Show, Hide and SetInteractable are its outside controls,
 * OnStartCook is how it reports outwards, and the private Zoom takes one flag for both directions.
 * The tuning values for the move sit beside the widgets as ordinary fields with defaults.
 */
#pragma once
// The kitchen screen: the fridge's list, the wooden table with what is placed on it, the oven,
// the start button and the way out. Opening it zooms into the kitchen and slides the fox aside.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookKitchens/FoxBlink.h"
#include "GameModules/CookingSystem/CookMarkets/MarketAnimationUI.h"
#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "platform/ui/Button.h"
#include "utilities/Tween.h"

namespace simmer {

// Forward declarations are enough here because these types are held only by raw pointer.
class CurrencyCounter;
class InventoryUI;
class OvenUI;

class KitchenUI : public CanvasGroupUI {
public:
    static constexpr std::string_view StartText = "Start cooking!";
    static constexpr std::string_view PutCorrectText = "put correct ingredients \non the table";
    static constexpr const char* FridgeEmptyText = "Your fridge is empty.\nBuy ingredients in the market!";
    static constexpr const char* FridgeEmptyInMarketText = "Nothing here yet";
    static constexpr const char* TableHint = "Tap ingredients in the fridge to put them on the table";

    KitchenUI();
    ~KitchenUI() override;

    // Widget pointers start null and carry no ownership in their type, unlike the two unique_ptr
    // helpers below.
    Button* openRecipeBookButton = nullptr;
    Image* fox = nullptr;
    float foxMoveX = 400.0f;
    Vec2 backgroundZoom{0.0f, -350.0f};
    float zoomTime = 0.35f;
    Image* kitchenBackground = nullptr;
    Button* startCookButton = nullptr;
    Button* exitKitchenButton = nullptr;
    Button* marketButton = nullptr;
    Label* startCookText = nullptr;
    std::vector<UIElement*> hideInKitchen;
    InventoryUI* fridgeList = nullptr;
    InventoryUI* tableList = nullptr;
    Label* tableHint = nullptr;
    OvenUI* ovenUI = nullptr;
    CurrencyCounter* money = nullptr;
    std::unique_ptr<MarketAnimationUI> animations;
    std::unique_ptr<FoxBlink> foxBlink;

    Event<> OnStartCook;

    void Show() override;
    void Hide() override;
    void SetInteractable(bool interactable);
    void ShowCookButton();
    void HideCookButton();
    // Looks only at this element's own active flag, not at whether it accepts input.
    bool Disabled() const { return !IsActiveSelf(); }

private:
    UIElement* _zoomed = nullptr;
    // Handles are members so that a tween started in one call can still be reached from a later
    // one.
    TweenHandle _zoomScale;
    TweenHandle _zoomMove;
    TweenHandle _foxMove;
    SubscriptionBag _subscriptions;

    void Zoom(bool in);
};

}  // namespace simmer
