/*
 * Plays the game's economy forward, day by day, for one simulated player and reports what that
 * player earns, spends and reaches. Economy loads and checks the content, SimulateEconomy puts
 * scratch services in place and runs a Simulation, and the rows it yields, one per day, become a
 * Markdown table, a plot and a printed summary. Within a session the steps feed one another: won
 * levels pay for meals, and meals bring pass experience, goals and league places that pay out
 * again. All of it goes through one Player record and one EconomyDay record, so the order of the
 * calls decides what can be afforded.
 */
#include "Economy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/Oven.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"
#include "GameModules/FortuneWheels/FortuneWheelSave.h"
#include "PlotCanvas.h"
#include "Commands.h"
#include "Content.h"
#include "platform/core/Services.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/sim/SimLayout.h"
#include "puzzle/sim/SimLevel.h"
#include "puzzle/sim/SimRunner.h"

namespace simmer {

namespace {

// What the level-complete screen pays in money for every won level (its `moneyPerLevel`).
constexpr int MoneyPerLevel = 10;
// How long a player spends on one tap, and around each level (spawn, the complete screen).
constexpr double SecondsPerTap = 1.6;
// Added once per attempt, won or lost, on top of the taps.
constexpr double SecondsPerLevel = 25.0;
// The first session of a playing day starts at 8:00, the last by 22:00.
constexpr double FirstSessionHour = 8.0;
constexpr double LastSessionHour = 22.0;

// What the simulated player holds and has reached, carried from session to session. Times are in
// hours from midnight of day 0, so 8:00 on day index 2 is 2 * 24 + 8 = 56.
struct Player {
    long long coins = 0, money = 0;
    std::array<int, SimPowerUpCount> powerUps{};
    int lives = 5;
    double refillFrom = 0;  // hours; the moment the next refill counts from
    double infiniteUntil = -1;
    int maxReached = 0;  // first never-completed level index
    int lastPlayed = 0;
    // Keyed by address. The code looks entries up but does not walk the map, so the outcome of a
    // run does not depend on where the ingredients lie in memory.
    std::map<const IngredientSO*, int> fridge;
    // Oven
    const RecipeSO* cooking = nullptr;
    // Has a meaning only while `cooking` is set.
    double readyAt = 0;
    // Gains an entry only when a meal is collected, so its size is the number of different recipes
    // cooked. Look-ups must use find, since operator[] would add an uncooked recipe to that
    // number.
    std::map<const RecipeSO*, int> cookedTimes;
    int meals = 0;
    // Goals
    int goal = 0, goalCooks = 0, goalsReached = 0, goalsPaid = 0;
    // Pass
    int passLevel = 0, passXp = 0;
    // One flag per pass tier, sized by Run before the first session; ClaimPass indexes them by
    // tier.
    std::vector<bool> freeClaimed, goldClaimed;
    // Daily login
    int loginDay = -1, logins = 0, collected = 0;
    // Wheel: spins per refill and the refill period, the wheel's own stock settings.
    int wheelLimit = FortuneWheelSave{}.limit;
    double wheelRefillHours = FortuneWheelSave{}.resetTurnsMin / 60.0;
    // Takes its value from `wheelLimit`, which must stay declared above it because members are
    // initialised in the order of their declaration.
    int spins = wheelLimit;
    double spinsRefilledAt = 0;
    // League
    int boardWeek = -1, boardStartMeals = 0, stepsPaid = 0;
    // Six rivals and the player make a board of seven places; League and Place loop over the same
    // six.
    std::array<double, 6> rivalScore{}, rivalPerHour{};
    // Shop
    std::size_t backgroundsOwned = 1;
};

// Holds the rules of a player's day and the state they change. The content, the levels and the
// arguments are kept by reference and must outlive the object. Its own random source is seeded
// from the arguments, so ads, drops and draws repeat for the same seed and the same content.
class Simulation {
public:
    Simulation(const GameContent& c, const LevelDatabase& db, const EconomyArgs& a)
        : _c(c), _db(db), _a(a), _random(a.seed) {}

    // Sets up the starting balances and then appends one row per simulated day to `out`, rest days
    // included. The only failure is a catalogue with no levels, which is refused before any day is
    // played.
    bool Run(std::vector<EconomyDay>& out, std::string& error) {
        // The starting amounts are written straight to the balances, so they do not show up as
        // earned on the first day. A currency other than Coins sets the money.
        for (const Currency& c : _c.currencies.currencies) {
            (c.currencyType == CurrencyType::Coins ? _p.coins : _p.money) = c.defaultAmount;
        }
        _p.lives = _c.lives.maxLivesCount;
        for (const auto& pu : _c.powerUps.powerUps) {
            _p.powerUps[static_cast<std::size_t>(pu->type)] = pu->defaultAmount;
        }
        _p.freeClaimed.assign(_c.pass.tiers.size(), false);
        _p.goldClaimed.assign(_c.pass.tiers.size(), false);
        if (_db.AmountOfLevels() == 0) {
            error = "no levels to play";
            return false;
        }
        for (int d = 0; d < _a.days; ++d) {
            // The flows of the day (earned, spent, played, ads) start from zero here, while the
            // balances and progress are copied from the player after the sessions. A rest day
            // therefore shows no flows and unchanged balances.
            _day = EconomyDay{};
            _day.day = d + 1;
            if (PlaysOn(d)) {
                for (int s = 0; s < _a.sessionsPerDay; ++s) {
                    Session(d, SessionHour(s));
                }
            }
            _day.coins = _p.coins;
            _day.money = _p.money;
            // Counts from one: with three levels completed, `maxReached` is 3 and the player
            // stands at level 4.
            _day.levelsReached = _p.maxReached + 1;
            _day.recipesCooked = static_cast<int>(_p.cookedTimes.size());
            _day.goalsReached = _p.goalsReached;
            _day.passTier = _p.passLevel;
            // Meals collected since the current board began, not since the start of the run.
            _day.leaguePoints = _p.meals - _p.boardStartMeals;
            out.push_back(_day);
        }
        return true;
    }

