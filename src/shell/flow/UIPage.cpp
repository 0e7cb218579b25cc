/*
 * Links a page to its canvas, its input root and the controller that runs it. CreateCanvas must
 * come first, since Game and the two reports use the controller pointer it sets.
 */
#include "shell/flow/UIPage.h"

#include "platform/ui/UIRoot.h"
#include "shell/flow/UIController.h"

namespace simmer {

void UIPage::CreateCanvas(UIRoot& ui, UIController& controller, int sortOrder) {
    _controller = &controller;
    canvas = &ui.AddCanvas(_name, sortOrder);
    root = &canvas->AddChild<PageRoot>(_name);
    root->Stretch();
}

GameController& UIPage::Game() const {
    return *_controller->game;
}

void UIPage::SetCanvasEnabled(bool enabled) {
    if (canvas != nullptr) {
        canvas->SetActive(enabled);
    }
}

bool UIPage::IsCanvasEnabled() const {
    return canvas != nullptr && canvas->IsActiveSelf();
}

void UIPage::SetInputEnabled(bool enabled) {
    if (root != nullptr) {
        root->inputEnabled = enabled;
    }
}

bool UIPage::IsInputEnabled() const {
    return root != nullptr && root->inputEnabled;
}

// With no animation to wait for, the hide finishes inside the HidePage call. An override must call
// ReportClosed itself, or the canvas stays on and the callback stays pending.
void UIPage::HideAnimation() {
    ReportClosed();
}

void UIPage::ReportOpened() {
    _controller->OnPageOpened(*this);
}

void UIPage::ReportClosed() {
    _controller->OnPageClosed(*this);
}

}  // namespace simmer
