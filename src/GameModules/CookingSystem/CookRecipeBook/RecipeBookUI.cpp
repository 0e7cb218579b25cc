/*
 * Builds the recipe book popup, follows the open spread and keeps the cooked list. The constructor
 * lays out the parts and Init connects them, so Init has to run before the buttons do anything.
 * Opening the book or finishing a page turn leads to RefreshButtons, which works out the two
 * recipes on show; the buy buttons then act on those. A finished meal takes another path:
 * KitchenComplete adds it to the file, saves and restamps the pages.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"

#include <algorithm>

#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookRecipeBook/PaperUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "platform/ui/BookView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "save/PreferenceRecord.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
constexpr Vec2 CardSize{1060.0f, 1560.0f};
constexpr Vec2 BookSize{1020.0f, 1060.0f};
constexpr float BookTop = 150.0f;
constexpr Color Leather = Color::Hex(0xB5653A);
constexpr Color LeatherEdge = Color::Hex(0x8A4A28);
}  // namespace

RecipeBookUI::RecipeBookUI(int paperCount, std::string title) : PopupUI(std::string(ObjectName), CardSize) {
    Image& card = Card();
    card.style.color = Color::Hex(0xF7E9D2);
    ScreenWidgets::AddTitle(card, "Title", "📖 " + title, UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {800.0f, 110.0f}, {0.0f, 26.0f});

    // The leather cover peeks out round the pages.
    Image& cover = card.AddChild<Image>("Cover", Leather);
    cover.style.cornerRadius = 30.0f;
    cover.style.bottomEdge = 14.0f;
    cover.style.edgeColor = LeatherEdge;
    cover.style.shadow = true;
    cover.Place({0.5f, 0.0f}, {BookSize.x + 10.0f, BookSize.y + 14.0f}, {0.0f, BookTop - 6.0f});
    book = &card.AddChild<BookView>("Book", paperCount);
    book->coverColor = Leather;
    book->Place({0.5f, 0.0f}, BookSize, {0.0f, BookTop});
    // One view goes in per slot, in order, so a view's index in paperUIs equals its slot number
    // and its ID. The spread arithmetic in FindDisplayedRecipes relies on that. The view's
    // recipeUI must already be set when its constructor returns.
    for (int slot = 0; slot < book->PageCount(); ++slot) {
        PaperUI& paper = book->Page(slot).AddChild<PaperUI>("Page - " + std::to_string(slot));
        paper.recipeUI->SetName("Recipe - " + std::to_string(slot));
        paper.ID = slot;
        paperUIs.push_back(&paper);
    }

    // The row under the book starts at 150 + 1060 + 30 = 1240, which leaves 320 of the card's 1560
    // for the buttons, help line and cooked count.
    const float below = BookTop + BookSize.y + 30.0f;
    buyHelpButtons = &card.AddChild<UIElement>("BuyHelpButtons");
    buyHelpButtons->Stretch();
    leftAutoPurchaseButton =
        &ScreenWidgets::AddButton(*buyHelpButtons, "BookBuyLeftButton", std::string(BuyText), ButtonLook::Secondary,
                                  {0.5f, 0.0f}, {320.0f, 130.0f}, {-235.0f, below});
    ScreenWidgets::AddButtonIcon(*leftAutoPurchaseButton, "🛒", 64.0f);
    leftAutoPurchaseButton->Caption().SetFontSize(46.0f);
    rightAutoPurchaseButton =
        &ScreenWidgets::AddButton(*buyHelpButtons, "BookBuyRightButton", std::string(BuyText), ButtonLook::Secondary,
                                  {0.5f, 0.0f}, {320.0f, 130.0f}, {235.0f, below});
    ScreenWidgets::AddButtonIcon(*rightAutoPurchaseButton, "🛒", 64.0f);
    rightAutoPurchaseButton->Caption().SetFontSize(46.0f);
    ScreenWidgets::AddBody(*buyHelpButtons, "BuyHelp", std::string(BuyHelpText), UITheme::SmallSize, UITheme::CocoaSoft)
        .Place({0.5f, 0.0f}, {900.0f, 50.0f}, {0.0f, below + 150.0f});

    // One parent for both arrows lets them go off together, and OnUpdate reads this parent's
    // switch to decide whether the pages take touches.
    switchPageButtons = &card.AddChild<UIElement>("SwitchPageButtons");
    switchPageButtons->Stretch();
    previousPageButton = &ScreenWidgets::AddIconButton(*switchPageButtons, "BookPrevPageButton", "◀️", {0.0f, 0.0f},
                                                       110.0f, {16.0f, below + 10.0f});
    nextPageButton = &ScreenWidgets::AddIconButton(*switchPageButtons, "BookNextPageButton", "▶️", {1.0f, 0.0f},
                                                   110.0f, {-16.0f, below + 10.0f});
    progressText = &ScreenWidgets::AddBody(card, "CookedCount", std::string(), UITheme::BodySize, UITheme::Cocoa);
    progressText->Place({0.5f, 1.0f}, {800.0f, 60.0f}, {0.0f, -30.0f});

    // The tutorial's bubble talks about the pages and the close button, so it covers neither: it
    // sits under the spread, where the buy and page buttons are hidden while it shows.
    Image& bubble = card.AddChild<Image>("Hint");
    bubble.style = UITheme::CardStyle(30.0f);
    bubble.style.borderColor = UITheme::Carrot;
    bubble.style.borderWidth = 4.0f;
    bubble.Place({0.5f, 0.0f}, {860.0f, 170.0f}, {0.0f, below + 10.0f});
    ScreenWidgets::AddBody(bubble, "Text", std::string(HintText), UITheme::BodySize, UITheme::Cocoa)
        .Stretch(24.0f, 12.0f, 24.0f, 12.0f);
    hint = &bubble;
    hint->SetActive(false);
}

RecipeBookUI::~RecipeBookUI() {
    // The delayed call captures this, so it must not outlive the popup.
    _refreshLater.Stop();
}

// Meant for one call per popup: a second would subscribe the buttons again, and one tap would run
// its handler twice. With a null kitchen no meals are recorded from here.
void RecipeBookUI::Init(Market* shop, Kitchen* owner, Button* openButton) {
    market = shop;
    kitchen = owner;
    showButton = openButton;
    _subscriptions += leftAutoPurchaseButton->onClick.Subscribe([this] { AddToBasketLeft(); });
    _subscriptions += rightAutoPurchaseButton->onClick.Subscribe([this] { AddToBasketRight(); });
    _subscriptions += previousPageButton->onClick.Subscribe([this] { book->FlipBackward(); });
    _subscriptions += nextPageButton->onClick.Subscribe([this] { book->FlipForward(); });

    // Loaded before the kitchen subscription and RefreshMarks, since both work from this list.
    file = PreferenceRecord::Load<RecipeBookFile>(RecipeBookFile::Key);
    Hide();
    if (showButton != nullptr) {
        showButton->SetActive(true);
        _subscriptions += showButton->onClick.Subscribe([this] { Show(); });
    }
    _subscriptions += OnShow.Subscribe([this] { RefreshButtons(); });
    // The first refresh waits 0.3 seconds when there is a tween engine and happens at once when
    // there is none.
    if (TweenEngine* tweens = Tweens()) {
        _refreshLater = tweens->DelayedCall(RefreshDelay, [this] { RefreshButtons(); });
    } else {
        RefreshButtons();
    }
    if (kitchen != nullptr) {
        _subscriptions +=
            kitchen->OnCookComplete.Subscribe([this](const RecipeSO* recipe) { KitchenComplete(recipe); });
    }
    _subscriptions += book->onFlipped.Subscribe([this] { RefreshButtons(); });
    _subscriptions += book->onFlipStart.Subscribe([this] { FlipStart(); });
    RefreshMarks();
}

void RecipeBookUI::OnUpdate(float deltaTime) {
    PopupUI::OnUpdate(deltaTime);
    book->raycastTarget = switchPageButtons->IsActiveSelf();
}

void RecipeBookUI::FindDisplayedRecipes() {
    const int c = book->CurrentPaper();
    // A slot off either end counts as an empty side, so the first and last spreads need no special
    // case.
    auto recipeAt = [this](int slot) -> const RecipeSO* {
        if (slot < 0 || slot >= book->PageCount() || slot >= static_cast<int>(paperUIs.size())) {
            return nullptr;
        }
        return paperUIs[static_cast<std::size_t>(slot)]->Recipe();
    };
    // Paper c has slot 2c - 1 on its left and 2c on its right: c = 3 shows slots 5 and 6. At c = 0
    // the left slot is -1, so that side is null.
    leftRecipeSO = recipeAt(2 * c - 1);
    rightRecipeSO = recipeAt(2 * c);
}

void RecipeBookUI::RefreshButtons() {
    FindDisplayedRecipes();
    leftAutoPurchaseButton->SetActive(leftRecipeSO != nullptr);
    rightAutoPurchaseButton->SetActive(rightRecipeSO != nullptr);
    RefreshSwitchButtons();
}

void RecipeBookUI::RefreshSwitchButtons() {
    const int c = book->CurrentPaper();
    // Forward only while a later page holds a recipe: the blank pages at the back are not worth a trip.
    bool laterRecipe = false;
    // The next spread's left slot is 2(c + 1) - 1, or 2c + 1, so the search starts just past the
    // open pages. With recipes in slots 0 to 4, c = 1 finds one in slot 3 and allows forward,
    // while c = 2 starts at 5 and finds none.
    for (int slot = 2 * c + 1; slot < static_cast<int>(paperUIs.size()); ++slot) {
        if (paperUIs[static_cast<std::size_t>(slot)]->Recipe() != nullptr) {
            laterRecipe = true;
            break;
        }
    }
    previousPageButton->SetInteractable(c > 0);
    nextPageButton->SetInteractable(laterRecipe && c < book->PaperCount());
}

void RecipeBookUI::FlipStart() {
    // The two recipe pointers still name the old spread while the page moves; RefreshButtons
    // brings the buttons back after the turn.
    leftAutoPurchaseButton->SetActive(false);
    rightAutoPurchaseButton->SetActive(false);
}

void RecipeBookUI::AddToBasketLeft() {
    AddToBasket(leftRecipeSO);
}

void RecipeBookUI::AddToBasketRight() {
    AddToBasket(rightRecipeSO);
}

void RecipeBookUI::AddToBasket(const RecipeSO* recipe) {
    // The book closes even when there is no recipe or no market, and it closes before the market
    // view opens.
    Hide();
    if (market == nullptr || recipe == nullptr) {
        return;
    }
    market->AddToBasket(*recipe);
    market->Display(market->LastDisplayType());
}

void RecipeBookUI::KitchenComplete(const RecipeSO* recipe) {
    // A repeated meal stops here, which keeps added ids unique and avoids a needless write.
    if (recipe == nullptr || IsCooked(recipe->saveId)) {
        return;
    }
    file.completeRecipes.push_back(recipe->saveId);
    Save();
    RefreshMarks();
}

bool RecipeBookUI::IsCooked(std::string_view saveId) const {
    return std::find(file.completeRecipes.begin(), file.completeRecipes.end(), saveId) != file.completeRecipes.end();
}

// Counts filled pages, not saved ids, so an id whose recipe has no page is left out: 12 filled
// pages with 3 cooked read "Cooked 3 of 12 recipes" even if the file lists 4 ids.
void RecipeBookUI::RefreshMarks() {
    int pages = 0;
    int cooked = 0;
    for (PaperUI* paper : paperUIs) {
        const RecipeSO* recipe = paper->Recipe();
        if (recipe == nullptr) {
            continue;
        }
        ++pages;
        if (IsCooked(recipe->saveId)) {
            ++cooked;
            paper->recipeUI->ShowCompleteMark();
        } else {
            paper->recipeUI->HideCompleteMark();
        }
    }
    progressText->SetText("Cooked " + std::to_string(cooked) + " of " + std::to_string(pages) + " recipes");
}

void RecipeBookUI::Save() const {
    PreferenceRecord::Save(RecipeBookFile::Key, file);
}

}  // namespace simmer