    // Public because SimulateEconomy has to give it its settings, with the scratch services
    // already in place, before Run is called.
    TileEffectDifficulty effects;

private:
    const GameContent& _c;
    const LevelDatabase& _db;
    const EconomyArgs& _a;
    Random _random;
    Player _p;
    EconomyDay _day;

    bool PlaysOn(int day) const {
        if (_a.daysPerWeek >= 7) {
            return true;
        }
        // Spread the playing days over the week: two gives Monday and Thursday.
        const int w = day % 7;
        for (int k = 0; k < _a.daysPerWeek; ++k) {
            // The k-th playing day falls on k * 7 / daysPerWeek, rounded down: three days a week
            // give 0, 2 and 4, so Monday, Wednesday and Friday. With zero days the loop does not
            // run and the player never plays.
            if (w == k * 7 / std::max(1, _a.daysPerWeek)) {
                return true;
            }
        }
        return false;
    }
    // Spreads the sessions evenly from the first hour to the last: three give 8:00, 15:00 and
    // 22:00. A single session is handled apart, at 19:00, because the formula would divide by
    // zero.
    double SessionHour(int s) const {
        if (_a.sessionsPerDay <= 1) {
            return 19.0;
        }
        return FirstSessionHour + (LastSessionHour - FirstSessionHour) * s / (_a.sessionsPerDay - 1);
    }
    // Decides whether an offered ad is watched and counts it for the day. Calling it is the act of
    // watching, so callers must ask only when the reward can be used. With a rate of zero it
    // returns before a random number is drawn.
    bool Ad() {
        if (_a.adRate <= 0.0 || _random.Value() >= _a.adRate) {
            return false;
        }
        ++_day.adsWatched;
        return true;
    }
    // During a session the balances change only through these four helpers, which keep the day's
    // totals in step with them.
    void EarnCoins(long long n) {
        _p.coins += n;
        _day.coinsEarned += n;
    }
    void EarnMoney(long long n) {
        _p.money += n;
        _day.moneyEarned += n;
    }
    // Does not check the balance; the caller has to compare the price with the purse first.
    void SpendCoins(long long n) {
        _p.coins -= n;
        _day.coinsSpent += n;
    }
    void SpendMoney(long long n) {
        _p.money -= n;
        _day.moneySpent += n;
    }

    // ---- lives (one refill per lifeRestoreMinutes on the clock, up to the maximum) ----
    void CatchUpLives(double now) {
        const double period = _c.lives.lifeRestoreMinutes / 60.0;
        // Moves the refill moment on by whole periods, so the time left over counts towards the
        // next life. With 30 minutes per life, 2 of 5 lives, a refill moment of 10.0 and the clock
        // at 11.2, two lives come back and the moment becomes 11.0. A period of zero gives no
        // refills and must not enter the loop, as it would add lives without any time passing.
        while (_p.lives < _c.lives.maxLivesCount && period > 0 && now - _p.refillFrom >= period) {
            ++_p.lives;
            _p.refillFrom += period;
        }
        // At full lives the clock does not run, so hours spent full cannot be saved up for later
        // refills.
        if (_p.lives >= _c.lives.maxLivesCount) {
            _p.refillFrom = now;
        }
    }
    bool Infinite(double now) const { return now < _p.infiniteUntil; }
    void RemoveLife(double now) {
        if (Infinite(now)) {
            return;
        }
        // The refill clock starts with the first life lost from a full set; later losses leave it
        // running.
        if (_p.lives >= _c.lives.maxLivesCount) {
            _p.refillFrom = now;
        }
        _p.lives = std::max(0, _p.lives - 1);
    }

    // ---- one session ----
    void Session(int day, double hour) {
        // The order matters. The kitchen comes before the league, so a meal ready at arrival
        // counts for the place, and it is visited again after the levels, when their money can pay
        // for the next meal. The pass and the goals are claimed after that second visit, which may
        // have added experience or finished a goal, and the shop comes last to spend what all of
        // this brought in.
        const double start = day * 24.0 + hour;
        double now = start;
        const double end = start + _a.minutesPerSession / 60.0;
        CatchUpLives(now);
        DailyLogin(day);
        Kitchen(now);
        Wheel(now);
        League(day, now);
        // The time is checked before a level begins, so the last one may run past the end of the
        // session.
        while (now < end) {
            CatchUpLives(now);
            if (_p.lives <= 0 && !Infinite(now)) {
                // Out of lives, the player buys one if the coins suffice, otherwise asks for an
                // ad, and otherwise stops. Each way gives a single life, enough for one attempt.
                if (_p.coins >= _c.lives.liveCost) {
                    SpendCoins(_c.lives.liveCost);
                    ++_p.lives;
                } else if (Ad()) {
                    ++_p.lives;
                } else {
                    ++_day.livesRanOut;
                    break;
                }
            }
            now += PlayLevel(now) / 3600.0;
        }
        Kitchen(now);
        ClaimPass(now);
        CollectGoals();
        Shop();
    }

