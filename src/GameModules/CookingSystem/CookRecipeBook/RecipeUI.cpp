/*
 * Draws a recipe in one of two layouts: a book page with ingredient rows, a note and a stamp, or a
 * tappable card with a cooked counter and a lock. The constructor builds one of them, and the
 * parts of the other are not created, so shared methods test those pointers before use. Displaying
 * stores the recipe, and the lock methods then choose frame, name and marks from the stored recipe
 * and count. A card therefore has to be given its recipe and count before SetLock is called.
 */
#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"

#include "GameModules/CookingSystem/CookRecipeBook/RecipeIngredientUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {
constexpr Color Ink = UITheme::Cocoa;
constexpr Color GoldSoft = Color::Hex(0xFFF3C9);
constexpr Color GoldEdge = Color::Hex(0xD9A21B);

PanelStyle FrameStyle(Color fill, Color border, float width) {
    PanelStyle s;
    s.color = fill;
    s.cornerRadius = 36.0f;
    s.borderWidth = width;
    s.borderColor = border;
    return s;
}
}  // namespace

RecipeUI::RecipeUI(std::string name, Layout layout) : UIElement(std::move(name)), _layout(layout) {
    lockFrame = FrameStyle(Color::Hex(0xEFE6D8), UITheme::Disabled, 4.0f);
    unlockFrame = FrameStyle(UITheme::Card, UITheme::Carrot, 5.0f);
    completeFrame = FrameStyle(GoldSoft, GoldEdge, 7.0f);
    if (layout == Layout::Page) {
        BuildPage();
    } else {
        BuildCard();
    }
    // The frame exists only once one of the two build methods has run, so its first style is set
    // here.
    frame->style = unlockFrame;
    // The pool makes new rows as children of whichever container Fill passes to it.
    _pool = std::make_unique<UIItemPool<RecipeIngredientUI>>(
        [](UIElement& parent) -> RecipeIngredientUI& { return parent.AddChild<RecipeIngredientUI>(); });
}

RecipeUI::~RecipeUI() = default;

void RecipeUI::BuildPage() {
    Stretch();
    // Makes DisplayName use ClearName in place of the full naming on book pages.
    hideNumbers = true;
    frame = &AddChild<Image>("Frame");
    frame->Place({0.5f, 0.0f}, {250.0f, 250.0f}, {0.0f, 40.0f});
    icon = &frame->AddChild<Image>("Icon");
    icon->Stretch(30.0f, 30.0f, 30.0f, 30.0f);
    recipeName = &AddChild<Label>("Name", std::string(), FontFace::Title, 48.0f, Ink);
    recipeName->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    recipeName->SetPivot({0.5f, 0.0f});
    recipeName->SetSizeDelta({-40.0f, 120.0f});
    recipeName->SetAnchoredPosition({0.0f, 300.0f});
    recipeName->SetBestFit(true, 34.0f);
    Image& rule = AddChild<Image>("Rule", UITheme::CardBorder);
    rule.SetAnchors({0.12f, 0.0f}, {0.88f, 0.0f});
    rule.SetSizeDelta({0.0f, 4.0f});
    rule.SetAnchoredPosition({0.0f, 430.0f});
    Label& heading = AddChild<Label>("IngredientsTitle", "Ingredients", FontFace::BodyBold, 34.0f, UITheme::CocoaSoft);
    heading.Place({0.5f, 0.0f}, {400.0f, 50.0f}, {0.0f, 445.0f});
    auto& rows = AddChild<LinearLayoutGroup>("Ingredients", LayoutAxis::Vertical);
    rows.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rows.SetPivot({0.5f, 0.0f});
    // Rows are 64 high with 4 between them, so five take 5 * 64 + 4 * 4 = 336 of the 340 units; a
    // sixth would need 404.
    rows.SetSizeDelta({-90.0f, 340.0f});
    rows.SetAnchoredPosition({0.0f, 505.0f});
    rows.spacing = 4.0f;
    container = &rows;
    note = &AddChild<Label>("Note", std::string(), FontFace::Body, 32.0f, UITheme::CocoaSoft);
    note->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    note->SetPivot({0.5f, 1.0f});
    note->SetSizeDelta({-70.0f, 110.0f});
    note->SetAnchoredPosition({0.0f, -20.0f});
    note->SetBestFit(true, 30.0f);
    completeMark = &AddChild<Image>("CompleteMark", UITheme::Basil);
    // The member has a more general type, so the cast is needed to reach the style. It holds
    // because the object was created as an Image one line earlier.
    auto* stamp = static_cast<Image*>(completeMark);
    stamp->style = UITheme::RaisedStyle(UITheme::Basil, UITheme::BasilEdge, 26.0f);
    stamp->style.bottomEdge = 5.0f;
    stamp->Place({1.0f, 0.0f}, {200.0f, 64.0f}, {-34.0f, 30.0f});
    stamp->SetRotation(8.0f);
    // The title face has no tick of its own: the tick is a picture.
    Image& tick = stamp->AddChild<Image>("Tick");
    tick.emoji = "✅";
    tick.Place({0.0f, 0.5f}, {44.0f, 44.0f}, {12.0f, -2.0f});
    Label& cooked = stamp->AddChild<Label>("Text", "Cooked", FontFace::Title, 32.0f, Color::White());
    cooked.Stretch(56.0f, 0.0f, 8.0f, 5.0f);
    // The stamp starts hidden; on a page it is the book popup's RefreshMarks that switches it.
    completeMark->SetActive(false);
}

