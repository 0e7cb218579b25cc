#pragma once
// The live-ops root in the game scene: builds the daily-login calendar and the fortune wheel on
// canvases of their own once the game controller has started, and puts their two buttons on the
// main menu (shown only while the menu is). Ingredient rewards need the fridge, handed over with
// SetFridge once the cooking system has made it; until then they are logged and skipped.
#include <memory>
#include <string_view>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "GameModules/DailyLogins/RewardGrants.h"
#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Application;
class Button;
class Canvas;
class DailyLoginModule;
class DailyLoginUI;
class FortuneWheel;
class FortuneWheelUI;
class GameScene;
class UIElement;
class UIMainMenu;

class LiveOps : public Component {
public:
    static constexpr std::string_view ObjectName = "Live Ops";
    static constexpr std::string_view DailyLoginButtonName = "DailyLoginButton";
    static constexpr std::string_view FortuneWheelButtonName = "FortuneWheelButton";
    static constexpr std::string_view DailyLoginCaption = "Daily";
    static constexpr std::string_view FortuneWheelCaption = "Wheel";

    LiveOps(Application& app, GameScene& scene);
    ~LiveOps() override;

    void SetFridge(Inventory* fridge, const IngredientsDatabase* ingredients);
    // The fridge found when the first ingredient reward is given (the kitchen comes later).
    void SetFridgeSource(GameRewardGrants::FridgeSource source) { _grants.SetFridgeSource(std::move(source)); }

    bool IsStarted() const { return _started; }
    // Null until started, or when its authored file could not be read.
    DailyLoginModule* DailyLogin() const { return _dailyLogin.get(); }
    FortuneWheel* Wheel() const { return _wheel.get(); }
    DailyLoginUI* DailyLoginPopup() const { return _dailyPopup; }
    FortuneWheelUI* WheelPopup() const { return _wheelPopup; }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameScene& _scene;
    GameRewardGrants _grants;
    CookCatalogue _ingredientNames;
    std::unique_ptr<DailyLoginModule> _dailyLogin;
    std::unique_ptr<FortuneWheel> _wheel;
    Canvas* _buttonsCanvas = nullptr;
    Canvas* _popupCanvas = nullptr;
    UIElement* _buttons = nullptr;
    const UIMainMenu* _menu = nullptr;
    DailyLoginUI* _dailyPopup = nullptr;
    FortuneWheelUI* _wheelPopup = nullptr;
    SubscriptionBag _pageLinks;
    bool _started = false;

    void TryInit();
    void Init();
    Button& AddMenuButton(std::string_view name, std::string_view emoji, std::string_view caption, float top);
};

// Adds the live-ops root under the scene's "Game" object; it starts itself with the game.
LiveOps* StartLiveOps(Application& app, GameScene& scene);

}  // namespace simmer