    // One attempt at the next level through the real board, bot and effect roll; the hours it took.
    double PlayLevel(double now) {
        const int count = _db.AmountOfLevels();
        int index = _p.maxReached;
        // Once every level has been completed the number reached keeps growing, but the level
        // itself is drawn from the catalogue. Until then a lost level is tried again at the next
        // attempt, because only a win moves `maxReached`.
        if (index >= count) {
            index = _db.GetRandom(_p.maxReached, _p.lastPlayed, false);
        }
        _p.lastPlayed = index;
        // The life is taken before the attempt and handed back on a win, so in the end only a loss
        // costs one.
        RemoveLife(now);
        SimPlayOptions options;
        for (int t = 0; t < SimPowerUpCount; ++t) {
            // The bot may use at most one of each kind per attempt, however many are held.
            // UsePowerUps relies on this limit.
            options.powerUps[static_cast<std::size_t>(t)] = std::min(1, _p.powerUps[static_cast<std::size_t>(t)]);
        }
        EffectRollSettings roll = effects.RollSettings();
        roll.maxReached = _p.maxReached;
        SimLevel level(Layout(index));
        DealCatalogueLevel(level, _db, index, roll, _random);
        // The qualified name selects the free function; the member of the same name would hide it.
        const SimPlayResult result = simmer::PlayLevel(level, options, _random);
        UsePowerUps(result.powerUpsUsed);
        ++_day.levelsPlayed;
        if (result.outcome == SimOutcome::Won) {
            ++_day.levelsWon;
            // A won level gives its life back when the player goes on.
            if (!Infinite(now) && _p.lives < _c.lives.maxLivesCount) {
                ++_p.lives;
            }
            // Always a first completion of its level number, so the level's full coins.
            const long long coins = _db.levels[static_cast<std::size_t>(index)].coinsReward;
            // One ad doubles both payments: a level worth 20 coins gives 40 coins and 20 money
            // instead of 20 and 10.
            const bool doubled = Ad();
            EarnCoins(doubled ? coins * 2 : coins);
            EarnMoney(doubled ? MoneyPerLevel * 2 : MoneyPerLevel);
            // The effect difficulty and the level reward both take the index of the level just
            // completed, so they must run before `maxReached` is raised.
            effects.OnLevelCompleted(_p.maxReached);
            LevelReward(_p.maxReached);
            ++_p.maxReached;
        }
        // In seconds: 60 taps give 60 * 1.6 + 25 = 121. Session divides by 3600 to move its clock,
        // which runs in hours.
        return result.taps * SecondsPerTap + SecondsPerLevel;
    }

    // Builds the layout at the first attempt at a level and keeps it for later ones. Entries are
    // not removed, so the returned reference holds for as long as the Simulation does.
    const SimLayout& Layout(int index) {
        std::unique_ptr<SimLayout>& layout = _layouts[index];
        if (!layout) {
            layout = std::make_unique<SimLayout>(_db.levels[static_cast<std::size_t>(index)]);
        }
        return *layout;
    }

    // The result of an attempt tells only how many power-ups were used, so the kinds are worked
    // out from the bot's order, one of each at most. With 2 used and no extra slot, 3 hints and 1
    // undo held, a hint and the undo are taken off.
    void UsePowerUps(int used) {
        // The bot spends extra slot first, then hint, undo and shuffle.
        static constexpr std::array<SimPowerUp, 4> Order{SimPowerUp::ExtraSlot, SimPowerUp::Hint, SimPowerUp::Undo,
                                                         SimPowerUp::Shuffle};
        for (const SimPowerUp type : Order) {
            int& held = _p.powerUps[static_cast<std::size_t>(type)];
            if (used > 0 && held > 0) {
                --held;
                --used;
            }
        }
    }

    // The random reward after every `giveRewardEveryLevel`-th level, from the entries open at it.
    void LevelReward(int index) {
        const int period = _c.cook.config.giveRewardEveryLevel;
        // The index counts from zero and the period from one: with a reward every 5 levels, index
        // 4 is level 5 and earns one. The check on the period also keeps the remainder from
        // dividing by zero.
        const int n = index + 1;
        if (period <= 0 || n < period || n % period != 0) {
            return;
        }
        const std::vector<const IngredientData*> open = LevelRewards::OpenEntries(
            _c.cook.config.randomLevelReward, _c.cook.config.randomLevelRewardFromLevel, n);
        if (!open.empty()) {
            // Adds one unit of the drawn ingredient, creating its fridge entry at zero if there
            // was none.
            ++_p.fridge[open[static_cast<std::size_t>(_random.Range(0, static_cast<int>(open.size())))]->ingredientSO];
        }
    }

