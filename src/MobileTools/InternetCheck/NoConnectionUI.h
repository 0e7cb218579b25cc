#pragma once
// The no-connection popup. It has no close button: the connection watch hides it when the network
// is back.
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class NoConnectionUI final : public PopupUI {
public:
    static constexpr const char* ObjectName = "NoConnectionUI";
    NoConnectionUI();
};

}  // namespace simmer