// All parts are children of the button, so the card's whole face belongs to it. No container is
// set here, which makes Fill stop after the name.
void RecipeUI::BuildCard() {
    SetSizeDelta(CardSize);
    clickButton = &AddChild<Button>("Click", std::string(), ButtonLook::Plain);
    clickButton->Stretch();
    frame = &clickButton->AddChild<Image>("Frame");
    frame->Stretch();
    icon = &clickButton->AddChild<Image>("Icon");
    icon->Place({0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 28.0f});
    recipeName = &clickButton->AddChild<Label>("Name", std::string(), FontFace::BodyBold, 34.0f, Ink);
    recipeName->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    recipeName->SetPivot({0.5f, 0.0f});
    recipeName->SetSizeDelta({-24.0f, 84.0f});
    recipeName->SetAnchoredPosition({0.0f, 184.0f});
    recipeName->SetBestFit(true, 30.0f);
    recipeName->SetLineSpacing(0.9f);
    Image& pill = clickButton->AddChild<Image>("CookedPill", Color::Hex(0xF4E7D2));
    pill.style.cornerRadius = 24.0f;
    pill.Place({0.5f, 1.0f}, {140.0f, 52.0f}, {0.0f, -16.0f});
    cookedTimes = &pill.AddChild<Label>("CookedTimes", std::string(), FontFace::Title, 34.0f, Ink);
    cookedTimes->Stretch();
    // Sits at the bottom centre, where the cooked pill is too; Lock and Unlock show one and hide
    // the other.
    lockMark = &clickButton->AddChild<Image>("LockMark");
    lockMark->emoji = "🔒";
    lockMark->Place({0.5f, 1.0f}, {56.0f, 56.0f}, {0.0f, -14.0f});
    lockMark->SetActive(false);
    completeMark = &clickButton->AddChild<Image>("CompleteMark");
    static_cast<Image*>(completeMark)->emoji = "⭐";
    completeMark->Place({1.0f, 0.0f}, {70.0f, 70.0f}, {-8.0f, 8.0f});
    completeMark->SetActive(false);
    // Passes the card itself along, so one listener can serve many cards. The lock is not checked
    // here: a tap on a locked card is raised as well, and the listener has to decide.
    _tap = clickButton->onClick.Subscribe([this] { OnClick.Raise(*this); });
}

std::string RecipeUI::DisplayName() const {
    if (_recipe == nullptr) {
        return std::string();
    }
    return hideNumbers ? _recipe->ClearName() : _recipe->naming;
}

