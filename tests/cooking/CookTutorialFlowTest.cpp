// The cooking tutorial in the whole game on the harness: a player with two tutorial level rewards
// comes back to the main menu and is led, tap by tap, through the daily login, the kitchen, the
// market and the oven to the collected meal; the menu stays locked until then. Also the ways the
// tutorial never starts or ends early, and a restart in the middle of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookInventory/IngredientUI.h"
#include "GameModules/CookingSystem/CookInventory/Inventory.h"
#include "core/GameChecks.h"
#include "GameModules/CookingSystem/CookHelp/HelpIndicatorUI.h"
#include "GameModules/CookingSystem/CookHelp/HelpPages.h"
#include "GameModules/CookingSystem/CookHelp/HelpUI.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketIngredientUI.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorial.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialsUI.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "e2e/FlowFixture.h"
#include "harness/OutboxText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/BookView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "save/PreferenceRecord.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/PopupQueue.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIGame.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using CoreGame::Tabs::TabsPanelController;

// The helpers observe the tutorial from several sides: overlays on screen, the step and completion
// flag in the preferences, the captured log and the analytics outbox. A test calls BootWith first,
// then either plays the fifth level or calls Flow().ReturnToMenu(), because the chain starts on
// the way back to the menu and not at boot. The accessors look their objects up again on each
// call, so they read the current world after a restart too.
class CookTutorialFlowTest : public FlowTest {
protected:
    // The game as the binary boots it (tab bar, live-ops, cooking), past the first-level lesson.
    static GameHarness::Options GameOptions(std::vector<std::pair<std::string, std::string>> extra = {}) {
        // Extra settings are appended behind the two defaults and not merged with them. A test
        // that passes showKitchenTutorial as false therefore leaves two entries for that key in
        // the list and relies on the later one winning.
        GameHarness::Options options;
        options.settings = {{"showTutorial", "false"}, {"showKitchenTutorial", "true"}};
        for (auto& setting : extra) {
            options.settings.push_back(std::move(setting));
        }
        return options;
    }

    // A player who finished `maxReached` levels and holds the given tutorial progress.
    void BootWith(int maxReached, const KitchenTutorialSave& save,
                  std::vector<std::pair<std::string, std::string>> extra = {}) {
        // The game is booted twice. The first boot provides the level controller and the
        // preferences to write the progress into; the restart then makes the game start up with
        // that progress, as it would for a returning player. The 2.6 seconds wait out the loading
        // screen.
        BootToMenu(GameOptions(std::move(extra)));
        Level().SetMaxLevels(maxReached);
        PreferenceRecord::Save(KitchenTutorialSave::Key, save);
        ASSERT_TRUE(harness->Restart()) << harness->LastError();
        harness->Seconds(2.6);
        ASSERT_TRUE(IsShown<UIMainMenu>());
    }

