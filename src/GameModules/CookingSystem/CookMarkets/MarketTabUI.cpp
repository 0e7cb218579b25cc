/*
 * Builds a category tab with a captioned button and an underline. A tap only raises OnClick; the
 * tab does not select itself, so its owner calls SetSelected on the tabs to keep one highlighted.
 */
#include "GameModules/CookingSystem/CookMarkets/MarketTabUI.h"

#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
const char* TabCaption(IngredientType type) {
    switch (type) {
        case IngredientType::Protein:
            return "🥩 Protein";
        case IngredientType::Veggies:
            return "🥕 Veggies";
        case IngredientType::Other:
            return "🧈 Other";
        default:
            return "🧺 All";
    }
}
}  // namespace

MarketTabUI::MarketTabUI(IngredientType tabType) : UIElement("Tab_" + std::string(ToString(tabType))), type(tabType) {
    SetSizeDelta({225.0f, 110.0f});
    button = &AddChild<Button>("Button", TabCaption(tabType), ButtonLook::Card);
    // The bottom inset of 14 leaves room for the 8-high underline.
    button->Stretch(0.0f, 0.0f, 0.0f, 14.0f);
    button->Caption().SetFontSize(UITheme::SmallSize);
    frameSelected = &AddChild<Image>("Selected", UITheme::CarrotEdge);
    frameSelected->Place({0.5f, 1.0f}, {150.0f, 8.0f});
    frameSelected->style.cornerRadius = 4.0f;
    _tap = button->onClick.Subscribe([this] { OnClick.Raise(*this); });
    SetSelected(false);
}

void MarketTabUI::SetSelected(bool selected) {
    _selected = selected;
    frameSelected->SetActive(selected);
    button->SetLook(selected ? ButtonLook::Secondary : ButtonLook::Card);
    // Set after SetLook, so the caption ends at SmallSize in either look.
    button->Caption().SetFontSize(UITheme::SmallSize);
}

}  // namespace simmer
