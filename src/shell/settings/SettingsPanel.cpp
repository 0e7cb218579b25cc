/*
 * Builds the gear and its column of buttons from JSON, then drives two independent motions: the
 * column unfolding through the animation's routines, and the whole control scaling through tweens.
 * The panel constructed last is kept in one shared pointer, which the static calls go through and
 * which may be null. A gear click reaches SettingsButton, which chooses Show or Hide and ignores
 * clicks while a column animation runs. ShowPanel only scales the control, whereas HidePanel also
 * folds the column.
 */
#include "shell/settings/SettingsPanel.h"

#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/storage/IDataFolder.h"
#include "shell/audio/AudioController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

SettingsPanel*& PanelInstance() {
    static SettingsPanel* instance = nullptr;
    return instance;
}

}  // namespace

// The order matters: the layout and _buttons must be filled before the animation's Init and
// InitPositions read them.
SettingsPanel::SettingsPanel(std::string name, std::unique_ptr<SettingsAnimation> settingsAnimation,
                             std::vector<std::unique_ptr<SettingsButtonBase>> buttons, SettingsPanelLayout panelLayout)
    : UIElement(std::move(name)), layout(panelLayout), _settingsAnimation(std::move(settingsAnimation)) {
    PanelInstance() = this;
    SetSizeDelta({SettingsButtonBase::Size, SettingsButtonBase::Size});
    _column = &AddChild<UIElement>("Column");
    _column->Stretch();
    // Ownership passes to the column, so the raw pointer is taken before the move empties
    // `button`. Empty entries stay in _buttons as null, which keeps each index equal to its place
    // in the given list. Buttons start inactive, so the column begins folded.
    for (auto& button : buttons) {
        SettingsButtonBase* raw = button.get();
        if (raw != nullptr) {
            _column->AdoptChild(std::move(button));
            raw->SetActive(false);
        }
        _buttons.push_back(raw);
    }
    _gear = &AddChild<Button>("SettingsGear", "", ButtonLook::Card);
    _gear->Stretch();
    // Half the side as radius, 75 on a 150 square, makes the gear a circle.
    _gear->style.cornerRadius = SettingsButtonBase::Size * 0.5f;
    _gear->emoji = "⚙️";
    // The token must be kept: a Subscription unsubscribes when destroyed, so dropping it would
    // leave the gear dead.
    _gearClick = _gear->onClick.Subscribe([this] { SettingsButton(); });
    SetLocalScale(0.0f);  // scaled in by ShowPanel

    if (_settingsAnimation) {
        _settingsAnimation->Init(this, _buttons);
        _settingsAnimation->AddExtraComponents();
    }
    if (HasServices()) {
        _routines.SetRunner(Services().routines);
    }
    InitPositions();
}

SettingsPanel::~SettingsPanel() {
    // Routine and tween callbacks capture this panel, so both are stopped before its members go.
    _routines.StopAll();
    _mainRect.Stop();
    // A newer panel may already have taken the pointer; its registration must survive this one's
    // end.
    if (PanelInstance() == this) {
        PanelInstance() = nullptr;
    }
}

SettingsPanel* SettingsPanel::instance() {
    return PanelInstance();
}

// Places active buttons one below another without gaps. With the default layout and the second of
// three buttons inactive, the first gets y 170 and the third 330, while the second's entry keeps
// the default Vec2.
void SettingsPanel::InitPositions() {
    ButtonPositions.assign(_buttons.size(), Vec2{});
    Vec2 position{layout.xPanelPosition, layout.yPanelPosition};
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        SettingsButtonBase* button = _buttons[i];
        if (button == nullptr) {
            Log::Error(MissingButtonMessage);
            continue;
        }
        // Inactive buttons are initialised too, and the index is the slot in _buttons, not the
        // visible row.
        button->Init(static_cast<int>(i), this);
        if (button->IsActive()) {
            button->SetAnchoredPosition(position);
            ButtonPositions[i] = position;
            position.y += layout.elementSpace;  // the column grows down the screen
        }
    }
}

