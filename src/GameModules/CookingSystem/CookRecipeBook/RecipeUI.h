#pragma once
// The recipe card shared by the book's pages and the gallery: the recipe's name, its picture in a
// frame, and either its ingredient rows (a page) or its cook count against mastery (a gallery
// card). A locked card hides what the recipe is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/UIItemPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "utilities/Event.h"

namespace simmer {

class RecipeIngredientUI;
struct RecipeSO;

class RecipeUI : public UIElement {
public:
    enum class Layout { Page, Card };

    static constexpr std::string_view LockedName = "? ? ?";
    static constexpr Vec2 CardSize{290.0f, 350.0f};
    static constexpr Color LockedTint{0.0f, 0.0f, 0.0f, 1.0f};

    RecipeUI(std::string name, Layout layout);
    ~RecipeUI() override;

    Label* recipeName = nullptr;
    Image* icon = nullptr;
    Image* frame = nullptr;
    PanelStyle lockFrame;
    PanelStyle unlockFrame;
    PanelStyle completeFrame;
    // Optional parts: null where the layout has none.
    Label* cookedTimes = nullptr;
    Button* clickButton = nullptr;
    UIElement* completeMark = nullptr;
    // A gallery card's padlock while locked.
    Image* lockMark = nullptr;
    // A page's line of advice under the ingredients.
    Label* note = nullptr;
    // Shows the name without its number ("Fried Eggs" for "1. Fried Eggs").
    bool hideNumbers = false;
    LayoutGroup* container = nullptr;

    Event<RecipeUI&> OnClick;

    // Name and ingredient rows, then the card is switched on.
    void Display(const RecipeSO* recipe);
    // The same, leaving the card's activity alone.
    void DisplayWithAnimation(const RecipeSO* recipe);
    // Display and the picture.
    void DisplayForInfo(const RecipeSO* recipe);
    // A gallery card: picture, name and "cooked/mastery"; no ingredient rows.
    void DisplayForAchivementPage(const RecipeSO* recipe, int cooked);
    void SetLock(bool locked);
    void Lock();
    void Unlock();
    void ShowCompleteMark();
    void HideCompleteMark();

    const RecipeSO* Recipe() const { return _recipe; }
    int Cooked() const { return _cooked; }
    bool IsLocked() const { return _locked; }
    const std::vector<RecipeIngredientUI*>& Rows() const { return _rows; }

private:
    Layout _layout;
    const RecipeSO* _recipe = nullptr;
    int _cooked = 0;
    bool _locked = false;
    std::unique_ptr<UIItemPool<RecipeIngredientUI>> _pool;
    std::vector<RecipeIngredientUI*> _rows;
    Subscription _tap;

    void BuildPage();
    void BuildCard();
    void Fill(const RecipeSO* recipe);
    std::string DisplayName() const;
};

}  // namespace simmer