    Cook& Root() {
        GameObject* object = harness->App().World().Find("Game/Cook");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Cook>();
    }
    CookTutorial& Tutorial() { return *Root().tutorial(); }
    // Call this only while the tutorial still has its overlays: Tutorial().Overlays() is null once
    // the tutorial is complete or switched off. ShownOverlays() checks for that first and can be
    // called at any stage.
    CookTutorialsUI& Overlays() { return *Tutorial().Overlays(); }
    Kitchen& TheKitchen() { return *Root().kitchen(); }
    Market& TheMarket() { return *Root().market(); }
    TabsPanelController& Bar() { return *TabsPanelController::instance; }
    bool TabLocked(const char* name) { return !Bar().FindTab(name)->UI().IsActive(); }
    // Reads the object's own active flag, so an object under an inactive parent does not count as
    // hidden here.
    bool Hidden(const char* name) { return !harness->App().UI().Find(name)->IsActiveSelf(); }
    // Read back from the preferences and not from the running tutorial, so each check of the step
    // also proves that it was saved.
    int Step() const { return PreferenceRecord::Load<KitchenTutorialSave>(KitchenTutorialSave::Key).currentStep; }
    // A missing key reads as 0, so a player who never got to the end counts as not complete.
    bool MarkedComplete() const { return harness->Services().prefs->GetInt(KitchenTutorialSave::CompleteKey, 0) == 1; }
    // Overlays on screen, by name.
    std::vector<std::string> ShownOverlays() {
        std::vector<std::string> shown;
        if (Tutorial().Overlays() == nullptr) {
            return shown;
        }
        // An overlay counts only if it is visible itself and its parents are active as well. The
        // tests compare the whole list with a single name, so a second overlay left on screen
        // fails them just like a missing one.
        for (CookTutorialUI* overlay : Overlays().All()) {
            if (overlay->IsVisible() && overlay->IsActiveInHierarchy()) {
                shown.push_back(overlay->Name());
            }
        }
        return shown;
    }
    // Every stage's screen, kept in the build folder for review.
    void Shot(const std::string& name) {
        // The name becomes part of the file name: "6-market-hint" is written as
        // cook-tutorial-6-market-hint.png.
        const std::string path =
            (std::filesystem::path(SIMMER_TEST_BINARY_DIR) / ("cook-tutorial-" + name + ".png")).string();
        EXPECT_TRUE(harness->Screenshot(path)) << harness->LastError();
    }
    // Lines of the tutorial's log, in order.
    static std::vector<std::string> TutorialLines(const ScopedLogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            // rfind with position 0 is a starts-with test. The "Kitchen tutorial continued" line
            // lacks the common prefix, so it is matched as a whole line.
            if (entry.line.rfind("Tutorial - ", 0) == 0 || entry.line == "Kitchen tutorial continued") {
                lines.push_back(entry.line);
            }
        }
        return lines;
    }
    // The Adjust tokens in the analytics outbox, in order.
    std::vector<std::string> TutorialTokens() {
        std::istringstream file(OutboxText(*harness));
        std::vector<std::string> tokens;
        std::string line;
        while (std::getline(file, line)) {
            const auto at = line.find("cktut");
            if (at != std::string::npos) {
                // Takes the five letters and one digit after them, at most one token per outbox
                // line. This holds for cktut0 to cktut9; a two-digit number would be cut to its
                // first digit.
                tokens.push_back(line.substr(at, 6));
            }
        }
        return tokens;
    }
    // From the menu with the chain about to start, straight through to the placing hint.
    void ReachTheTable() {
        WinFifthLevelAndClaim();
        for (const char* tap : {"DailyLoginTutorial/Card/Button", "DailyLoginDay1Collect", "",
                                "EnterKitchenTutorial/Card/Button", "OpenRecipeBookTutorial/Card/Button",
                                "RecipeBook/Card/Close", "MarketTutorial/Card/Button"}) {
            // An empty name in the list is a step that only waits. After the day 1 reward the
            // calendar stays open for 0.65 s, longer than the 0.6 s pause after one tap; with the
            // extra step 1.2 s pass before the kitchen hint is tapped.
            if (*tap != '\0') {
                Tap(tap);
            }
            harness->Seconds(0.6);
        }
        // The name is built from the front of the goods list because the tutorial leaves only the
        // first item for sale; another item's button would refuse the tap.
        Tap("MarketItem_" + TheMarket().list.front().ingredientSO->saveId + "/Click");
        harness->Seconds(0.4);
        Tap("BuyButton");
        harness->Seconds(0.5);
        ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"PlaceOnTableTutorial"});
    }
    // Plays the fifth level to its complete screen, whose button goes back to the menu once.
    void WinFifthLevelAndClaim() {
        Tap(std::string(UIMainMenu::PlayButtonName));
        harness->Seconds(1.5);
        // Displayed() counts from zero, so the fifth level reads 4.
        ASSERT_EQ(Level().Displayed(), 4);
        ASSERT_TRUE(PlayLevel(true));
        harness->Seconds(2.5);
        // The caption is checked because the button has to lead back to the menu here and not on
        // into another level. Arriving there is what starts the chain.
        EXPECT_EQ(harness->App().UI().FindAs<Button>("NextButton")->Caption().Text(), UIComplete::ClaimText);
        Tap("NextButton");
        harness->Seconds(1.0);
        ASSERT_TRUE(IsShown<UIMainMenu>());
    }
};

