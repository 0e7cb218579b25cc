#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

PopupUI::PopupUI(std::string name, Vec2 cardSize, bool closeButton) : Popup(std::move(name), cardSize, closeButton) {
    _links += onOpened.Subscribe([this] { OnShow.Raise(); });
    _links += onClosed.Subscribe([this] { OnHide.Raise(); });
}

}  // namespace simmer
