#pragma once
// The cooking root: reads the cooking catalogue, builds the kitchen, market and reward screens on
// canvases of their own, puts the market and kitchen buttons on the main menu, and starts the
// cooking pieces in their fixed order once the game controller has started.
#include <memory>
#include <string_view>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "GameModules/CookingSystem/CookTutorials/KitchenTutorialSave.h"
#include "platform/engine/Component.h"
#include "utilities/Event.h"

namespace simmer {

class Achievements;
struct AchievementsDatabase;
class AchievementsPageUI;
class Application;
class Button;
class Canvas;
class Gallery;
class CookCompleteUI;
class GameController;
class GameScene;
class Kitchen;
class KitchenUI;
class LevelRewards;
class LevelRewardsUI;
class Market;
class MarketUI;
class RecipeBook;
class RecipeBookUI;
class TutorialLevelRewards;

class Cook : public Component {
public:
    static constexpr std::string_view ObjectName = "Cook";
    static constexpr std::string_view MarketButtonName = "MarketButton";
    static constexpr std::string_view KitchenButtonName = "KitchenButton";
    // The tutorial also counts as done once the reached level index is past this.
    static constexpr int TutorialDoneAfterLevelIndex = 6;

    Cook(Application& app, GameScene& scene);
    ~Cook() override;

    // The two ways into cooking on the main menu, for a game without the main-menu tab bar; set it
    // before the root starts (the tab bar opens the market and kitchen itself).
    bool addMainMenuButtons = true;

    const CookSO& config() const { return _catalogue.config; }
    const CookCatalogue& Catalogue() const { return _catalogue; }
    Kitchen* kitchen() const { return _kitchen.get(); }
    Market* market() const { return _market.get(); }
    LevelRewards* levelRewards() const { return _levelRewards.get(); }
    TutorialLevelRewards* tutorialRewards() const { return _tutorialRewards.get(); }
    Gallery* gallery() const { return _gallery.get(); }
    Achievements* achievements() const { return _achievements.get(); }
    // The page the main menu's achievement tab shows; the tab bar moves it onto its tab page.
    AchievementsPageUI* achievementsPage() const { return _achievementsPage; }
    RecipeBook* book() const { return _book.get(); }
    // The book popup: the kitchen's book button opens it; the tutorial drives its pieces.
    RecipeBookUI* bookUI() const { return _bookUI; }
    bool IsStarted() const { return _started; }
    bool IsTutorialComplete() const;

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    Application& _app;
    GameScene& _scene;
    CookCatalogue _catalogue;
    Subscription _tutorialSaved;
    Subscription _pageClosed;
    SubscriptionBag _achievementTotals;
    KitchenTutorialSave _tutorialSave;
    GameController* _game = nullptr;
    std::unique_ptr<Kitchen> _kitchen;
    std::unique_ptr<Market> _market;
    std::unique_ptr<LevelRewards> _levelRewards;
    std::unique_ptr<TutorialLevelRewards> _tutorialRewards;
    std::unique_ptr<AchievementsDatabase> _achievementsData;
    std::unique_ptr<Gallery> _gallery;
    std::unique_ptr<Achievements> _achievements;
    AchievementsPageUI* _achievementsPage = nullptr;
    Canvas* _achievementsCanvas = nullptr;
    std::unique_ptr<RecipeBook> _book;
    RecipeBookUI* _bookUI = nullptr;
    Canvas* _kitchenCanvas = nullptr;
    Canvas* _popupCanvas = nullptr;
    bool _started = false;
    bool _failed = false;

    void TryInit();
    void Init();
    void StartGalleryAndAchievements();
    void RefreshAchievementTotals();
    void StartRecipeBook(KitchenUI& kitchenUI);
};

}  // namespace simmer