    // ---- cooking ----
    // The recipe the player works towards: the first page not cooked yet, then the first not yet
    // mastered, then the cheapest; never `skip` (the meal in the oven).
    const RecipeSO* Target(const RecipeSO* skip = nullptr) const {
        const auto& recipes = _c.cook.recipes.Recipes();
        auto cooked = [&](const RecipeSO* r) {
            const auto found = _p.cookedTimes.find(r);
            return found == _p.cookedTimes.end() ? 0 : found->second;
        };
        // The passes go from the strongest wish to the weakest and follow the order of the recipe
        // list. The result is null only when the list holds nothing besides `skip`, so callers
        // have to check it.
        for (const auto& r : recipes) {
            if (r.get() != skip && cooked(r.get()) == 0) {
                return r.get();
            }
        }
        for (const auto& r : recipes) {
            if (r.get() != skip && cooked(r.get()) < r->cookTimesToUnlock) {
                return r.get();
            }
        }
        const RecipeSO* cheapest = nullptr;
        for (const auto& r : recipes) {
            // The strict comparison keeps the earlier recipe when two cost the same.
            if (r.get() != skip && (cheapest == nullptr || MissingCost(*r) < MissingCost(*cheapest))) {
                cheapest = r.get();
            }
        }
        return cheapest;
    }
    // The money needed to fill up the fridge for one meal. An entry of 3 units with 1 held at a
    // price of 20 costs 2 * 20 = 40, and a surplus counts as zero rather than lowering the cost of
    // the other entries.
    long long MissingCost(const RecipeSO& recipe) const {
        long long cost = 0;
        for (const IngredientData& e : recipe.ingredients) {
            const auto held = _p.fridge.find(e.ingredientSO);
            const int have = held == _p.fridge.end() ? 0 : held->second;
            cost += static_cast<long long>(std::max(0, e.amount - have)) * e.ingredientSO->price;
        }
        return cost;
    }

    // One visit to the oven in three steps: try to shorten a meal still cooking, collect it if it
    // is ready, then start the next one if the oven is empty. A meal finished early in the first
    // step is collected in the second during the same visit.
    void Kitchen(double now) {
        if (_p.cooking != nullptr && now < _p.readyAt) {
            // Halve the rest with an ad, or pay to finish when the money is not needed for the next meal.
            if (Ad()) {
                // Only the time still left is halved, and only once per visit: four hours left
                // become two.
                _p.readyAt = now + (_p.readyAt - now) / 2.0;
            }
            const double total = _c.cook.config.cookDurationMin / 60.0;
            const double left = _p.readyAt - now;
            // The price falls with the time left and is cut to a whole number: at a full price of
            // 100 for a 60-minute meal, 30 minutes left cost 50. The last 300 seconds are free.
            const long long price = left * 3600.0 <= 300.0
                                        ? 0
                                        : static_cast<long long>(static_cast<float>(left / total) *
                                                                 static_cast<float>(_c.cook.config.cookInstantFinishPrice));
            // The meal in the oven is skipped, because the reserve is for the one to be cooked
            // after it. With a finishing price of 50 and 120 needed for that next meal, the player
            // pays only when holding at least 170.
            const RecipeSO* next = Target(_p.cooking);
            const long long reserve = next != nullptr ? MissingCost(*next) : 0;
            if (_p.money - price >= reserve) {
                SpendMoney(price);
                _p.readyAt = now;
            }
        }
        if (_p.cooking != nullptr && now >= _p.readyAt) {
            Collect(*_p.cooking);
            _p.cooking = nullptr;
        }
        if (_p.cooking != nullptr) {
            return;
        }
        const RecipeSO* target = Target();
        if (target == nullptr) {
            return;
        }
        const long long cost = MissingCost(*target);
        // Nothing is bought in part; the oven stays empty until a later visit finds enough money.
        if (cost > _p.money) {
            return;
        }
        // Buy what is missing, put exactly the recipe on the table and start the oven.
        SpendMoney(cost);
        std::vector<IngredientData> table;
        for (const IngredientData& e : target->ingredients) {
            int& have = _p.fridge[e.ingredientSO];
            // Tops the stock up to the amount needed and takes that amount out: 1 held and 3
            // needed leave 0, while 5 held leave 2. The cost was worked out from the stock before
            // this change, so it has to be computed first.
            have = std::max(have, e.amount) - e.amount;
            table.push_back(e);
        }
        const RecipeSO* found = _c.cook.recipes.TryFind(table);
        if (found == nullptr) {
            return;  // the validator refuses such content; nothing is cooked
        }
        _p.cooking = found;
        _p.readyAt = now + _c.cook.config.cookDurationMin / 60.0;
    }

    // Hands over a finished meal and everything that follows from it: the counts, the progress of
    // the goal, the pass experience and the power-up bonus. The coins for a goal are not paid here
    // but in CollectGoals at the end of the session.
    void Collect(const RecipeSO& recipe) {
        ++_day.cooked;
        ++_p.meals;
        ++_p.cookedTimes[&recipe];
        // Goals
        const auto& goals = _c.achievements.list;
        if (static_cast<std::size_t>(_p.goal) < goals.size()) {
            // A meal counts for the current goal only, and the count starts again at zero for the
            // next. With 3 cooks required, the third meal completes the goal and the fourth is the
            // first one for its successor.
            if (++_p.goalCooks >= goals[static_cast<std::size_t>(_p.goal)].requireCooks) {
                ++_p.goal;
                _p.goalCooks = 0;
                ++_p.goalsReached;
            }
        }
        // Counts the entries of the recipe, not their units: 4 entries at 10 each give 40,
        // whatever the amounts.
        AddXp(static_cast<int>(recipe.ingredients.size()) * _c.cook.config.battlePassExpPerIngredient);
        // The meal-result popup's power-up bonus, drawn by its own rule from the oven's list.
        std::vector<PowerupData> slots;
        for (const PUType type : {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot}) {
            slots.push_back(PowerupData{type, CookCompleteUI::SlotAmount(type)});
        }
        for (const auto& [type, amount] : CookCompleteUI::DrawBonus(slots, Oven::DefaultPowerupRewards(),
                                                                    CookCompleteUI::DefaultMaxPowerupRewards, _random)) {
            _p.powerUps[static_cast<std::size_t>(type)] += amount;
        }
    }