void SettingsPanel::SettingsButton() {
    // Keeps a second column routine from starting over a running one; an ignored click is also
    // silent.
    if (_isAnimationActive) {
        return;
    }
    if (_isActiveSettingsButton) {
        Hide(false);
        _isActiveSettingsButton = false;
    } else {
        Show();
        _isActiveSettingsButton = true;
    }
    AudioController::PlaySound(AudioController::GetSounds().buttonSound, 1.0f, 1.0f);
}

void SettingsPanel::Show() {
    if (!_settingsAnimation) {
        return;
    }
    // Set before Start: if the routine finished inside that call, setting it afterwards would
    // leave the gear locked.
    _isAnimationActive = true;
    _routines.Start(_settingsAnimation->Show([this] { _isAnimationActive = false; }));
}

void SettingsPanel::Hide(bool immediately) {
    if (immediately || !_settingsAnimation) {
        // Counts down with an unsigned index, testing before the decrement, so an empty list is
        // left untouched.
        for (std::size_t i = _buttons.size(); i-- > 0;) {
            if (_buttons[i] != nullptr) {
                _buttons[i]->SetActive(false);
            }
        }
    } else {
        _isAnimationActive = true;
        _routines.Start(_settingsAnimation->Hide([this] { _isAnimationActive = false; }));
    }
    // Cleared here as well as in SettingsButton, because HidePanel folds the column without a gear
    // click.
    _isActiveSettingsButton = false;
}

bool SettingsPanel::IsPanelActive() {
    return PanelInstance() != nullptr && PanelInstance()->_isPanelActive;
}

void SettingsPanel::ScalePanel(bool in, bool immediately) {
    // Stops an earlier scale tween, which would otherwise keep writing the scale against the new
    // one.
    _mainRect.Stop();
    TweenEngine* tweens = Tweens();
    if (immediately || tweens == nullptr) {
        SetLocalScale(in ? 1.0f : 0.0f);
        return;
    }
    // An overshoot to 1.1: 64 % of the time up to it and 36 % to rest when showing, mirrored when hiding.
    const float first = PanelScaleSeconds * (in ? 0.64f : 0.36f);
    // Taken as the remainder, so both legs add up to PanelScaleSeconds: 0.32 + 0.18 s when
    // showing, 0.18 + 0.32 s when hiding.
    const float second = PanelScaleSeconds - first;
    const float end = in ? 1.0f : 0.0f;
    // Lets the callbacks notice that the panel is gone before they touch `this`.
    const std::weak_ptr<const char> alive = AliveToken();
    auto set = [this, alive](float s) {
        if (!alive.expired()) {
            SetLocalScale(s);
        }
    };
    // Starts from the current scale, so reversing a half-finished motion doesn't jump. Only
    // showing waits for showDelay.
    _mainRect = tweens->Float(LocalScale().x, 1.1f, first, set)
                    .SetEase(Ease::SineOut)
                    .SetDelay(in ? layout.showDelay : 0.0f)
                    .OnComplete([this, alive, tweens, set, second, end] {
                        if (!alive.expired()) {
                            // The second leg replaces the handle, so a later Stop reaches
                            // whichever leg is running.
                            _mainRect = tweens->Float(1.1f, end, second, set).SetEase(Ease::SineInOut);
                        }
                    });
}

// Repeated calls do nothing until HidePanel clears the flag, so the scale-in isn't restarted.
void SettingsPanel::ShowPanel(bool immediately) {
    SettingsPanel* self = PanelInstance();
    if (self == nullptr || self->_isPanelActive) {
        return;
    }
    self->_isPanelActive = true;
    self->ScalePanel(true, immediately);
}

void SettingsPanel::HidePanel(bool immediately) {
    SettingsPanel* self = PanelInstance();
    if (self == nullptr || !self->_isPanelActive) {
        return;
    }
    self->_isPanelActive = false;
    self->Hide(immediately);
    self->ScalePanel(false, immediately);
}

