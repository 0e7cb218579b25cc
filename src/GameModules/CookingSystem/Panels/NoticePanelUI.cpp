/*
 * Plays the notice as a chain of three tweens that share one handle: grow, settle, then a delayed
 * fade that ends in hiding the panel. Each completion callback starts the next tween and stores it
 * in that handle, so stopping the handle ends the chain at any stage.
 */
#include "GameModules/CookingSystem/Panels/NoticePanelUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"

namespace simmer {

NoticePanelUI::NoticePanelUI(std::string name, Vec2 size) : CanvasGroupUI(std::move(name)) {
    Place({0.5f, 0.5f}, size);
    blocksRaycasts = false;
    Image& panel = AddChild<Image>("Panel");
    panel.Stretch();
    panel.style = UITheme::RaisedStyle(UITheme::Tomato, UITheme::TomatoEdge, 50.0f);
    label = &panel.AddChild<Label>("Text", "", FontFace::Title, 52.0f, Color::White());
    label->Stretch(20.0f, 0.0f, 20.0f, 8.0f);
    label->SetAlignment(TextAlign::Center);
    label->SetWordWrap(false);
    label->SetBestFit(true, 30.0f);
}

NoticePanelUI::~NoticePanelUI() {
    // The tween callbacks capture this panel, so none may outlive it.
    _anim.Stop();
}

void NoticePanelUI::Pop(const std::string& text) {
    label->SetText(text);
    // A run still going would keep writing its own scale or alpha over the new one.
    _anim.Stop();
    Show();
    alpha = 1.0f;
    SetLocalScale(0.0f);
    _anim = UIAnimations::ScaleFromTo(*this, 0.0f, PopScale, PopSeconds, Ease::Linear);
    _anim.OnComplete([this] {
        _anim = UIAnimations::ScaleFromTo(*this, PopScale, 1.0f, PopSeconds, Ease::Linear);
        _anim.OnComplete([this] {
            _anim = UIAnimations::Value(*this, 1.0f, 0.0f, FadeSeconds, [this](float a) { alpha = a; });
            _anim.SetDelay(StaySeconds);
            _anim.OnComplete([this] { Hide(); });
        });
    });
}

}  // namespace simmer
