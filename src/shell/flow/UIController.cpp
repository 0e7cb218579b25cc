/*
 * Runs the screens of a scene from set-up to teardown. Initialise gives each page a canvas and a
 * table entry, and InitialisePages then builds the contents. ShowPage and HidePage flip the
 * displayed flag and start the page's animation; the page reports back through OnPageOpened and
 * OnPageClosed. One pending callback is shared by all pages, and the pop-up queue asks MenuIsFree
 * through its gate.
 */
#include "shell/flow/UIController.h"

#include "platform/app/Application.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Popup.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIMainMenu.h"

namespace simmer {

namespace {
// Page canvases sit above the world and the main canvas, below pop-ups and the loading screen.
constexpr int MainCanvasOrder = 10;
// The first page gets 20, the next 21 and so on; null entries use up no number.
constexpr int FirstPageOrder = 20;
}  // namespace

UIController::UIController(Application& app, std::vector<std::unique_ptr<UIPage>> authoredPages)
    : pages(std::move(authoredPages)), _app(app) {}

UIController::~UIController() = default;

bool UIController::MenuIsFree() const {
    const auto it = pagesLink.find(std::type_index(typeid(UIMainMenu)));
    const UIPage* menu = it != pagesLink.end() ? it->second : nullptr;
    // The displayed flag drops as soon as a hide starts, while the canvas stays on until the page
    // reports closed, so both are checked.
    return menu != nullptr && menu->isPageDisplayed && menu->IsCanvasEnabled() && !HasPendingCallback() &&
           Popup::ShownCount() == 0;
}

void UIController::Initialise() {
    if (_initialised) {
        return;
    }
    _initialised = true;
    UIRoot& ui = _app.UI();
    mainCanvas = &ui.AddCanvas("Main Canvas", MainCanvasOrder);
    // A queue that is already published is shared; otherwise this scene publishes its own member,
    // which OnDestroy has to withdraw.
    if (PopupQueue::instance == nullptr) {
        PopupQueue::instance = &_ownPopups;
    }
    _popups = PopupQueue::instance;
    _popups->gate = [this] { return MenuIsFree(); };
    isTablet = IsTabletAspect(_app.WorldCamera().Aspect());
    const RectF view = _app.WorldCamera().Viewport();
    const CanvasScaler scaler = CanvasScaler::ForPortrait({view.w, view.h});
    mainCanvas->SetScaler(scaler);

    int order = FirstPageOrder;
    for (auto& page : pages) {
        if (!page) {
            continue;
        }
        // Creates the canvas that the next line dereferences, so the two calls cannot be swapped.
        page->CreateCanvas(ui, *this, order++);
        page->canvas->SetScaler(scaler);
        const UIPage& shown = *page;
        // typeid on the reference yields the page's concrete class, so GetPage finds a page by
        // that exact class and not by a base. A second page of the same class would replace the
        // first in this table.
        pagesLink[std::type_index(typeid(shown))] = page.get();
        if (auto* game = dynamic_cast<UIGame*>(page.get())) {
            gamePage = game;
        }
    }
}

bool UIController::AddPage(std::unique_ptr<UIPage> page) {
    // Canvases and table entries are made only in Initialise, so a page added later would have
    // neither.
    if (_initialised || !page) {
        return false;
    }
    pages.push_back(std::move(page));
    return true;
}

void UIController::InitialisePages() {
    for (auto& page : pages) {
        if (page) {
            page->Initialise();
            page->SetCanvasEnabled(false);
        }
    }
}

void UIController::ShowPage(UIPage& page) {
    if (page.isPageDisplayed) {
        return;
    }
    page.isPageDisplayed = true;
    page.ShowAnimation();
    page.SetCanvasEnabled(true);
    page.SetInputEnabled(true);
}

void UIController::HidePage(UIPage& page, std::function<void()> onPageClosed) {
    // The callback runs directly here and leaves any pending one untouched.
    if (!page.isPageDisplayed) {
        if (onPageClosed) {
            onPageClosed();
        }
        return;
    }
    // Flag and callback are stored before the animation starts, because a page may report closed
    // from inside HideAnimation and OnPageClosed must then find them.
    page.isPageDisplayed = false;
    localPageClosedCallback = std::move(onPageClosed);
    page.SetInputEnabled(false);
    page.HideAnimation();
}

void UIController::OnPageOpened(UIPage& page) {
    OnPageOpenedEvent.Raise(page, std::type_index(typeid(page)));
}

void UIController::OnPageClosed(UIPage& page) {
    page.SetCanvasEnabled(false);
    OnPageClosedEvent.Raise(page, std::type_index(typeid(page)));
    // Taken out first: the callback may hide another page and leave a new pending one.
    std::function<void()> callback = std::move(localPageClosedCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // HasPendingCallback and MenuIsFree rely on that.
    localPageClosedCallback = nullptr;
    if (callback) {
        callback();
    }
}

void UIController::OnPopupWindowOpened(UIElement& popupWindow) {
    OnPoupWindowStateChanged.Raise(popupWindow, true);
}

void UIController::OnPopupWindowClosed(UIElement& popupWindow) {
    OnPoupWindowStateChanged.Raise(popupWindow, false);
}

void UIController::SetGameUIInputState(bool state) {
    if (gamePage != nullptr) {
        gamePage->SetInputEnabled(state);
    }
}

Vec2 UIController::FixUIElementToWorld(Vec3 target, Vec3 offset) const {
    // The orthographic camera sees every depth, so nothing is ever behind it here.
    const Vec2 pixel = _app.WorldCamera().WorldToScreen(Vec2{target.x + offset.x, target.y + offset.y});
    // Before Initialise there is no main canvas, and the result stays in screen pixels.
    return mainCanvas != nullptr ? mainCanvas->FromPixel(pixel) : pixel;
}

void UIController::Update(float deltaTime) {
    for (auto& page : pages) {
        // A page that is hiding still gets updates, since its canvas goes off only in
        // OnPageClosed.
        if (page && page->IsCanvasEnabled()) {
            page->Update(deltaTime);
        }
    }
    _popups->Update();
}

void UIController::FixedUpdate(float deltaTime) {
    for (auto& page : pages) {
        if (page && page->IsCanvasEnabled()) {
            page->FixedUpdate(deltaTime);
        }
    }
}

void UIController::OnDestroy() {
    // What waits or holds belongs to this scene's pages and modules.
    _popups->Clear();
    // The gate captures this controller, and a shared queue can outlive it.
    _popups->gate = nullptr;
    // Only this scene's own queue is withdrawn; one published earlier stays for the next scene.
    if (PopupQueue::instance == &_ownPopups) {
        PopupQueue::instance = nullptr;
    }
    for (auto& page : pages) {
        if (page) {
            page->Unload();
        }
    }
}

}  // namespace simmer