// Reads and checks the whole document before constructing anything that registers itself; a failed
// load returns null and leaves the current instance in place. Services must exist by then.
std::unique_ptr<SettingsPanel> SettingsPanel::CreateAuthored(std::string& error) {
    const std::string file(AssetPath);
    const auto text = Services().assets->ReadText(AssetPath);
    if (!text) {
        error = file + ": file is missing";
        return nullptr;
    }
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": document is not a JSON object";
        return nullptr;
    }
    // Missing required keys and wrongly typed values throw from here on; the catch below turns
    // them into `error`.
    try {
        SettingsPanelLayout layout;
        // Each optional number falls back to the struct's own default, so defaults live in one
        // place.
        layout.xPanelPosition = doc.value("xPanelPosition", layout.xPanelPosition);
        layout.yPanelPosition = doc.value("yPanelPosition", layout.yPanelPosition);
        layout.elementSpace = doc.value("elementSpace", layout.elementSpace);
        layout.showDelay = doc.value("showDelay", layout.showDelay);

        const nlohmann::json& animation = doc.at("animation");
        SettingsAnimationTimings timings;
        timings.initialDelay = animation.value("initialDelay", timings.initialDelay);
        timings.elementDelay = animation.value("elementDelay", timings.elementDelay);
        timings.elementDuration = animation.value("elementDuration", timings.elementDuration);
        timings.offsetPosition = animation.value("offsetPosition", timings.offsetPosition);
        Ease ease = Ease::Linear;
        if (!ParseEase(animation.value("showEasing", std::string("BackOut")), ease)) {
            error = file + ": animation.showEasing is not an easing name";
            return nullptr;
        }
        timings.showEasing = ease;
        if (!ParseEase(animation.value("hideEasing", std::string("BackIn")), ease)) {
            error = file + ": animation.hideEasing is not an easing name";
            return nullptr;
        }
        timings.hideEasing = ease;
        const std::string kindName = animation.at("kind").get<std::string>();
        SettingsAnimationKind kind;
        if (kindName == "Fade") {
            kind = SettingsAnimationKind::Fade;
        } else if (kindName == "Position") {
            kind = SettingsAnimationKind::Position;
        } else if (kindName == "Scale") {
            kind = SettingsAnimationKind::Scale;
        } else {
            error = file + ": animation.kind must be \"Fade\", \"Position\" or \"Scale\"";
            return nullptr;
        }

        std::vector<std::unique_ptr<SettingsButtonBase>> buttons;
        const nlohmann::json& list = doc.at("buttons");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Indexed at() accepts arrays only, so a non-empty object under "buttons" ends in the
            // catch.
            const nlohmann::json& b = list.at(i);
            const std::string kindText = b.at("kind").get<std::string>();
            const std::string name = b.value("name", kindText);
            // Both kinds share one class and differ only in the preference key.
            if (kindText == "Sound" || kindText == "Music") {
                buttons.push_back(std::make_unique<SettingsSoundToggleButton>(
                    name, kindText == "Music" ? Key::MusicVolume : Key::SoundVolume,
                    b.at("activeSprite").get<std::string>(), b.at("disableSprite").get<std::string>()));
            } else if (kindText == "Vibration") {
                buttons.push_back(std::make_unique<SettingsVibrationToggleButton>(
                    name, b.at("activeSprite").get<std::string>(), b.at("disableSprite").get<std::string>()));
            } else if (kindText == "Link") {
                buttons.push_back(std::make_unique<SettingsLinkButton>(name, b.at("picture").get<std::string>(),
                                                                       b.at("url").get<std::string>(),
                                                                       b.value("isActive", true)));
            } else {
                // One unknown kind rejects the whole panel, unlike an empty entry given to the
                // constructor, which is merely logged.
                error = file + ": buttons[" + std::to_string(i) + "].kind \"" + kindText + "\" is not a button kind";
                return nullptr;
            }
        }
        return std::make_unique<SettingsPanel>("SettingsPanel", SettingsAnimation::Make(kind, timings),
                                               std::move(buttons), layout);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
}

}  // namespace simmer
