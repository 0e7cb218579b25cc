#pragma once
// A label showing one named currency of the simple store, refreshed every frame.
#include "platform/ui/Label.h"

namespace simmer {

class SimpleCurrencySystem;

class DisplayCurrencyUI : public Label {
public:
    DisplayCurrencyUI(std::string name, const SimpleCurrencySystem& system, std::string currencyName);

    std::string currencyName;

protected:
    void OnUpdate(float deltaTime) override;

private:
    const SimpleCurrencySystem& _system;
    void Refresh();
};

}  // namespace simmer
