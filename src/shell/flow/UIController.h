#pragma once
// The page system: registers every page under its class, shows and hides them, keeps the single
// pending page-closed callback and fans out the page and pop-up events.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/ViewFit.h"
#include "shell/flow/UIPage.h"
#include "shell/flow/PopupQueue.h"
#include "utilities/Event.h"
#include "utilities/Math.h"

namespace simmer {

class Application;
class Canvas;
class GameController;
class UIGame;

class UIController : public Component {
public:
    // Aspect ratios (width / height) wider than 9:16 count as a tablet.
    static constexpr float TabletAspect = ViewFit::TabletAspect;

    UIController(Application& app, std::vector<std::unique_ptr<UIPage>> pages);
    ~UIController() override;

    static bool IsTabletAspect(float aspect) { return aspect > TabletAspect; }

    // Finds the canvas scaler, decides the tablet rule and registers every page under its class.
    void Initialise();
    // Builds every page in list order and disables its canvas.
    void InitialisePages();
    // A page from a module above the shell joins the table; only before Initialise (false after).
    bool AddPage(std::unique_ptr<UIPage> page);

    template <class Page>
    void Show() {
        if (Page* page = GetPage<Page>()) {
            ShowPage(*page);
        }
    }
    template <class Page>
    void Hide(std::function<void()> onPageClosed = {}) {
        if (Page* page = GetPage<Page>()) {
            HidePage(*page, std::move(onPageClosed));
        } else if (onPageClosed) {
            onPageClosed();
        }
    }
    template <class Page>
    Page* GetPage() const {
        const auto it = pagesLink.find(std::type_index(typeid(Page)));
        return it != pagesLink.end() ? static_cast<Page*>(it->second) : nullptr;
    }

    // If hidden: start its show animation, enable its canvas and input.
    void ShowPage(UIPage& page);
    // If shown: keep the callback as the single pending one, switch input off and start hiding;
    // if already hidden, call the callback at once.
    void HidePage(UIPage& page, std::function<void()> onPageClosed);

    void OnPageOpened(UIPage& page);
    // Disables the page's canvas, raises the closed event, then runs and clears the pending callback.
    void OnPageClosed(UIPage& page);
    void OnPopupWindowOpened(UIElement& popupWindow);
    void OnPopupWindowClosed(UIElement& popupWindow);

    // Switches the in-level screen's input.
    void SetGameUIInputState(bool state);
    // Where a world point (plus offset) appears on the main canvas, in canvas units.
    Vec2 FixUIElementToWorld(Vec3 target, Vec3 offset) const;

    UIGame* GamePage() const { return gamePage; }
    bool IsTablet() const { return isTablet; }
    Canvas* MainCanvas() const { return mainCanvas; }
    bool HasPendingCallback() const { return static_cast<bool>(localPageClosedCallback); }
    const std::vector<std::unique_ptr<UIPage>>& Pages() const { return pages; }

    // ---- events ----
    Event<UIPage&, std::type_index> OnPageOpenedEvent;
    Event<UIPage&, std::type_index> OnPageClosedEvent;
    Event<UIElement&, bool> OnPoupWindowStateChanged;

    // Popups that come on their own wait here for the main menu with nothing over it: the run's
    // queue when one was started before this scene, else one of this scene's own.
    PopupQueue& Popups() { return *_popups; }
    // True while the main menu shows, no page is opening or closing and no popup is open.
    bool MenuIsFree() const;

    // ---- state ----
    std::map<std::type_index, UIPage*> pagesLink;
    bool isTablet = false;
    Canvas* mainCanvas = nullptr;
    UIGame* gamePage = nullptr;
    std::function<void()> localPageClosedCallback;
    std::vector<std::unique_ptr<UIPage>> pages;
    // The game controller of this scene, set before the pages initialise.
    GameController* game = nullptr;

protected:
    void Update(float deltaTime) override;
    void FixedUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    bool _initialised = false;
    PopupQueue _ownPopups;
    PopupQueue* _popups = &_ownPopups;
};

}  // namespace simmer
