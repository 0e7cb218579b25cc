/*
 * Builds the bar from the controller's active power-ups and keeps its buttons, floating message
 * and shop in step with them. Initialise has to run first, because it fills the list of button
 * pointers that the other methods walk; the container owns those buttons. After that, the frame
 * update redraws buttons whose power-up is dirty, and the calls that show buttons finish by laying
 * the row out again. A press that finds none left goes from the button's event through OpenShop to
 * the purchase panel, then out through the static event.
 */
#include "puzzle/powerups/PUUIController.h"

#include "platform/ui/UITheme.h"
#include "puzzle/level/LevelScreenLayout.h"
#include "puzzle/powerups/PUBehavior.h"
#include "puzzle/powerups/PUSettings.h"
#include "puzzle/powerups/PUUIBehavior.h"
#include "puzzle/powerups/PUUIPurchasePanel.h"
#include "puzzle/powerups/PuController.h"

namespace simmer {

namespace {
constexpr float Gap = 36.0f;
static_assert(PUUIBehavior::Side == LevelScreenLayout::BarButtonSide, "the layout keeps room for the buttons");
}  // namespace

PUUIController::PUUIController(std::string name) : UIElement(std::move(name)) {
    Stretch();
    _container = &AddChild<UIElement>("Container");
    _container->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    _container->SetPivot({0.5f, 1.0f});
    _container->SetSizeDelta({0.0f, PUUIBehavior::Side});
    // Offsets grow downwards, so a negative y lifts the container above the bottom edge it is
    // anchored to.
    _container->SetAnchoredPosition({0.0f, -LevelScreenLayout::BarLowestBottom});

    _floatingBox = &AddChild<Image>("FloatingMessage", UITheme::Card);
    _floatingBox->style = UITheme::CardStyle(30.0f);
    _floatingBox->Place({0.5f, 1.0f}, {620.0f, 90.0f}, {0.0f, FloatingOffset(LevelScreenLayout::BarLowestBottom)});
    _floatingBox->SetPivot({0.5f, 1.0f});
    // The message floats over the board; presses on the tiles below it must still reach them.
    _floatingBox->raycastTarget = false;
    _floatingText = &_floatingBox->AddChild<Label>("FloatingText", "", FontFace::Title, 44.0f, UITheme::Cocoa);
    _floatingText->Stretch(24.0f, 12.0f, 24.0f, 12.0f);
    _floatingBox->SetActive(false);

    powerUpPurchasePanel = &AddChild<PUUIPurchasePanel>("PurchasePanel");
}

// Leaves 40 units between the top of the buttons and the bottom edge of the box: with the bar at
// 100, the offset is -(100 + 170 + 40) = -310.
float PUUIController::FloatingOffset(float barBottom) {
    return -(barBottom + PUUIBehavior::Side + 40.0f);
}

// Updates the stored rest position together with the box, because each new message starts from the
// stored value and not from where the box happens to be.
void PUUIController::PlaceBar(float bottom) {
    _container->SetAnchoredPosition({0.0f, -bottom});
    _floatingPosition = {_floatingPosition.x, FloatingOffset(bottom)};
    _floatingBox->SetAnchoredPosition(_floatingPosition);
}

PUUIController::~PUUIController() {
    _floating.Stop();
}

void PUUIController::Initialise(PuController& controller) {
    _floatingPosition = _floatingBox->AnchoredPosition();
    _floatingWidth = _floatingBox->SizeDelta().x;
    // A second call rebuilds everything: subscriptions, buttons and the pointer list are all
    // emptied before the new buttons go in, so no pointer to a destroyed button remains.
    _subscriptions.Clear();
    _container->DestroyChildren();
    _uiBehaviors.clear();
    const std::vector<PUBehavior*>& behaviors = controller.ActivePowerUps();
    for (std::size_t i = 0; i < behaviors.size(); ++i) {
        auto& button = _container->AddChild<PUUIBehavior>(ToString(behaviors[i]->settings->type) + "Button");
        button.Place({0.5f, 0.5f}, {PUUIBehavior::Side, PUUIBehavior::Side}, {0.0f, 0.0f});
        // The button receives the address of the controller's bridge, so the controller must stay
        // in place while the bar is in use.
        button.Initialise(*behaviors[i], &controller.bridge);
        _subscriptions += button.OnOpenShop.Subscribe([this](const PUSettings* settings) {
            if (settings != nullptr) {
                OpenShop(*settings);
            }
        });
        _uiBehaviors.push_back(&button);
    }
    powerUpPurchasePanel->Initialise(controller);
    LayOutButtons();
}

void PUUIController::LayOutButtons() {
    // The shown buttons are centred as a group, in catalogue order; hidden ones leave no gap.
    std::vector<PUUIBehavior*> shown;
    for (PUUIBehavior* button : _uiBehaviors) {
        if (button->IsActiveSelf()) {
            shown.push_back(button);
        }
    }
    const float count = static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Neighbouring centres are 170 + 36 = 206 units apart. Three shown buttons land at -206, 0
        // and 206, two at -103 and 103, and a single one at 0.
        const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (PUUIBehavior::Side + Gap);
        shown[i]->SetAnchoredPosition({x, 0.0f});
    }
}

