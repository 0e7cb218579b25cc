#pragma once
// A short notice that pops in over a screen and fades away on its own ("Not enough money!"):
// it springs from nothing past full size, settles, waits half a second and fades out.
#include <string>
#include <string_view>

#include "GameModules/CookingSystem/Panels/CanvasGroupUI.h"
#include "shell/currencies/CurrencyType.h"
#include "utilities/Math.h"
#include "utilities/Tween.h"

namespace simmer {

class Label;

class NoticePanelUI : public CanvasGroupUI {
public:
    static constexpr float PopSeconds = 0.1f;
    static constexpr float PopScale = 1.6f;
    static constexpr float StaySeconds = 0.5f;
    static constexpr float FadeSeconds = 0.2f;
    static constexpr std::string_view NotEnoughCoinsText = "Not enough coins!";
    static constexpr std::string_view NotEnoughMoneyText = "Not enough money!";

    static std::string_view NotEnoughText(CurrencyType currency) {
        return currency == CurrencyType::Coins ? NotEnoughCoinsText : NotEnoughMoneyText;
    }

    NoticePanelUI(std::string name, Vec2 size);
    ~NoticePanelUI() override;

    // Shows the text and plays the notice from the start (a notice already running starts over).
    void Pop(const std::string& text);

    Label* label = nullptr;

private:
    TweenHandle _anim;
};

}  // namespace simmer