// Returns the old rows to the pool before taking new ones, so showing another recipe reuses them
// and does not pile up elements. A null recipe empties the rows and leaves the name label as it
// was.
void RecipeUI::Fill(const RecipeSO* recipe) {
    _recipe = recipe;
    for (RecipeIngredientUI* row : _rows) {
        _pool->Return(*row);
    }
    // The pointers must be dropped once the rows are back in the pool, or the next Fill would
    // return the same rows twice.
    _rows.clear();
    if (recipe == nullptr) {
        return;
    }
    recipeName->SetText(DisplayName());
    if (container == nullptr) {
        return;
    }
    for (const IngredientData& entry : recipe->ingredients) {
        RecipeIngredientUI& row = _pool->Get(*container);
        row.SetName("Ingredient_" + (entry.ingredientSO != nullptr ? entry.ingredientSO->saveId : std::string()));
        row.Set(&entry);
        _rows.push_back(&row);
    }
}

void RecipeUI::Display(const RecipeSO* recipe) {
    Fill(recipe);
    SetActive(true);
}

// Differs from Display in that it does not switch the element on.
void RecipeUI::DisplayWithAnimation(const RecipeSO* recipe) {
    Fill(recipe);
}

void RecipeUI::DisplayForInfo(const RecipeSO* recipe) {
    Display(recipe);
    if (recipe != nullptr) {
        icon->emoji = recipe->icon;
    }
}

// Stores the count that Unlock later compares with cookTimesToUnlock; 3 of 5 shows as "3/5". It
// also writes the real name, so on a locked card SetLock has to follow to cover it again.
void RecipeUI::DisplayForAchivementPage(const RecipeSO* recipe, int cooked) {
    _recipe = recipe;
    _cooked = cooked;
    if (recipe == nullptr) {
        return;
    }
    if (cookedTimes != nullptr) {
        cookedTimes->SetText(std::to_string(cooked) + "/" + std::to_string(recipe->cookTimesToUnlock));
    }
    icon->emoji = recipe->icon;
    recipeName->SetText(DisplayName());
}

void RecipeUI::SetLock(bool locked) {
    if (locked) {
        Lock();
    } else {
        Unlock();
    }
}

void RecipeUI::Lock() {
    _locked = true;
    frame->style = lockFrame;
    // The picture stays and is only tinted; Unlock sets the colour back to white.
    icon->SetColor(LockedTint);
    recipeName->SetText(std::string(LockedName));
    if (cookedTimes != nullptr) {
        // The label's parent is the pill. Hiding just the label would leave an empty pill under
        // the lock.
        cookedTimes->Parent()->SetActive(false);
    }
    if (lockMark != nullptr) {
        lockMark->SetActive(true);
    }
    HideCompleteMark();
}

void RecipeUI::Unlock() {
    _locked = false;
    // Reaching the target is enough: with cookTimesToUnlock at 5, a count of 5 gives the gold
    // frame and 4 the ordinary one. Without a recipe the result is false.
    const bool mastered = _recipe != nullptr && _cooked >= _recipe->cookTimesToUnlock;
    frame->style = mastered ? completeFrame : unlockFrame;
    icon->SetColor(Color::White());
    // Lock wrote LockedName over the label, so the name has to be set again from the stored
    // recipe.
    recipeName->SetText(DisplayName());
    if (cookedTimes != nullptr) {
        cookedTimes->Parent()->SetActive(true);
    }
    if (lockMark != nullptr) {
        lockMark->SetActive(false);
    }
    // On a page the stamp means that the recipe is in the saved cooked list, which the book popup
    // decides. Only on a card does the mark follow the count.
    if (_layout == Layout::Card) {
        if (mastered) {
            ShowCompleteMark();
        } else {
            HideCompleteMark();
        }
    }
}

void RecipeUI::ShowCompleteMark() {
    if (completeMark != nullptr) {
        completeMark->SetActive(true);
    }
}

void RecipeUI::HideCompleteMark() {
    if (completeMark != nullptr) {
        completeMark->SetActive(false);
    }
}

}  // namespace simmer
