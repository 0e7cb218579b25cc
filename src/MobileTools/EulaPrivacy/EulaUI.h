#pragma once
// The licence-and-privacy popup: a short text, a button that opens the licence page and the accept
// button. It has no close button: the game cannot be played until it is accepted.
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class EulaUI final : public PopupUI {
public:
    EulaUI();
    Button& AcceptButton() { return *_accept; }
    Button& LinkButton() { return *_link; }

private:
    Button* _accept = nullptr;
    Button* _link = nullptr;
};

}  // namespace simmer
