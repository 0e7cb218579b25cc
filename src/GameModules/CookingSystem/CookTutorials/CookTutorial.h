#pragma once
// The cooking tutorial: a chain of stages a fresh player is led through once two tutorial level
// rewards are in the fridge and the main menu is back — the daily login, the kitchen and its
// recipe book, the market, then the table, the oven and the meal. Until it is complete, chosen
// objects of the menu are hidden and chosen tabs locked. Progress lives in "KitchenTutorialSave";
// "KitchenTutorialIsComplete" = 1 (or a reached level index past 6) ends it for good.
// A chain cut short by a restart does not resume: the level rule ends the tutorial later.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookTutorials/CookTutorialSetup.h"
#include "GameModules/CookingSystem/CookTutorials/CookingTutorial.h"
#include "GameModules/CookingSystem/CookTutorials/DailyLoginTutorial.h"
#include "GameModules/CookingSystem/CookTutorials/KitchenTutorialSave.h"
#include "GameModules/CookingSystem/CookTutorials/MarketTutorial.h"
#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Application;
class Button;
class Canvas;
class CookTutorialsUI;
class DailyLoginModule;
class DailyLoginUI;
class GameController;
class Inventory;
class Kitchen;
class LevelRewardsUI;
class Market;
class RecipeBookUI;
class TutorialLevelRewards;
class TutorialRecipeBook;
class UIComplete;
class UIElement;
class UIMainMenu;

class CookTutorial : public Component {
public:
    static constexpr std::string_view ObjectName = "CookTutorial";
    // The build setting that leaves the tutorial out (default on).
    static constexpr const char* ShowSetting = "showKitchenTutorial";
    // The tutorial also counts as complete once the reached level index is past this.
    static constexpr int CompleteAfterLevelIndex = 6;
    // Two tutorial level rewards: the chain may start.
    static constexpr int BeginAtStep = 2;
    // Above the cooking and live-ops pop-ups, below the flying currency icons.
    static constexpr int CanvasOrder = 86;
    static constexpr int PointerOrder = 88;
    // How long the menu's hidden objects and locked tabs are looked for as their modules start.
    static constexpr float StopLookingAfterSeconds = 5.0f;

    // The Adjust events of the stages, reported through OnAdjustEvent.
    static constexpr std::string_view StartEvent = "start";
    static constexpr std::string_view DailyLoginEvent = "dailyLogin";
    static constexpr std::string_view GroceryEvent = "grocery";
    static constexpr std::string_view CookEvent = "cook";
    static constexpr std::string_view AchievementsEvent = "achievements";
    static constexpr std::string_view CompleteEvent = "complete";
    static constexpr std::string_view FinishEvent = "finish";
    // The analytics layer above the game listens here.
    static inline Event<std::string_view> OnAdjustEvent;

    struct Parts {
        GameController* game = nullptr;
        UIMainMenu* menu = nullptr;
        TutorialLevelRewards* levelRewards = nullptr;
        LevelRewardsUI* rewardUI = nullptr;
        UIComplete* complete = nullptr;
        Inventory* fridge = nullptr;
        DailyLoginModule* dailyLogin = nullptr;
        DailyLoginUI* dailyLoginPopup = nullptr;
        Market* market = nullptr;
        Kitchen* kitchen = nullptr;
        // The achievements list; its stage is never started by the chain.
        UIElement* achievementList = nullptr;
        RecipeBookUI* recipeBookPanel = nullptr;
        Button* menuKitchenButton = nullptr;
        CookTutorialSetup setup;
    };

    explicit CookTutorial(Application& app);
    ~CookTutorial() override;

    // The cooking root's last start step.
    void Init(Parts parts);

    // Marked complete, or the reached level index is past 6.
    bool IsComplete() const;
    static bool IsMarkedComplete();
    // Marks the tutorial complete for good (the remote switch uses this too).
    static void SetTutorialComplete();
    // On every return to the main menu.
    void CheckForComplete();
    void TryToBegin();
    void Save() const;

    const KitchenTutorialSave& File() const { return file; }
    CookTutorialsUI* Overlays() const { return _overlays; }
    bool IsChainRunning() const { return _chainRunning; }

    KitchenTutorialSave file;
    DailyLoginTutorial dailyLoginTutorial;
    MarketTutorial marketTutorial;
    CookingTutorial cookingTutorial;

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    Parts _parts;
    std::unique_ptr<TutorialRecipeBook> _book;
    Canvas* _canvas = nullptr;
    CookTutorialsUI* _overlays = nullptr;
    Subscription _checkForComplete;
    Subscription _tryToBegin;
    Subscription _rewardSaved;
    SubscriptionBag _steps;
    // Hidden objects and locked tabs, found by name as their modules build them.
    std::vector<UIElement*> _hidden;
    std::vector<std::string> _lockedTabs;
    std::vector<std::string> _pendingHidden;
    std::vector<std::string> _pendingTabs;
    float _lookingFor = 0.0f;
    // Still looking for objects to hide and tabs to lock.
    bool _locking = false;
    bool _barHidden = false;
    bool _chainRunning = false;
    bool _initialised = false;

    void LockMenu();
    void UnlockMenu();
    void ShowTabBar();
    void HideTabBar();
    void DestroyOverlays();
    void Deactivate();
    void NextStage();
    void DailyLoginEnded();
    void MarketEnded();
    void CookingEnded();
    void AchievementsStage();
    void Complete();
};

}  // namespace simmer
