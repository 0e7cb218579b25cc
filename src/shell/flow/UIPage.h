#pragma once
// Base of every screen. A page owns a canvas that is enabled only while it is shown and a root
// whose input is switched by the page system. Pages animate themselves in and out and tell the
// page system when they count as opened and when their hide has finished.
#include <string>

#include "shell/flow/PageRoot.h"
#include "utilities/Event.h"

namespace simmer {

class Canvas;
class GameController;
class UIController;
class UIRoot;

class UIPage {
public:
    explicit UIPage(std::string name) : _name(std::move(name)) {}
    virtual ~UIPage() = default;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    const std::string& Name() const { return _name; }

    bool isPageDisplayed = false;
    // The page's drawing surface and the root of its elements (the input receiver).
    Canvas* canvas = nullptr;
    PageRoot* root = nullptr;

    // Makes the page's canvas on the UI root; the page system calls it before Initialise.
    void CreateCanvas(UIRoot& ui, UIController& controller, int sortOrder);
    UIController& Controller() const { return *_controller; }
    GameController& Game() const;

    void SetCanvasEnabled(bool enabled);
    bool IsCanvasEnabled() const;
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const;

    // ---- the page's own behaviour, in slot order ----
    // Builds the page's elements (once).
    virtual void Initialise() {}
    // Starts showing; the page reports OnPageOpened when it counts as opened.
    virtual void ShowAnimation() {}
    // Starts hiding; the page must report OnPageClosed when done.
    virtual void HideAnimation();
    virtual void Unload() {}
    // Every frame while the canvas is enabled.
    virtual void Update(float /*deltaTime*/) {}
    // Every fixed step while the canvas is enabled.
    virtual void FixedUpdate(float /*deltaTime*/) {}

protected:
    void ReportOpened();
    void ReportClosed();

private:
    std::string _name;
    UIController* _controller = nullptr;
};

}  // namespace simmer
