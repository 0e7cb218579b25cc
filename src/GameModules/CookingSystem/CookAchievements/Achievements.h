#pragma once
// The cooking goals: every meal the kitchen announces counts towards the current goal; reaching it
// moves the ladder on and leaves a coin reward waiting, offered the next time the achievements
// page opens. The reward stays owed, across restarts too, until its coins have landed.
#include <memory>
#include <string_view>

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsDatabase.h"
#include "utilities/Event.h"

namespace simmer {

class AchievementRewardUI;
class AchievementsListUI;
class Button;
class CurrentAchievementUI;
class FloatingCloud;
class Kitchen;
class MainMenuTabBar;
class UIElement;
struct RecipeSO;

class Achievements {
public:
    static constexpr std::string_view CoinsEffect = "Coins";
    static constexpr int FlyingCoins = 10;

    Achievements(const AchievementsDatabase& database, CurrentAchievementUI& currentUI, AchievementsListUI& listUI,
                 AchievementRewardUI& rewardUI, Button* showListButton);
    ~Achievements();
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;

    // The coin flight of a collected reward, from the popup's reward label to `coinsTarget`;
    // without a cloud the coins are added at once.
    FloatingCloud* cloud = nullptr;
    const UIElement* coinsTarget = nullptr;
    // Shown again when a reward is collected; hidden while the reward popup is up. May be null.
    MainMenuTabBar* tabBar = nullptr;

    // Raised with the goal that has just become current.
    Event<const AchievementsData&> OnUnlock;
    Event<> OnCollected;
    // The list or progress changed (the page redraws its totals).
    Event<> OnDisplay;

    void Init(Kitchen* kitchen);
    void KitchenComplete(const RecipeSO* recipe);
    void Display();
    // The achievements page has opened: offer a waiting reward.
    void Refresh();
    // The reward popup's collect button.
    void Collected();
    void ShowList();
    void Save() const;

    bool HasNewAchievement() const;
    // The goal whose reward waits (the last one reached), or null.
    const AchievementsData* RewardAchievement() const;
    bool IsCurrentComplete() const;
    AchievementsListUI& ListUI() const { return _listUI; }
    AchievementRewardUI& RewardUI() const { return _rewardUI; }
    const AchievementsFile& File() const { return _file; }
    const AchievementsDatabase& Database() const { return _database; }
    // Meals counted over the whole ladder.
    long long MealsCooked() const;
    bool IsCollecting() const { return _collecting; }

private:
    // Brings a loaded ladder back inside what the goals can show: indexes and counts in range.
    void CheckLoaded();
    const AchievementsDatabase& _database;
    CurrentAchievementUI& _currentUI;
    AchievementsListUI& _listUI;
    AchievementRewardUI& _rewardUI;
    Button* _showListButton;
    AchievementsFile _file;
    // Between the collect tap and the coins landing: a second tap grants nothing.
    bool _collecting = false;
    // The coin flight may outlive this object when the game closes mid-flight.
    std::shared_ptr<const char> _alive = std::make_shared<const char>('a');
    SubscriptionBag _subscriptions;

    AchievementsFile NewFile() const;
    void PayReward();
};

}  // namespace simmer