void PUUIController::OnUpdate(float /*deltaTime*/) {
    for (PUUIBehavior* button : _uiBehaviors) {
        if (button->Behavior() != nullptr && button->Behavior()->IsDirty()) {
            button->Redraw();
        }
    }
}

// Only adds buttons: one that needs a higher level keeps the state it had. The layout comes last
// because it counts the buttons that are active by then.
void PUUIController::OnLevelStarted(int levelIndex) {
    for (PUUIBehavior* button : _uiBehaviors) {
        if (button->Settings()->requiredLevel <= levelIndex) {
            button->Activate();
        }
    }
    LayOutButtons();
}

void PUUIController::RedrawPanels() {
    for (PUUIBehavior* button : _uiBehaviors) {
        button->Redraw();
    }
}

void PUUIController::OnPowerUpUsed(const PUBehavior& behavior) {
    RedrawPanels();
    const std::string message = behavior.GetFloatingMessage();
    if (message.empty()) {
        return;
    }
    _floating.Stop();
    _floatingText->SetText(message);
    // The 48 and 24 are the label's insets from the constructor, twice 24 across and twice 12
    // down. A text 80 high gives a box of 104, while one 50 high gives 74 and is raised to the
    // minimum of 90.
    const float height = _floatingText->HeightForWidth(_floatingWidth - 48.0f) + 24.0f;
    _floatingBox->SetSizeDelta({_floatingWidth, std::max(90.0f, height)});
    _floatingBox->SetAnchoredPosition(_floatingPosition);
    _floatingBox->SetActive(true);
    _floatingBox->SetAsLastSibling();
    // Moved after the box, so that an open shop stays in front of the message.
    powerUpPurchasePanel->SetAsLastSibling();
    TweenEngine* tweens = Tweens();
    if (tweens == nullptr) {
        // Without a tween engine no completion callback would ever hide the box, so it is not left
        // showing.
        _floatingBox->SetActive(false);
        return;
    }
    const std::weak_ptr<const char> alive = AliveToken();
    const Vec2 from = _floatingPosition;
    const Vec2 to{from.x, from.y - FloatingRise};
    // The box travels 50 units up over floatingTextDelay seconds, which is the length of the rise
    // and not a wait before it.
    _floating = tweens
                    ->Vector2(from, to, floatingTextDelay,
                              [this, alive](Vec2 p) {
                                  if (!alive.expired()) {
                                      _floatingBox->SetAnchoredPosition(p);
                                  }
                              })
                    .SetEase(floatingTextEasing)
                    .OnComplete([this, alive] {
                        if (!alive.expired()) {
                            _floatingBox->SetActive(false);
                        }
                    });
}

void PUUIController::OpenShop(const PUSettings& settings) {
    // The panel is filled and opened before the event goes out, so listeners already find it
    // showing these settings.
    powerUpPurchasePanel->Show(settings);
    OnOpenShop.Raise();
}

void PUUIController::HidePanels() {
    for (PUUIBehavior* button : _uiBehaviors) {
        button->SetActive(false);
    }
}

void PUUIController::ShowPanels() {
    for (PUUIBehavior* button : _uiBehaviors) {
        button->SetActive(true);
        // Activate grows a button from zero, so one hidden partway could still be small; full size
        // is restored here.
        button->SetLocalScale(1.0f);
        button->Redraw();
    }
    LayOutButtons();
}

void PUUIController::HidePanel(PUType type) {
    if (PUUIBehavior* button = GetPanel(type)) {
        button->SetActive(false);
    }
    LayOutButtons();
}

void PUUIController::ShowPanel(PUType type) {
    if (PUUIBehavior* button = GetPanel(type)) {
        button->SetActive(true);
        button->SetLocalScale(1.0f);
        button->Redraw();
    }
    LayOutButtons();
}

// Returns null when the bar has no button of that type; HidePanel and ShowPanel then just repeat
// the layout.
PUUIBehavior* PUUIController::GetPanel(PUType type) const {
    for (PUUIBehavior* button : _uiBehaviors) {
        if (button->Settings()->type == type) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace simmer
