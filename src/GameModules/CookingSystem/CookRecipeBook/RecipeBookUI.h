#pragma once
// The recipe book popup: a page-turning book with one recipe per page, a buy button under each
// page of the open spread that puts the whole recipe into the market basket, and arrows to turn
// the pages. It also keeps the list of recipes ever cooked and stamps their pages.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookFile.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"
#include "utilities/Tween.h"

namespace simmer {

class BookView;
class Button;
class Kitchen;
class Label;
class Market;
class PaperUI;
struct RecipeSO;

class RecipeBookUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "RecipeBook";
    static constexpr std::string_view BuyText = "Buy all";
    static constexpr std::string_view BuyHelpText = "Put a whole recipe into the market basket";
    static constexpr std::string_view HintText =
        "Every dish you can cook is in this book.\nClose it when you are ready!";
    static constexpr float RefreshDelay = 0.3f;

    explicit RecipeBookUI(int paperCount, std::string title = "Recipe Book");
    ~RecipeBookUI() override;

    // Groups the tutorial switches on and off.
    UIElement* switchPageButtons = nullptr;
    UIElement* buyHelpButtons = nullptr;
    Button* previousPageButton = nullptr;
    Button* nextPageButton = nullptr;
    const RecipeSO* leftRecipeSO = nullptr;
    const RecipeSO* rightRecipeSO = nullptr;
    Button* leftAutoPurchaseButton = nullptr;
    Button* rightAutoPurchaseButton = nullptr;
    Market* market = nullptr;
    Kitchen* kitchen = nullptr;
    BookView* book = nullptr;
    RecipeBookFile file;
    Button* showButton = nullptr;
    // The tutorial's speech bubble over the book.
    UIElement* hint = nullptr;
    Label* progressText = nullptr;
    // Page views by slot.
    std::vector<PaperUI*> paperUIs;

    // What happens when the book is made: the buttons are bound, the file is read, the popup hides
    // and `showButton` opens it; the kitchen's meals are recorded from then on.
    void Init(Market* shop, Kitchen* owner, Button* openButton);
    void FindDisplayedRecipes();
    // Each buy button is there exactly when its side shows a recipe.
    void RefreshButtons();
    void FlipStart();
    void AddToBasketLeft();
    void AddToBasketRight();
    void KitchenComplete(const RecipeSO* recipe);
    // The cooked stamp on every page whose recipe is in the file, and the count under the book.
    void RefreshMarks();
    bool IsCooked(std::string_view saveId) const;
    void Save() const;

protected:
    // With the page-switch buttons off, the pages do not turn by touch either.
    void OnUpdate(float deltaTime) override;

private:
    SubscriptionBag _subscriptions;
    TweenHandle _refreshLater;

    void AddToBasket(const RecipeSO* recipe);
    void RefreshSwitchButtons();
};

}  // namespace simmer