    // Pays the difference between goals reached and goals paid, so calling it again pays nothing
    // twice.
    void CollectGoals() {
        while (_p.goalsPaid < _p.goalsReached) {
            EarnCoins(_c.achievements.goldReward);
            ++_p.goalsPaid;
        }
    }

    // ---- pass ----
    void AddXp(int amount) {
        const int last = _c.pass.maxLevelPaid;
        if (_p.passLevel < last) {
            _p.passXp += amount;
        }
        // One gain can pass several levels, and the rest carries over: with steps of 100 and 150,
        // 290 points give two levels and leave 40. At the last paid level the rest is dropped and
        // further gains are ignored. The step table must hold at least `maxLevelPaid` entries.
        while (_p.passLevel < last && _p.passXp >= _c.pass.xpToNextLevel[static_cast<std::size_t>(_p.passLevel)]) {
            _p.passXp -= _c.pass.xpToNextLevel[static_cast<std::size_t>(_p.passLevel)];
            ++_p.passLevel;
            if (_p.passLevel == last) {
                _p.passXp = 0;
            }
        }
    }
    void Give(const BattlePassReward& r, double now) {
        switch (r.type) {
            case BattlePassRewardType::Coins:
                EarnCoins(r.amount);
                break;
            case BattlePassRewardType::Money:
                EarnMoney(r.amount);
                break;
            case BattlePassRewardType::Powerup:
                _p.powerUps[static_cast<std::size_t>(r.powerupType)] += r.amount;
                break;
            case BattlePassRewardType::Unlimited_Lives:
                // The amount is in hours, the unit of the simulation's clock.
                _p.infiniteUntil = now + r.amount;  // from now, as StartInfiniteLives does
                break;
            case BattlePassRewardType::None:
                break;
        }
    }
    void ClaimPass(double now) {
        // A tier opens when the pass level equals its index, so tier 0 is open from the start and
        // level 2 opens tiers 0 to 2. The gold rewards are claimed without any condition, so the
        // results describe a player who has them.
        for (std::size_t t = 0; t < _c.pass.tiers.size() && static_cast<int>(t) <= _p.passLevel; ++t) {
            if (!_p.freeClaimed[t]) {
                Give(_c.pass.tiers[t].free, now);
                _p.freeClaimed[t] = true;
            }
            if (!_p.goldClaimed[t]) {
                Give(_c.pass.tiers[t].goldOne, now);
                Give(_c.pass.tiers[t].goldTwo, now);
                _p.goldClaimed[t] = true;
            }
        }
    }

    // ---- daily login: one counted login per playing day, collected at once ----
    void DailyLogin(int day) {
        // Later sessions of the same day stop here, so a day counts as one login.
        if (_p.loginDay == day || _c.dailyLogin.rewards.empty()) {
            return;
        }
        _p.loginDay = day;
        const int week = static_cast<int>(_c.dailyLogin.rewards.size());
        // Starts the row of rewards over once it has been collected in full: with 7 rewards, the
        // eighth playing day gives the first one again. This also keeps `collected` within the
        // list. Days without play do not break the row, since only playing days are counted.
        if (_p.logins >= week && _p.collected >= week) {
            _p.logins = 0;
            _p.collected = 0;
        }
        ++_p.logins;
        while (_p.collected < _p.logins) {
            const DailyReward& r = _c.dailyLogin.rewards[static_cast<std::size_t>(_p.collected++)];
            switch (r.type) {
                case DailyRewardType::Money:
                    EarnMoney(r.amount);
                    break;
                case DailyRewardType::Powerup:
                    _p.powerUps[static_cast<std::size_t>(r.powerup)] += r.amount;
                    break;
                case DailyRewardType::Ingredient:
                    // Every listed ingredient receives the full amount; an id the catalogue does
                    // not know is passed over.
                    for (const std::string& id : r.ingredients) {
                        if (const IngredientSO* found = _c.cook.ingredients.Find(id)) {
                            _p.fridge[found] += r.amount;
                        }
                    }
                    break;
            }
        }
    }