TEST_F(CookTutorialFlowTest, AFreshCookIsLedFromTheDailyGiftToTheFirstMealByTaps) {
    // The capture has to exist before the boot: the whole list of tutorial lines is compared at
    // the end, and a line logged earlier would be missing from it.
    ScopedLogCapture log;
    // Four levels done with the two tutorial rewards (levels 2 and 3) taken.
    BootWith(4, {2, {2, 3}});
    // The locks are checked before the chain has started. They hold from boot on, so the player
    // cannot walk into the market or the kitchen ahead of the hints.
    EXPECT_EQ(Bar().IsShown(), false) << "the bar waits for the tutorial";
    EXPECT_TRUE(TabLocked("MarketTab"));
    EXPECT_TRUE(TabLocked("KitchenTab"));
    EXPECT_TRUE(TabLocked("AchievementsTab"));
    EXPECT_FALSE(TabLocked("HomeTab"));
    EXPECT_TRUE(Hidden("FortuneWheelButton"));
    EXPECT_TRUE(Hidden("DailyLoginButton"));

    WinFifthLevelAndClaim();
    // The saved step stands at 2 for the two rewards, and winning the fifth level does not move
    // it. Further on it reads 3 after the daily gift, 4 after the purchase and 6 at the end.
    EXPECT_EQ(Step(), 2);
    // A popup that comes on its own meanwhile waits for the whole chain.
    int popupOpened = 0;
    // The request is made while the chain is running and its counter is read twice: it must still
    // be 0 when the tutorial has ended inside a level, and 1 after the return to the menu. The
    // callback holds a reference to the local counter, so the counter has to live as long as the
    // request.
    PopupQueue::Request(
        "Probe", PopupTurn::Rating, [&popupOpened] { ++popupOpened; }, [] { return false; });

    // Daily login: the overlay, then the calendar with the pointer on day 1 and no way out.
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"DailyLoginTutorial"});
    EXPECT_FALSE(Bar().IsShown());
    // TapUI returns false for a press that does not get through, which is how this test shows that
    // something is out of the player's reach.
    EXPECT_FALSE(harness->TapUI(std::string(UIMainMenu::PlayButtonName))) << "the dimmed hint keeps the menu away";
    Shot("1-daily-login");
    // Taken before the first tap, so that the 30 from the day 1 reward can be measured as a
    // difference.
    const int money = Money();
    Tap("DailyLoginTutorial/Card/Button");
    harness->Seconds(0.5);
    LiveOps* liveOps = harness->App().World().Find("Game/Live Ops")->GetComponent<LiveOps>();
    ASSERT_TRUE(liveOps->DailyLoginPopup()->IsOpen());
    // Without the close button the reward is the only way on; leaving the calendar without it
    // would strand the chain at this step. The button is back once the popup has closed.
    EXPECT_FALSE(liveOps->DailyLoginPopup()->CloseButton()->IsActiveSelf());
    ASSERT_TRUE(TutorialCanvasController::instance->IsPointerShown());
    Shot("2-daily-login-pointer");
    Tap("DailyLoginDay1Collect");
    EXPECT_FALSE(TutorialCanvasController::instance->IsPointerShown());
    // The wait is split around the 0.65 s delay: at 0.4 s the popup must still be open, and at 1.0
    // s in total it must be closed and the next overlay shown.
    harness->Seconds(0.4);
    EXPECT_TRUE(liveOps->DailyLoginPopup()->IsOpen()) << "the popup stays 0.65 s after the reward";
    harness->Seconds(0.6);
    EXPECT_FALSE(liveOps->DailyLoginPopup()->IsOpen());
    EXPECT_TRUE(liveOps->DailyLoginPopup()->CloseButton()->IsActiveSelf());
    EXPECT_EQ(Money(), money + 30);
    EXPECT_EQ(Step(), 3);

    // Kitchen: entering it tops the fridge up to the guided recipe; the way out is gone.
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"EnterKitchenTutorial"});
    Shot("3-enter-kitchen");
    Tap("EnterKitchenTutorial/Card/Button");
    harness->Seconds(0.6);
    ASSERT_TRUE(TheKitchen().IsOpen());
    EXPECT_FALSE(TheKitchen().UI().exitKitchenButton->IsActiveSelf());
    EXPECT_FALSE(TheKitchen().UI().openRecipeBookButton->IsActiveSelf());

    // The recipe book: opened from the hint, its pages locked, its buy buttons away, closed by hand.
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"OpenRecipeBookTutorial"});
    RecipeBookUI& book = *Root().bookUI();
    // The page buttons are already gone while the hint is up, before the book is opened, so the
    // book cannot appear with them for a moment.
    EXPECT_FALSE(book.switchPageButtons->IsActiveSelf());
    Shot("4-open-recipe-book");
    Tap("OpenRecipeBookTutorial/Card/Button");
    harness->Seconds(0.5);
    ASSERT_TRUE(book.IsOpen());
    EXPECT_TRUE(ShownOverlays().empty());
    EXPECT_TRUE(book.hint->IsActiveSelf());
    EXPECT_FALSE(book.buyHelpButtons->IsActiveSelf());
    EXPECT_FALSE(harness->TapUI(book.nextPageButton->Path())) << "the pages stay put";
    ASSERT_TRUE(TutorialCanvasController::instance->IsPointerShown());
    // The hint talks about the pages and the close button: it lies over neither.
    const auto overlaps = [](const RectF& a, const RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const RectF hint = book.hint->PixelRect();
    EXPECT_FALSE(overlaps(hint, book.book->PixelRect())) << "the spread with the first recipe's picture";
    EXPECT_FALSE(overlaps(hint, book.CloseButton()->PixelRect())) << "the close button";
    // The two checks before this one would also pass for a hint placed somewhere off the card, so
    // this one ties it to the card.
    EXPECT_TRUE(overlaps(hint, book.Card().PixelRect())) << "still on the book's card";
    Shot("5-recipe-book");
    Tap("RecipeBook/Card/Close");
    harness->Seconds(0.5);
    EXPECT_FALSE(book.IsOpen());
    EXPECT_FALSE(book.hint->IsActiveSelf());
    // The page buttons return as soon as the book closes. The buy buttons are checked only after
    // the whole tutorial.
    EXPECT_TRUE(book.switchPageButtons->IsActiveSelf());
    EXPECT_FALSE(TutorialCanvasController::instance->IsPointerShown());

    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"MarketTutorial"});
    EXPECT_FALSE(TheMarket().UI().tabsContainer->IsActiveSelf());
    Shot("6-market-hint");

    // Market: the tab last shown (All, as the kitchen preloaded it), only its first item for sale,
    // money topped up to what one tap of it costs, then the buy button.
    CurrenciesController::Set(CurrencyType::Money, 3);
    Tap("MarketTutorial/Card/Button");
    harness->Seconds(0.2);
    ASSERT_TRUE(TheMarket().UI().IsOpen());
    EXPECT_EQ(TheMarket().LastDisplayType(), IngredientType::All);
    // A copy, so the checks after the purchase do not depend on the goods list staying as it is.
    const IngredientData first = TheMarket().list.front();
    // With an amount of 1 the price of a unit and the price of the whole entry would be equal, and
    // the money check could not tell them apart. For an amount of 2 at a price of 5 the top-up
    // must give 5, not 10.
    ASSERT_GT(first.amount, 1) << "the goods list carries a recipe amount; a tap buys one unit";
    EXPECT_EQ(Money(), first.ingredientSO->price) << "topped up to exactly one unit's price";
    EXPECT_FALSE(TutorialCanvasController::instance->IsPointerShown()) << "the pointer comes after 0.35 s";
    // Together with the 0.2 s before, 0.5 s have passed since the tap, which is beyond the
    // pointer's 0.35 s delay.
    harness->Seconds(0.3);
    ASSERT_TRUE(TutorialCanvasController::instance->IsPointerShown());
    const std::vector<MarketIngredientUI*>& items = TheMarket().UI().items;
    // The test needs a second item to show that it is closed for sale while the first is open.
    ASSERT_GE(items.size(), 2u);
    EXPECT_TRUE(items[0]->clickButton->Interactable());
    EXPECT_FALSE(items[1]->clickButton->Interactable());
    EXPECT_FALSE(harness->TapUI(items[1]->Path() + "/Click")) << "only the first item is for sale";
    EXPECT_FALSE(TheMarket().UI().CloseButton()->IsActiveSelf());
    EXPECT_TRUE(TheMarket().UI().dimmBasket->IsActiveSelf());
    Shot("7-market-first-item");
    const std::string firstName = first.ingredientSO->saveId;
    Tap("MarketItem_" + firstName + "/Click");
    harness->Seconds(0.4);
    // The dimming changes sides: the basket was dark while an item had to be chosen, and now the
    // goods are. The first item is switched off as well, because a second unit would cost more
    // than the top-up gave.
    EXPECT_TRUE(TheMarket().UI().dimmIngredients->IsActiveSelf());
    EXPECT_FALSE(TheMarket().UI().dimmBasket->IsActiveSelf());
    EXPECT_FALSE(items[0]->clickButton->Interactable());
    Shot("8-market-buy");
    Tap("BuyButton");
    harness->Seconds(0.5);
    EXPECT_FALSE(TheMarket().UI().IsOpen());
    EXPECT_EQ(TheKitchen().Fridge().GetAmount(first.ingredientSO), 1);
    EXPECT_EQ(Money(), 0) << "the basket charged what the top-up gave";
    EXPECT_TRUE(TheMarket().UI().tabsContainer->IsActiveSelf());
    EXPECT_TRUE(TheMarket().UI().CloseButton()->IsActiveSelf());
    EXPECT_EQ(Step(), 4);

    // The table: the four kinds with one flour short are not the recipe yet; the second flour is,
    // and only then does the hint say everything is on the table and point at the lit button.
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"PlaceOnTableTutorial"});
    // The recipe's full name is "5. Pancakes"; the hint leaves the number out. It lists kinds and
    // not amounts, so Flour appears once although two are needed.
    EXPECT_EQ(Overlays().placeOnTable->message->Text(),
              "Let's make Pancakes! Tap Flour, Egg, Milk and Honey in the fridge.");
    Shot("9-place-on-table");
    for (const char* name : {"Flour", "Egg", "Milk", "Honey"}) {
        Tap(std::string("FridgeItem_") + name + "/Click");
        harness->Seconds(0.4);
    }
    EXPECT_EQ(ShownOverlays(), std::vector<std::string>{"PlaceOnTableTutorial"}) << "four kinds, one flour short";
    EXPECT_FALSE(TheKitchen().UI().startCookButton->Interactable());
    EXPECT_FALSE(TutorialCanvasController::instance->IsPointerShown());
    Tap("FridgeItem_Flour/Click");
    harness->Seconds(0.4);
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"StartCookingTutorial"});
    EXPECT_TRUE(TheKitchen().UI().startCookButton->Interactable());
    EXPECT_TRUE(TutorialCanvasController::instance->IsPointerShown());
    // Taking a unit back off the table goes back to placing; putting it back returns.
    Tap("TableItem_Honey/Click");
    harness->Seconds(0.4);
    EXPECT_EQ(ShownOverlays(), std::vector<std::string>{"PlaceOnTableTutorial"});
    EXPECT_FALSE(TutorialCanvasController::instance->IsPointerShown());
    Tap("FridgeItem_Honey/Click");
    harness->Seconds(0.4);
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"StartCookingTutorial"});
    EXPECT_TRUE(TheKitchen().UI().startCookButton->Interactable());
    Shot("10-start-cooking");

    // The oven, finished for free, and the meal collected by itself.
    Tap("StartCookButton");
    harness->Seconds(0.3);
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"InstantFinishTutorial"});
    Shot("11-instant-finish");
    // The basket has left the player with no money, so finishing has to be free for the chain to
    // go on.
    const int moneyBeforeFinish = Money();
    Tap("InstantFinishTutorial/Card/Button");
    harness->Seconds(0.6);
    EXPECT_EQ(Money(), moneyBeforeFinish) << "the first meal costs nothing";
    auto* meal = harness->App().UI().FindAs<CookCompleteUI>("CookComplete");
    ASSERT_TRUE(meal->IsOpen());
    EXPECT_EQ(meal->recipeName->Text(), "5. Pancakes");
    EXPECT_TRUE(ShownOverlays().empty());
    // Completion hangs on closing the meal screen and not on the meal being cooked, so the flag
    // must still be unset while the screen is open.
    EXPECT_FALSE(MarkedComplete());
    Shot("12-meal");
    Tap("CookComplete/Card/Close");
    harness->Seconds(1.0);

    // Complete: the kitchen is closed, the menu unlocked, and the next level starts.
    EXPECT_FALSE(TheKitchen().IsOpen());
    EXPECT_TRUE(TheKitchen().UI().exitKitchenButton->IsActiveSelf());
    EXPECT_TRUE(TheKitchen().UI().openRecipeBookButton->IsActiveSelf());
    EXPECT_TRUE(book.buyHelpButtons->IsActiveSelf());
    EXPECT_TRUE(MarkedComplete());
    EXPECT_EQ(Step(), 6);
    EXPECT_FALSE(TabLocked("MarketTab"));
    EXPECT_FALSE(TabLocked("KitchenTab"));
    EXPECT_FALSE(TabLocked("AchievementsTab"));
    EXPECT_FALSE(Hidden("FortuneWheelButton"));
    EXPECT_EQ(Tutorial().Overlays(), nullptr);
    EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsShown<UIGame>()) << "the play action ran";
    // Counted from zero again: the fifth level was 4, so 5 is the sixth.
    EXPECT_EQ(Level().Displayed(), 5);
    EXPECT_EQ(popupOpened, 0) << "nothing came over a step of the chain";
    // The tutorial ends inside a level, where the waiting popup gets no turn. The level screen is
    // put away by hand, without playing it, to get back to a free menu.
    Pages().Hide<UIGame>();
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_EQ(popupOpened, 1) << "its turn comes on the free menu";

    // Comparing the complete list checks order, gaps and repeats at once. The start hint came up
    // twice because of the honey, yet the lines around it may appear only once. The texts must
    // match the log letter for letter.
    const std::vector<std::string> expected{
        "Tutorial - DaliyLogin - Start",  "Tutorial - DaliyLogin - Finish",    "Tutorial - Cook - Start",
        "Tutorial - RecipeBook STARTED",  "Tutorial - RecipeBook OPENED",      "Tutorial - RecipeBook CLOSED",
        "Tutorial - RecipeBook COMPLETE", "Tutorial - PlaceIngredients START", "Tutorial - Grocery - Start",
        "Tutorial - Grocery - Finish",    "Kitchen tutorial continued",        "Tutorial - OVEN STARTED",
        "Tutorial - OVEN COOK COMPLETE",  "Tutorial - Cook - Finish",          "Tutorial - Achivements - Start",
        "Tutorial - ALL - Finish"};
    EXPECT_EQ(TutorialLines(log), expected);
    // Far fewer events go to analytics than to the log: seven tokens against sixteen lines, each
    // sent once and in rising order.
    EXPECT_EQ(TutorialTokens(),
              (std::vector<std::string>{"cktut0", "cktut1", "cktut2", "cktut3", "cktut4", "cktut5", "cktut6"}));
}

