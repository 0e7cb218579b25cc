/*
 * Shows a named currency's amount by polling the store each update, so it needs no subscription.
 */
#include "shell/currencies/DisplayCurrencyUI.h"

#include "shell/currencies/SimpleCurrencySystem.h"

namespace simmer {

DisplayCurrencyUI::DisplayCurrencyUI(std::string name, const SimpleCurrencySystem& system, std::string currency)
    : Label(std::move(name), {}, FontFace::BodyBold, 40.0f), currencyName(std::move(currency)), _system(system) {
    Refresh();
}

void DisplayCurrencyUI::OnUpdate(float /*deltaTime*/) {
    Refresh();
}

void DisplayCurrencyUI::Refresh() {
    std::string text = std::to_string(_system.Get(currencyName));
    // The text is set only when it differs, so an unchanged amount does not touch the label.
    if (text != Text()) {
        SetText(std::move(text));
    }
}

}  // namespace simmer