    // ---- wheel: a spin for each ad watched, three per twelve hours ----
    void Wheel(double now) {
        // Unused spins do not add up, as a refill sets the stock to the limit. The next period
        // counts from this visit and not from the moment the refill fell due.
        if (now - _p.spinsRefilledAt >= _p.wheelRefillHours) {
            _p.spins = _p.wheelLimit;
            _p.spinsRefilledAt = now;
        }
        const auto& sectors = _c.wheel.rewards;
        int total = 0;
        for (const int w : _c.wheel.chances) {
            total += std::max(0, w);
        }
        // The ad comes last in the condition, so none is watched or counted when there is no spin
        // left or nothing to draw. A total of zero would also leave the draw without a range.
        while (_p.spins > 0 && total > 0 && Ad()) {
            --_p.spins;
            int draw = _random.Range(0, total);
            std::size_t s = 0;
            // Walks the sectors, taking each chance off the draw until the rest falls inside one.
            // With chances of 10, 30 and 60, a draw of 35 passes the first, leaves 25 and stops at
            // the second. The last sector takes whatever remains, and a negative chance counts as
            // zero both here and in the total.
            while (s + 1 < sectors.size() && draw >= _c.wheel.chances[s]) {
                draw -= std::max(0, _c.wheel.chances[s]);
                ++s;
            }
            const Reward& r = sectors[s];
            switch (r.type) {
                case RewardEnum::Gold:
                    EarnCoins(r.amount);
                    break;
                case RewardEnum::Cash:
                    EarnMoney(r.amount);
                    break;
                case RewardEnum::PU_Hint:
                    _p.powerUps[static_cast<std::size_t>(PUType::Hint)] += r.amount;
                    break;
                case RewardEnum::PU_Shuffle:
                    _p.powerUps[static_cast<std::size_t>(PUType::Shuffle)] += r.amount;
                    break;
                case RewardEnum::PU_Undo:
                    _p.powerUps[static_cast<std::size_t>(PUType::Undo)] += r.amount;
                    break;
                case RewardEnum::PU_ExtraSlot:
                    _p.powerUps[static_cast<std::size_t>(PUType::ExtraSlot)] += r.amount;
                    break;
            }
        }
    }

    // ---- league: a board a week (day 0 is a Monday), rivals that grow by the hour ----
    void League(int day, double now) {
        const LeaderboardSO& so = _c.league;
        const int week = day / 7;
        // A week is closed at the first session played in a later one. The old board has to be
        // placed and paid before its scores are overwritten below; at the very first board there
        // is nothing to pay.
        if (week != _p.boardWeek) {
            if (_p.boardWeek >= 0) {
                const int place = Place(now);
                const auto& win = so.goldForWinning;
                if (place <= 3 && win.size() >= static_cast<std::size_t>(place)) {
                    // The prizes are listed from the lowest place to the highest, so the index
                    // counts from the end: with 50, 100 and 200, first place takes 200 and third
                    // takes 50.
                    EarnCoins(win[win.size() - static_cast<std::size_t>(place)]);
                }
            }
            _p.boardWeek = week;
            _p.boardStartMeals = _p.meals;
            _p.stepsPaid = 0;
            const float top = so.ranks.empty() ? 30.0f : static_cast<float>(so.RankFor(0).topScore);
            for (int i = 0; i < 6; ++i) {
                // Place compares rivals with all the meals of the run, so the meals cooked so far
                // are added to their starting scores; otherwise a later board would begin with
                // rivals far behind.
                const double s = so.Curve(static_cast<float>(i) / 7.0f) * top + _p.meals;
                _p.rivalScore[static_cast<std::size_t>(i)] = s;
                // A rival gains between 2% and 15% of its starting score per day, spread over the
                // hours: a score of 40 at 12% grows by 4.8 a day, or 0.2 an hour.
                _p.rivalPerHour[static_cast<std::size_t>(i)] = s * _random.Range(0.02f, 0.15f) / 24.0;
            }
            // Must be set before Place is called for the new board, or the rivals would be
            // credited with hours from the old one.
            _boardStart = now;
        }
        const int place = Place(now);
        // Seventh place is the bottom, so fifth place means two steps climbed and two payments.
        // The number paid is kept for the whole board, so falling back and climbing again pays
        // nothing more.
        while (_p.stepsPaid < 7 - place && static_cast<std::size_t>(_p.stepsPaid) < so.goldPerStepInBoard.size()) {
            EarnCoins(so.goldPerStepInBoard[static_cast<std::size_t>(_p.stepsPaid++)]);
        }
    }
    int Place(double now) const {
        int place = 1;
        for (int i = 0; i < 6; ++i) {
            const double rival = _p.rivalScore[static_cast<std::size_t>(i)] +
                                 _p.rivalPerHour[static_cast<std::size_t>(i)] * (now - _boardStart);
            // Rival scores are cut to whole meals and must be strictly higher to rank ahead, so
            // the player wins a tie. The result lies between 1 and 7.
            place += static_cast<int>(rival) > _p.meals ? 1 : 0;
        }
        return place;
    }

    // ---- spending coins: power-ups that ran out, then the next background ----
    void Shop() {
        // Coins for one life are held back when buying power-ups and for two when buying a
        // background, so that shopping does not end the next session early.
        const long long reserve = _c.lives.liveCost;
        for (const auto& pu : _c.powerUps.powerUps) {
            int& held = _p.powerUps[static_cast<std::size_t>(pu->type)];
            const bool coins = pu->currencyType == PUCurrency::Coins;
            long long& purse = coins ? _p.coins : _p.money;
            // Buys a kind only when none is left, and at most once per visit. The purse is a
            // reference to the live balance, so each purchase is weighed against what the earlier
            // ones left over.
            if (held == 0 && pu->price > 0 && purse >= pu->price + (coins ? reserve : 0)) {
                coins ? SpendCoins(pu->price) : SpendMoney(pu->price);
                held += pu->purchaseAmount;
            }
        }
        const auto& shop = _c.shop.backgrounds;
        if (_p.backgroundsOwned < shop.size()) {
            const auto& next = shop[_p.backgroundsOwned];
            const bool coins = next.cost.currencyType == CurrencyType::Coins;
            const RecipeSO* target = Target();
            // For a background paid in money, twice the missing cost of the next meal is kept, so
            // decoration does not hold up cooking. In coins, a price of 500 with lives at 100
            // needs 700 in the purse.
            const long long keep = coins ? 2 * reserve : (target != nullptr ? 2 * MissingCost(*target) : 0);
            if ((coins ? _p.coins : _p.money) >= next.cost.price + keep) {
                coins ? SpendCoins(next.cost.price) : SpendMoney(next.cost.price);
                ++_p.backgroundsOwned;
            }
        }
    }