TEST_F(CookTutorialFlowTest, AfterRandomPressesInTheKitchenTheHintsStillLeadToTheMeal) {
    // Presses anywhere leave other ingredients on the table, which keep it from ever being the
    // recipe; a player who does only what the hints say must still reach the meal.
    const std::map<std::string, int> pancakes{{"Flour", 2}, {"Egg", 1}, {"Milk", 1}, {"Honey", 1}};
    // Fixed seeds make a failure repeatable: std::mt19937 yields the same sequence for the same
    // seed on every standard library.
    for (const unsigned seed : {1u, 4u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BootWith(4, {2, {2, 3}});
        ReachTheTable();
        std::mt19937 random(seed);
        // Whether a press succeeds does not matter here, so its result and error go unread.
        // Between 0 and 19 frames pass after each one, so a press may come while the effect of the
        // last is still playing.
        for (int i = 0; i < 150; ++i) {
            std::string error;
            RunGameCheckCommand(harness->App(), {"tap-nth", std::to_string(random() % 1000)}, error);
            harness->Frames(static_cast<int>(random() % 20));
        }
        harness->Seconds(1.0);
        Kitchen& kitchen = TheKitchen();
        bool tookOff = false;
        // The limit of 40 steps turns hints that lead in a circle into a failed check after the
        // loop instead of an endless run.
        for (int step = 0; step < 40 && !MarkedComplete(); ++step) {
            const std::vector<std::string> shown = ShownOverlays();
            // Market and meal screen are handled before the overlays: the random presses may have
            // left the market open, and a popup has to be closed before the hints in the kitchen
            // can be followed.
            if (TheMarket().UI().IsOpen()) {
                Tap(TheMarket().UI().CloseButton()->Path());
            } else if (auto* meal = harness->App().UI().FindAs<CookCompleteUI>("CookComplete"); meal->IsOpen()) {
                Tap("CookComplete/Card/Close");
            } else if (shown == std::vector<std::string>{"StartCookingTutorial"}) {
                Tap("StartCookButton");
            } else if (shown == std::vector<std::string>{"InstantFinishTutorial"}) {
                Tap("InstantFinishTutorial/Card/Button");
            } else if (shown == std::vector<std::string>{"PlaceOnTableTutorial"}) {
                // Take off what the hint names, else put on what the meal still lacks.
                const std::string hint = Overlays().placeOnTable->message->Text();
                IngredientUI* next = nullptr;
                for (const IngredientData& entry : kitchen.Table().Ingredients()) {
                    // The hint speaks of an ingredient by its naming, so that is compared here,
                    // while the recipe amounts go by saveId. A hint that starts with "Butter is
                    // not needed" would select the table entry whose naming is Butter.
                    if (hint.rfind(entry.ingredientSO->naming + " is not needed", 0) == 0) {
                        next = kitchen.Table().FindUI(entry.ingredientSO);
                        // One picture per seed is enough, so it is taken only before the flag is
                        // set for the first time.
                        if (!tookOff) {
                            Shot("take-off-seed-" + std::to_string(seed));
                        }
                        tookOff = true;
                        EXPECT_TRUE(TutorialCanvasController::instance->IsPointerShown());
                        EXPECT_EQ(TutorialCanvasController::instance->PointerTarget(), next) << "pointing at it";
                    }
                }
                // Runs to an effect only if nothing has to come off, since a choice already made
                // is kept. The map is sorted by name, so the first kind that is short and in the
                // fridge wins: with Egg present and 1 of 2 Flour on the table, Flour is next.
                for (const auto& [name, amount] : pancakes) {
                    int onTable = 0;
                    for (const IngredientData& entry : kitchen.Table().Ingredients()) {
                        onTable += entry.ingredientSO->saveId == name ? entry.amount : 0;
                    }
                    for (const IngredientData& entry : kitchen.Fridge().Ingredients()) {
                        if (next == nullptr && onTable < amount && entry.ingredientSO->saveId == name) {
                            next = kitchen.Fridge().FindUI(entry.ingredientSO);
                        }
                    }
                }
                // Null means that the hint names nothing to remove and the fridge holds nothing
                // the recipe still needs, so the player would be stuck.
                ASSERT_NE(next, nullptr) << "the hint asks for nothing the player can do: " << hint;
                std::string why;
                ASSERT_TRUE(harness->App().UI().Tap(*next->clickButton, &why)) << why;
                        } else {
                // An empty list of overlays ends here too: without a popup or a hint the player
                // would not know how to go on.
                FAIL() << "an unexpected screen: " << ::testing::PrintToString(shown);
            }
            harness->Seconds(0.6);
        }
        EXPECT_TRUE(MarkedComplete());
        // Without this check a seed whose presses left the table clean would pass without ever
        // testing the take-off hint.
        EXPECT_TRUE(tookOff) << "the presses left something on the table to take off";
        // Each seed boots its own game in BootWith, so the current one is shut down first.
        harness->Shutdown();
    }
}

TEST_F(CookTutorialFlowTest, OnlyTheSecondRewardStartsTheChainOnTheWayBackToTheMenu) {
    BootWith(0, {});
    // The event carries the level's index from zero, while the saved rewards hold level numbers: 1
    // here is the level stored as 2. Raising it directly pays the reward without playing the
    // level.
    LevelController::OnLevelComplete.Raise(1);  // level 2: the first tutorial reward
    EXPECT_EQ(Step(), 1);
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_TRUE(ShownOverlays().empty()) << "one reward starts nothing";

    LevelController::OnLevelComplete.Raise(2);  // level 3: the second
    LevelController::OnLevelComplete.Raise(2);  // a replay of it pays nothing
    EXPECT_EQ(Step(), 2);
    // Had the repeated event paid again, the fridge would hold 2.
    EXPECT_EQ(TheKitchen().Fridge().GetAmount(Root().Catalogue().ingredients.Find("Milk")), 1);
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_EQ(ShownOverlays(), std::vector<std::string>{"DailyLoginTutorial"});
}

TEST_F(CookTutorialFlowTest, ADailyRewardAlreadyTakenSkipsStraightToTheKitchen) {
    BootWith(3, {2, {2, 3}});
    DailyLoginModule& calendar = *harness->App().World().Find("Game/Live Ops")->GetComponent<LiveOps>()->DailyLogin();
    // Day 1 has index 0. The reward is taken from the module itself, without the popup, as if the
    // player had collected it before the tutorial began.
    calendar.CollectReward(0);
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_EQ(ShownOverlays(), std::vector<std::string>{"EnterKitchenTutorial"});
    EXPECT_FALSE(harness->App().World().Find("Game/Live Ops")->GetComponent<LiveOps>()->DailyLoginPopup()->IsOpen());
    // The same step as after collecting the gift inside the chain, so the kitchen stage starts
    // from the same saved progress on either path.
    EXPECT_EQ(Step(), 3);
}

TEST_F(CookTutorialFlowTest, APlayerPastTheSeventhLevelNeverSeesIt) {
    // The saved progress is the same that starts the chain in the other tests, so only the number
    // of finished levels can be what keeps it away.
    BootWith(7, {2, {2, 3}});
    EXPECT_TRUE(Root().IsTutorialComplete());
    EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
    EXPECT_EQ(Tutorial().Overlays(), nullptr);
    EXPECT_FALSE(TabLocked("MarketTab"));
    EXPECT_FALSE(Hidden("FortuneWheelButton"));
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_TRUE(Bar().IsShown());
    EXPECT_FALSE(TabLocked("KitchenTab"));
    // The tutorial's rewards are off too.
    LevelController::OnLevelComplete.Raise(1);
    EXPECT_EQ(Step(), 2);
}

TEST_F(CookTutorialFlowTest, ABuildWithoutTheTutorialLeavesTheMenuOpen) {
    BootWith(4, {2, {2, 3}}, {{"showKitchenTutorial", "false"}});
    EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
    EXPECT_FALSE(TabLocked("KitchenTab"));
    EXPECT_FALSE(Hidden("DailyLoginButton"));
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_EQ(Tutorial().Overlays(), nullptr);
    EXPECT_TRUE(Bar().IsShown());
}

TEST_F(CookTutorialFlowTest, TheRemoteSwitchMarksItCompleteBeforeItStarts) {
    const std::string values = ::testing::TempDir() + "simmer-cook-tutorial-remote-values.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game boots and reads it.
    std::ofstream(values) << R"({"Tutorial_Active":"0"})";
    BootWith(3, {2, {2, 3}}, {{"remoteValuesUrl", values}});
    // Gives the remote values time to take effect before the return to the menu, which would
    // otherwise start the chain.
    harness->Seconds(1.0);
    EXPECT_TRUE(MarkedComplete());
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_TRUE(ShownOverlays().empty());
    EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Bar().IsShown());
    EXPECT_FALSE(TabLocked("MarketTab"));
    EXPECT_FALSE(Hidden("DailyLoginButton"));
}

