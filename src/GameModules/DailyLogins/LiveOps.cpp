#include "GameModules/DailyLogins/LiveOps.h"

#include <typeindex>

#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/FortuneWheels/FortuneWheel.h"
#include "GameModules/FortuneWheels/FortuneWheelUI.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/UIController.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Above the pages and the level label, below the shell's pop-ups and the flying icons.
constexpr int ButtonsOrder = 60;
// Above the shell's pop-ups (80), below the flying icons (90).
constexpr int PopupOrder = 84;
constexpr float ButtonSize = 170.0f;

}  // namespace

LiveOps::LiveOps(Application& app, GameScene& scene) : _app(app), _scene(scene) {}

// Defaulted here because the header only forward-declares the two module types, and unique_ptr
// needs them complete to delete them.
LiveOps::~LiveOps() = default;

void LiveOps::SetFridge(Inventory* fridge, const IngredientsDatabase* ingredients) {
    _grants.SetFridge(fridge, ingredients);
}

void LiveOps::Start() {
    TryInit();
}

void LiveOps::Update(float /*deltaTime*/) {
    if (!_started) {
        TryInit();
    }
    // Another tab's page switches the menu's canvas off while the menu stays shown.
    if (_menu != nullptr && _buttons != nullptr) {
        // No close event comes when only the canvas goes off, so this is checked every frame.
        // Switching back on also needs isPageDisplayed; an enabled canvas alone would bring the
        // buttons up over a closed menu. The IsActiveSelf tests keep SetActive to real changes.
        if (!_menu->IsCanvasEnabled() && _buttons->IsActiveSelf()) {
            _buttons->SetActive(false);
        } else if (_menu->IsCanvasEnabled() && _menu->isPageDisplayed && !_buttons->IsActiveSelf()) {
            _buttons->SetActive(true);
        }
    }
}

void LiveOps::OnDestroy() {
    // The page handlers hold a raw pointer to the button container, so they are unhooked before
    // anything else goes.
    _pageLinks.Clear();
    _wheel.reset();
    _dailyLogin.reset();
}

void LiveOps::TryInit() {
    // The main menu and the ad manager are there once the game controller has started.
    GameController* game = _scene.Game();
    if (_started || game == nullptr || !game->IsStarted()) {
        return;
    }
    // Set before Init, so a setup file that fails to load is logged once and not tried again on
    // every frame.
    _started = true;
    Init();
}

Button& LiveOps::AddMenuButton(std::string_view name, std::string_view emoji, std::string_view caption, float top) {
    auto& button = _buttons->AddChild<Button>(std::string(name), "", ButtonLook::Secondary);
    button.Place({0.0f, 0.0f}, {ButtonSize, ButtonSize}, {0.0f, top});
    button.style.cornerRadius = 40.0f;
    auto& icon = button.AddChild<Image>("Icon");
    icon.emoji = std::string(emoji);
    icon.Place({0.5f, 0.0f}, {92.0f, 92.0f}, {0.0f, 14.0f});
    button.Caption().SetText(std::string(caption));
    button.Caption().SetFontSize(36.0f);
    button.Caption().Place({0.5f, 1.0f}, {ButtonSize, 56.0f}, {0.0f, -10.0f});
    return button;
}

void LiveOps::Init() {
    UIRoot& ui = _app.UI();
    _buttonsCanvas = &ui.AddPortraitCanvas("Live Ops Buttons", ButtonsOrder);
    SafeArea& safe = _buttonsCanvas->AddChild<SafeArea>("Safe");
    _buttons = &safe.AddChild<UIElement>("LiveOpsButtons");
    // A column at the right edge, under the currency counters; the settings column opens down the
    // left edge.
    _buttons->Place({1.0f, 0.0f}, {ButtonSize, 2.0f * ButtonSize + 30.0f}, {-30.0f, 300.0f});
    _popupCanvas = &ui.AddPortraitCanvas("Live Ops Popups", PopupOrder);

    std::string error;
    // The cooking root reads the same files and names their bad entries.
    if (!_ingredientNames.Load(*Services().assets, error, true)) {
        // Only the calendar's names and pictures come from here; the rewards still name their ingredient.
        Log::Warning(error);
    }

    DailyLoginSetup calendar;
    if (DailyLoginSetup::Load(*Services().assets, calendar, error)) {
        Button& open = AddMenuButton(DailyLoginButtonName, "🎁", DailyLoginCaption, 0.0f);
        _dailyPopup = &_popupCanvas->AddChild<DailyLoginUI>();
        _dailyLogin = std::make_unique<DailyLoginModule>(std::move(calendar), _grants, &_ingredientNames.ingredients);
        _dailyLogin->SetViews(_dailyPopup, &open);
        _dailyLogin->Init();
    } else {
        Log::Error(error);
    }

    FortuneWheelSetup wheel;
    if (FortuneWheelSetup::Load(*Services().assets, wheel, error)) {
        Button& open = AddMenuButton(FortuneWheelButtonName, "🎡", FortuneWheelCaption, ButtonSize + 30.0f);
        _wheelPopup = &_popupCanvas->AddChild<FortuneWheelUI>();
        FortuneWheel::Parts parts;
        parts.popup = _wheelPopup;
        parts.ads = _scene.Game()->Ads();
        parts.grants = &_grants;
        parts.showButton = &open;
        _wheel = std::make_unique<FortuneWheel>(std::move(wheel), parts);
        _wheel->Create();
    } else {
        Log::Error(error);
    }

    // The buttons belong to the main menu: shown while it is.
    UIController& pages = _scene.Game()->UI();
    const std::type_index menu(typeid(UIMainMenu));
    UIElement* buttons = _buttons;
    _pageLinks += pages.OnPageOpenedEvent.Subscribe([buttons, menu](UIPage&, std::type_index type) {
        if (type == menu) {
            buttons->SetActive(true);
        }
    });
    _pageLinks += pages.OnPageClosedEvent.Subscribe([buttons, menu](UIPage&, std::type_index type) {
        if (type == menu) {
            buttons->SetActive(false);
        }
    });
    _menu = pages.GetPage<UIMainMenu>();
    _buttons->SetActive(_menu != nullptr && _menu->isPageDisplayed);
}

LiveOps* StartLiveOps(Application& app, GameScene& scene) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(LiveOps::ObjectName), world.Find("Game"));
    return object->AddComponent<LiveOps>(app, scene);
}

}  // namespace simmer