    double _boardStart = 0;
    std::map<int, std::unique_ptr<SimLayout>> _layouts;
};

}  // namespace

// Fills `days` by running one Simulation inside its own set of services. The services point at
// locals of this function, so they must be withdrawn before it returns. They are replaced by none,
// so a caller that had set its own would have to set them again.
bool SimulateEconomy(const GameContent& content, const LevelDatabase& levels, const EconomyArgs& args,
                     std::vector<EconomyDay>& days, std::string& error) {
    Simulation sim(content, levels, args);
    // The effect difficulty and the level choice keep their state in the preferences and draw from
    // the game's random source: give them scratch ones for the run.
    Random random(args.seed ^ 0x9E3779B97F4A7C15ULL);
    MemoryPreferences prefs;
    PlatformServices services;
    services.prefs = &prefs;
    services.random = &random;
    SetServices(&services);
    // The settings go in first, because the refresh below is fed from values of the same object.
    // Both happen after the services are set.
    sim.effects.settings = content.effects;
    sim.effects.RefreshData(sim.effects.tile_Effect_Percent_Default, sim.effects.tile_Effect_Percent_Increase,
                            sim.effects.tile_Effect_Level_Gap, sim.effects.startingLevel);
    const bool ok = sim.Run(days, error);
    SetServices(nullptr);
    return ok;
}

namespace {

constexpr int PlotWidth = 1600;
constexpr int PlotHeight = 900;

// One panel per measure, stacked, each with its own scale: the day on x, the value on y.
bool WriteEconomyPlot(const std::string& path, const std::vector<EconomyDay>& days, const std::string& title,
                      std::string& error) {
    // Draws without a window; on failure the renderer's own reason is kept behind the new message.
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(PlotWidth, PlotHeight, error);
    if (!renderer) {
        error = "the plot cannot be drawn: " + error;
        return false;
    }
    renderer->BeginFrame(Color::Hex(0xFFFFFF));
    PlotCanvas c(*renderer);
    struct Series {
        const char* name;
        Color color;
        // A plain function pointer, so the lambdas in the table below must not capture anything.
        long long (*value)(const EconomyDay&);
    };
    // Series in the same panel share one scale, so only measures of a similar size belong
    // together.
    const std::vector<std::vector<Series>> panels = {
        {{"levels reached", Color::Hex(0x2B7BBA), [](const EconomyDay& d) -> long long { return d.levelsReached; }}},
        {{"coins held", Color::Hex(0xD9A21B), [](const EconomyDay& d) -> long long { return d.coins; }},
         {"money held", Color::Hex(0x4FB0E0), [](const EconomyDay& d) -> long long { return d.money; }}},
        {{"recipes cooked", Color::Hex(0xE25B4B), [](const EconomyDay& d) -> long long { return d.recipesCooked; }},
         {"goals reached", Color::Hex(0x8E5BB8), [](const EconomyDay& d) -> long long { return d.goalsReached; }},
         {"pass tier", Color::Hex(0x2E9E4F), [](const EconomyDay& d) -> long long { return d.passTier; }}},
    };
    const float left = 110, right = 40, top = 60, gap = 50;
    // The height left after the title, the day labels and one gap per panel, shared out evenly:
    // with three panels (900 - 60 - 40 - 150) / 3, about 217 pixels.
    const float panelH = (PlotHeight - top - 40 - gap * static_cast<float>(panels.size())) / static_cast<float>(panels.size());
    const float plotW = PlotWidth - left - right;
    const Color ink = Color::Hex(0x333333);
    const int n = static_cast<int>(days.size());
    // The first day sits on the left axis and the last at the right end. A single day goes to the
    // middle, as dividing by n - 1 would fail.
    auto x = [&](int i) { return left + plotW * (n > 1 ? static_cast<float>(i) / (n - 1) : 0.5f); };
    c.Text(title, left, 26, 26, ink, 0.0f);
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const float y0 = top + static_cast<float>(p) * (panelH + gap) + gap * 0.5f;
        // Starts at 1 so that a panel with nothing but zeros still has a scale to divide by.
        long long max = 1;
        for (const Series& s : panels[p]) {
            for (const EconomyDay& d : days) {
                max = std::max(max, s.value(d));
            }
        }
        // Screen coordinates grow downwards, so the fraction is taken from one: the maximum lands
        // on y0 and zero on the axis line.
        auto y = [&](long long v) { return y0 + panelH * (1.0f - static_cast<float>(v) / static_cast<float>(max)); };
        c.Line({left, y0 + panelH}, {left + plotW, y0 + panelH}, 2.0f, ink);
        c.Line({left, y0}, {left, y0 + panelH}, 2.0f, ink);
        c.Text(fmt::format("{}", max), left - 8, y0, 18, ink, 1.0f);
        c.Text("0", left - 8, y0 + panelH, 18, ink, 1.0f);
        float lx = left + 10;
        for (const Series& s : panels[p]) {
            // Joins neighbouring days, so a run of one day shows axes and legend but no line.
            for (int i = 0; i + 1 < n; ++i) {
                c.Line({x(i), y(s.value(days[static_cast<std::size_t>(i)]))},
                     {x(i + 1), y(s.value(days[static_cast<std::size_t>(i + 1)]))}, 3.0f, s.color);
            }
            c.Rect({lx, y0 - 16, 22, 10}, s.color);
            c.Text(s.name, lx + 28, y0 - 11, 18, ink, 0.0f);
            // Moves on by an estimated text width: "coins held" has 10 characters and takes 60 +
            // 95 = 155 pixels.
            lx += 60 + static_cast<float>(std::string(s.name).size()) * 9.5f;
        }
    }
    // Keeps the labels from crowding: 60 days are labelled at every fourth, while fewer than 30
    // are all labelled.
    for (int i = 0; i < n; i += std::max(1, n / 15)) {
        c.Text(fmt::format("{}", days[static_cast<std::size_t>(i)].day), x(i), PlotHeight - 24, 18, ink, 0.5f);
    }
    c.Text("day", left + plotW / 2, PlotHeight - 6, 16, ink, 0.5f);
    renderer->EndFrame();
    if (!renderer->SaveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// The command itself: returns 0 when the table and the plot are written and 1 at the first step
// that fails, with the reason on the error stream. The table is written before the plot, so it
// remains if only the drawing fails.
int Economy(const AssetFolder& assets, const EconomyArgs& args) {
    LevelDatabase db;
    DifficultyRule rule;
    if (!LoadContent(assets, db, rule)) {
        return 1;
    }
    GameContent content;
    std::vector<std::string> problems;
    // The checks run only on content that loaded. No level catalogue is passed to them, so the
    // tile pictures are not checked here.
    if (content.Load(assets, problems)) {
        CheckContent(content, nullptr, EconomyBounds{}, problems);
    }
    if (!problems.empty()) {
        for (const std::string& p : problems) {
            std::printf("%s\n", p.c_str());
        }
        std::fprintf(stderr, "the content must validate before its economy is simulated\n");
        return 1;
    }
    std::vector<EconomyDay> days;
    std::string error;
    if (!SimulateEconomy(content, db, args, days, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    // The error code only keeps this call from throwing. If the folder could not be made, the
    // failure shows when the table is written.
    std::filesystem::create_directories(args.out, ec);
    const std::string table = (std::filesystem::path(args.out) / "economy.md").string();
    const std::string plot = (std::filesystem::path(args.out) / "economy.png").string();
    const std::string who = args.label.empty() ? std::string("player") : args.label;
    // More than seven playing days a week act the same as seven in PlaysOn, so the title shows at
    // most 7.
    const std::string title =
        fmt::format("Economy: {} - {} days, {} session(s) of {} min on {} day(s) a week, ads watched {:.0f}% of offers",
                    who, args.days, args.sessionsPerDay, args.minutesPerSession, std::min(7, args.daysPerWeek),
                    100 * args.adRate);
    {
        std::ofstream md(table, std::ios::trunc);
        md << "# " << title << "\n\nSeed " << args.seed
           << ". Coins and money are the balances at the end of the day; earned and spent are that day's.\n\n";
        md << "| Day | Levels reached | Played | Won | Coins earned | Coins spent | Coins | Money earned | Money spent "
              "| Money | Lives ran out | Meals | Recipes cooked | Goals | Pass tier | League points | Ads |\n";
        md << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const EconomyDay& d : days) {
            // The values are matched to the 17 headings above by position alone; a new column must
            // be added to the heading, the alignment row, the format and the arguments alike.
            md << fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} |\n",
                              d.day, d.levelsReached, d.levelsPlayed, d.levelsWon, d.coinsEarned, d.coinsSpent,
                              d.coins, d.moneyEarned, d.moneySpent, d.money, d.livesRanOut, d.cooked,
                              d.recipesCooked, d.goalsReached, d.passTier, d.leaguePoints, d.adsWatched);
        }
        if (!md) {
            std::fprintf(stderr, "cannot write %s\n", table.c_str());
            return 1;
        }
    }
    if (!WriteEconomyPlot(plot, days, title, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const EconomyDay& last = days.back();
    // Zero stands for a book not yet full, which cannot be confused with a real day because days
    // are numbered from 1.
    int bookDay = 0;
    for (const EconomyDay& d : days) {
        if (bookDay == 0 && d.recipesCooked >= static_cast<int>(content.cook.recipes.Recipes().size())) {
            bookDay = d.day;
        }
    }
    std::printf("%s: %s, %s\n", who.c_str(), table.c_str(), plot.c_str());
    // The text about the full book is a temporary that lives until the printf call has finished,
    // so its c_str() may be passed here but must not be stored.
    std::printf(
        "day %d: level %d reached, %lld coins, %lld money, %d of %zu recipes cooked%s, %d of %zu goals, pass tier %d "
        "of %d\n",
        last.day, last.levelsReached, last.coins, last.money, last.recipesCooked,
        content.cook.recipes.Recipes().size(),
        bookDay > 0 ? fmt::format(" (the book full on day {})", bookDay).c_str() : "", last.goalsReached,
        content.achievements.list.size(), last.passTier, content.pass.maxLevelPaid);
    return 0;
}

}  // namespace simmer