TEST_F(CookTutorialFlowTest, ARestartMidChainDoesNotResumeAndTheLevelRuleEndsIt) {
    BootWith(3, {2, {2, 3}});
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    Tap("DailyLoginTutorial/Card/Button");
    harness->Seconds(0.5);
    Tap("DailyLoginDay1Collect");
    harness->Seconds(1.0);
    ASSERT_EQ(ShownOverlays(), std::vector<std::string>{"EnterKitchenTutorial"});
    ASSERT_EQ(Step(), 3);

    // The restart keeps the preferences, so the saved step is 3. Unlike at step 2, the return to
    // the menu now starts nothing.
    ASSERT_TRUE(harness->Restart()) << harness->LastError();
    harness->Seconds(2.6);
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_TRUE(ShownOverlays().empty()) << "the cut chain does not come back";
    EXPECT_TRUE(TabLocked("KitchenTab")) << "but the menu stays locked";
    EXPECT_FALSE(MarkedComplete());

    // Seven finished levels also end a tutorial that was cut off in the middle. Here the rule
    // takes effect on the return to the menu, without another boot.
    Level().SetMaxLevels(7);
    Flow().ReturnToMenu();
    harness->Seconds(1.0);
    EXPECT_FALSE(TabLocked("KitchenTab"));
    EXPECT_FALSE(Hidden("FortuneWheelButton"));
    EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
}

TEST_F(CookTutorialFlowTest, KitchenHelpPagesTurnWithinTheirEndsAndStartOverWhenClosed) {
    BootWith(7, {});
    Tap("KitchenTab/Button");
    harness->Seconds(0.5);
    ASSERT_TRUE(TheKitchen().IsOpen());
    Tap("KitchenHelp/HelpButton");
    harness->Seconds(0.5);
    HelpUI& help = *harness->App().UI().FindAs<HelpUI>("KitchenHelp");
    HelpPages& pages = *help.Pages();
    ASSERT_TRUE(pages.IsOpen());
    // Packs the pages' state into one string: the page index, then B, N and L for the back, next
    // and last-page buttons, then one mark per dot. "1BN-.*.." is the second page with back and
    // next shown and the second of four dots lit. A dot counts as lit only if it is active and at
    // full size.
    const auto state = [&] {
        std::string s = std::to_string(pages.Current());
        s += pages.backButton->IsActiveSelf() ? "B" : "-";
        s += pages.nextButton->IsActiveSelf() ? "N" : "-";
        s += pages.lastPageButton->IsActiveSelf() ? "L" : "-";
        for (HelpIndicatorUI* dot : pages.indicators) {
            s += dot->IsActiveState() && dot->LocalScale().x == 1.0f ? "*" : ".";
        }
        return s;
    };
    EXPECT_EQ(state(), "0-N-*...");
    EXPECT_TRUE(pages.pages[0]->IsActiveSelf());
    Shot("help-kitchen");
    // Called directly because the back button is hidden on the first page and cannot be tapped.
    // The same goes for Next() on the last page.
    pages.Back();
    EXPECT_EQ(state(), "0-N-*...") << "back stops at the first page";
    Tap("HelpNext");
    EXPECT_EQ(state(), "1BN-.*..");
    Tap("HelpNext");
    Tap("HelpNext");
    EXPECT_EQ(state(), "3B-L...*");
    EXPECT_FALSE(pages.pages[0]->IsActiveSelf());
    pages.Next();
    EXPECT_EQ(state(), "3B-L...*") << "next stops at the last page";
    EXPECT_FLOAT_EQ(pages.indicators[0]->LocalScale().x, HelpIndicatorUI::PassiveScale);
    Tap("HelpDone");
    harness->Seconds(0.5);
    EXPECT_FALSE(pages.IsOpen());
    // Read while the pages are closed: the return to the first page happens on closing and not on
    // the next opening.
    EXPECT_EQ(pages.Current(), 0);

    Tap("KitchenHelp/HelpButton");
    harness->Seconds(0.5);
    // The addresses are compared, so the second opening must reuse the same object. The reference
    // taken at the first opening stays usable because of that.
    EXPECT_EQ(&pages, help.Pages()) << "made once";
    EXPECT_EQ(state(), "0-N-*...");

    // The market has its own pages, over the market popup.
    Tap("KitchenHelpPages/Card/Close");
    harness->Seconds(0.5);
    EXPECT_FALSE(pages.IsOpen());
    Tap("ExitKitchenButton");
    harness->Seconds(0.5);
    Tap("MarketTab/Button");
    harness->Seconds(0.8);
    Tap("MarketHelp/HelpButton");
    harness->Seconds(0.5);
    ASSERT_NE(harness->App().UI().FindAs<HelpUI>("MarketHelp")->Pages(), nullptr);
    HelpPages& market = *harness->App().UI().FindAs<HelpUI>("MarketHelp")->Pages();
    EXPECT_TRUE(market.IsOpen());
    EXPECT_EQ(market.PageCount(), 3);
    EXPECT_EQ(harness->App().UI().WhyNotTappable(*market.nextButton), "") << "the help sits over the market";
    Shot("help-market");
}

}  // namespace
}  // namespace simmer
