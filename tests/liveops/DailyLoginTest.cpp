/*
 * Tests the daily login module and its popup by simulating starts of the game under a clock the
 * test moves, then tests the loader of the reward calendar. Each fixture test begins with one
 * start already made, so day 1 is counted before its body runs. From there a test moves the clock,
 * calls Restart() and reads the module's file, the popup's cells and the recorded grants. Progress
 * passes from one run to the next through the saved preferences, while the world keeps the clock
 * and the grants across restarts.
 */
#include <gtest/gtest.h>

#include "utilities/Log.h"

#include <memory>

#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginModule.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "liveops/LiveOpsWorld.h"
#include "platform/storage/AssetFolder.h"
#include "platform/ui/Label.h"
#include "save/PreferenceRecord.h"

namespace simmer::test {

namespace {

// Day 1 money, day 2 two ingredients x3, day 3 a power-up, then money.
DailyLoginSetup Calendar() {
    DailyLoginSetup setup;
    auto money = [](int amount) {
        DailyReward r;
        r.type = DailyRewardType::Money;
        r.amount = amount;
        return r;
    };
    setup.rewards.push_back(money(10));
    DailyReward ingredients;
    ingredients.type = DailyRewardType::Ingredient;
    ingredients.amount = 3;
    ingredients.ingredients = {"Egg", "Milk"};
    setup.rewards.push_back(ingredients);
    DailyReward powerup;
    powerup.type = DailyRewardType::Powerup;
    powerup.amount = 2;
    powerup.powerup = PUType::Hint;
    setup.rewards.push_back(powerup);
    for (int day = 4; day <= 7; ++day) {
        setup.rewards.push_back(money(day * 10));
    }
    return setup;
}

// One run of the game: the module with its popup, started as the game starts it.
struct LoginRun {
    explicit LoginRun(RecordedGrants& grants) : module(Calendar(), grants) {
        module.SetViews(&popup, nullptr);
        // Both subscriptions come before Init(), because Init() itself counts the login and raises
        // the event; subscribed later, loginEvents would miss the start being tested.
        logins = module.OnLogin.Subscribe([this](int n) { loginEvents.push_back(n); });
        collects = module.OnCollectReward.Subscribe([this](int n) { collectEvents.push_back(n); });
        module.Init();
    }
    DailyLoginDayUI& Cell(int index) { return *popup.Cells()[static_cast<std::size_t>(index)]; }

    // The module holds a pointer to the popup, so the popup is declared first and destroyed after
    // it.
    DailyLoginUI popup;
    DailyLoginModule module;
    std::vector<int> loginEvents;
    std::vector<int> collectEvents;
    // Declared after the two vectors, so the subscriptions are destroyed before the lists their
    // callbacks push into. The callbacks capture this, so a run must stay at one address.
    Subscription logins;
    Subscription collects;
};

class DailyLoginTest : public ::testing::Test {
protected:
    LiveOpsWorld world;
    // Built before each test body and declared after world, whose grants it refers to, so it is
    // destroyed while they still exist.
    std::unique_ptr<LoginRun> run = std::make_unique<LoginRun>(world.grants);

    void Restart() {
        // The old run has to go first: make_unique alone would build and start the second module
        // while the first was still alive on the same save.
        run.reset();
        run = std::make_unique<LoginRun>(world.grants);
    }
    const DailyLoginFile& File() const { return run->module.File(); }
};

TEST_F(DailyLoginTest, FirstStartCountsDayOneAndStoresTheWeek) {
    EXPECT_EQ(File().week, 1);
    EXPECT_EQ(File().logins, 1);
    EXPECT_EQ(File().collected, 0);
    EXPECT_EQ(run->loginEvents, std::vector<int>{1});
    ASSERT_EQ(File().rewards.size(), 7u);
    EXPECT_EQ(File().rewards[1].type, DailyRewardType::Ingredient);
    EXPECT_EQ(File().rewards[1].amount, 3);
    EXPECT_TRUE(File().rewards[1].ingredients.empty());  // the copy keeps type and amount only

    // Reads the save without going through the module, which shows that the start alone wrote it,
    // before any reward was collected.
    const auto stored = PreferenceRecord::Load<DailyLoginFile>(DailyLoginModule::SaveKey);
    EXPECT_EQ(stored.logins, 1);
    EXPECT_FALSE(stored.weekStartDate.empty());

    run->popup.Open();
    EXPECT_EQ(run->popup.WeekLabel().Text(), "Week 1");
    EXPECT_TRUE(run->Cell(0).IsCollectable());
    EXPECT_TRUE(run->Cell(0).IsHighlighted());
    EXPECT_FALSE(run->Cell(0).IsDisabled());
    for (int i = 1; i < 7; ++i) {
        EXPECT_FALSE(run->Cell(i).IsCollectable()) << i;
        EXPECT_TRUE(run->Cell(i).IsDisabled()) << i;
    }
    EXPECT_EQ(run->Cell(0).DayLabel().Text(), "Day 1");
    EXPECT_EQ(run->Cell(1).AmountLabel().Text(), "Egg");  // no catalogue: the name itself
    EXPECT_EQ(run->Cell(2).AmountLabel().Text(), "2");
    EXPECT_EQ(run->Cell(0).Icon().emoji, DailyLoginUI::MoneyPicture);
}

TEST_F(DailyLoginTest, CollectingDayOneMarksItAndHintsTomorrow) {
    run->popup.Open();
    int collects = 0;
    auto counted = run->module.OnCollect.Subscribe([&] { ++collects; });
    run->Cell(0).CollectButton().onClick.Raise();

    EXPECT_EQ(File().collected, 1);
    EXPECT_EQ(collects, 1);
    // The event carries the cell index minus one: -1 here for cell 0, and 5 for cell 6 in the
    // seven-day test below.
    EXPECT_EQ(run->collectEvents, std::vector<int>{-1});
    EXPECT_EQ(world.grants.currencies, (std::vector<std::tuple<CurrencyType, int>>{{CurrencyType::Money, 10}}));
    EXPECT_TRUE(run->Cell(0).IsMarkedCollected());
    EXPECT_FALSE(run->Cell(0).IsCollectable());
    EXPECT_TRUE(run->Cell(1).ShowsTomorrowHint());
    EXPECT_FALSE(run->module.IsAnyRewardToCollect());
    // The save already holds the collection at this point, so a restart straight after the tap
    // could not give the reward again.
    EXPECT_EQ(PreferenceRecord::Load<DailyLoginFile>(DailyLoginModule::SaveKey).collected, 1);
}

// A cell is given only if its index equals collected and is below logins. With logins 2 and
// collected 0, cell 1 is refused, cell 0 is given, its repeat is refused, cell 1 is given, and
// cell 2 is refused because 2 is not below 2.
TEST_F(DailyLoginTest, ACellIsGivenOnceAndOnlyInDayOrder) {
    world.JumpHours(24);
    Restart();                     // logins 2, nothing collected
    run->module.CollectReward(1);  // day 2 before day 1
    EXPECT_EQ(world.grants.Count(), 0u);
    run->module.CollectReward(0);
    run->module.CollectReward(0);  // a second tap on the same cell
    EXPECT_EQ(world.grants.currencies.size(), 1u);
    EXPECT_EQ(File().collected, 1);
    run->module.CollectReward(1);
    run->module.CollectReward(2);  // its login is not counted yet
    EXPECT_EQ(File().collected, 2);
    // Day 2: the amount of each listed ingredient, in list order.
    EXPECT_EQ(world.grants.ingredients, (std::vector<std::tuple<std::string, int>>{{"Egg", 3}, {"Milk", 3}}));
}

TEST_F(DailyLoginTest, OneLoginPerLocalCalendarDay) {
    struct Case {
        const char* what;
        double hours;  // from 10:00 local on the first day
        int logins;
    };
    // Counted from 10:00, 13 h 59 min is 23:59, 14 h 1 min is 00:01, 22 h is 08:00 on the second
    // day and 40 h is 02:00 on the third. The third login thus comes less than 48 hours after the
    // first, so counting full 24-hour periods would fail here.
    const Case cases[] = {
        {"same day, a minute before midnight", 13.0 + 59.0 / 60.0, 1},
        {"just past local midnight", 14.0 + 1.0 / 60.0, 2},
        {"later the same second day", 22.0, 2},
        {"the third day", 40.0, 3},
    };
    double at = 0.0;
    for (const Case& c : cases) {
        // The table counts hours from the first start but JumpHours() moves from the current time,
        // so only the difference is passed on.
        world.JumpHours(c.hours - at);
        at = c.hours;
        Restart();
        EXPECT_EQ(File().logins, c.logins) << c.what;
        EXPECT_EQ(File().collected, 0) << c.what;
    }
}

TEST_F(DailyLoginTest, MissedDaysAreForfeited) {
    run->module.CollectReward(0);
    world.JumpHours(3 * 24);  // two days missed
    Restart();
    // A start adds one login however long the gap was, so logins goes from 1 to 2. The two missed
    // days are added to collected instead, which goes from 1 to 3; with collected past logins
    // there is nothing to take.
    EXPECT_EQ(File().logins, 2);
    EXPECT_EQ(File().collected, 3);
    EXPECT_FALSE(run->module.IsAnyRewardToCollect());
    EXPECT_EQ(run->loginEvents, std::vector<int>{2});
}

TEST_F(DailyLoginTest, AWeekLostToMissedDaysStartsOver) {
    // Nine days on, eight were missed, more than the week has left, so the module opens week 2
    // with this start as its first login.
    world.JumpHours(9 * 24);
    Restart();
    EXPECT_EQ(File().week, 2);
    EXPECT_EQ(File().logins, 1);
    EXPECT_EQ(File().collected, 0);
    EXPECT_TRUE(run->module.IsAnyRewardToCollect());
}

TEST_F(DailyLoginTest, AClockSetBackCountsNothingUntilTheStoredDayHasPassed) {
    world.JumpHours(-48);
    Restart();
    EXPECT_EQ(File().logins, 1);
    // The clock stood 48 hours before the first login, so this jump lands 24 hours after it.
    // Exactly one login is added and no day is forfeited for the time the clock was back.
    world.JumpHours(48 + 24);  // the day after the first login
    Restart();
    EXPECT_EQ(File().logins, 2);
    EXPECT_EQ(File().collected, 0);
}

TEST_F(DailyLoginTest, TheDayTurnsAtTheLocalMidnightOfTheNewOffset) {
    // 10:00 +01:00; one hour later with the device moved to +14:00 it is already 00:00 next day.
    world.JumpHours(1);
    // Without the new offset it would be 11:00 on the same day and logins would stay 1.
    world.clock.SetOffsetTicks(14 * DateTime::TicksPerHour);
    Restart();
    EXPECT_EQ(File().logins, 2);
}

TEST_F(DailyLoginTest, SeventhCollectionStartsTheNextWeek) {
    for (int day = 0; day < 7; ++day) {
        // The fixture has already made the start of day 1, so only the later days need a jump and
        // a restart. Each restart builds a new popup, which has to be opened again.
        if (day > 0) {
            world.JumpHours(24);
            Restart();
        }
        run->popup.Open();
        run->Cell(day).CollectButton().onClick.Raise();
    }
    EXPECT_EQ(world.grants.Count(), 7u + 1u);  // day 2 gives two ingredients
    // The week turns over inside the seventh collection, with no restart in between. Logins stays
    // 0, so every cell of the new week is shut until the next day's start.
    EXPECT_EQ(File().week, 2);
    EXPECT_EQ(File().logins, 0);
    EXPECT_EQ(File().collected, 0);
    // collectEvents belongs to the current run, so it holds the event of the last day only.
    EXPECT_EQ(run->collectEvents.back(), 5);
    EXPECT_EQ(run->popup.WeekLabel().Text(), "Week 2");
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(run->Cell(i).IsDisabled()) << i;
        EXPECT_FALSE(run->Cell(i).IsCollectable()) << i;
    }
    Restart();  // same day: the next login comes with the next day
    EXPECT_EQ(File().logins, 0);
    world.JumpHours(24);
    Restart();
    EXPECT_EQ(File().week, 2);
    EXPECT_EQ(File().logins, 1);
}

TEST_F(DailyLoginTest, AnUnreadableSaveStartsANewWeek) {
    // Replaces the save written by the fixture's first start, so the next start finds text it
    // cannot parse.
    world.prefs.SetString(DailyLoginModule::SaveKey, "{not json");
    Restart();
    EXPECT_EQ(File().week, 1);
    EXPECT_EQ(File().logins, 1);
}

TEST(DailyLoginSetupTest, ReadsTheShippedCalendarAndABadDayGivesItsNeighboursReward) {
    const std::string money = R"({"type":"Money","amount":5})";
    std::string sixMoney;
    for (int i = 0; i < 6; ++i) {
        // Every entry keeps its trailing comma so that a seventh can be appended directly. The
        // case with the bad first day cuts one entry and its comma off the front, leaving 7, five
        // money days and the hint: seven again.
        sixMoney += money + ",";
    }
    const std::string hint = R"({"type":"Powerup","amount":1,"powerup":"Hint"})";
    const struct {
        std::string text;
        const char* line;  // null: loads without a line
        // Index from 0 of the day that is replaced; not read when line is null.
        int badDay;
    } cases[] = {
        {"{\"rewards\":[" + sixMoney + hint + "]}", nullptr, -1},
        {"{\"rewards\":[" + sixMoney + R"({"type":"Powerup","amount":1,"powerup":"Bomb"}]})",
         "t.json: rewards[6].powerup must be Undo, Shuffle, Hint or ExtraSlot; the day gives the reward of the day "
         "before",
         6},
        {"{\"rewards\":[" + sixMoney + R"({"type":"Ingredient","amount":1}]})",
         "t.json: rewards[6].ingredients must list at least one ingredient", 6},
        {"{\"rewards\":[" + sixMoney + R"({"type":"Money","amount":0}]})",
         "t.json: rewards[6].amount must be a whole number from 1 to 1000000", 6},
        {R"({"rewards":[7,)" + sixMoney.substr(money.size() + 1) + hint + "]}",
         "t.json: rewards[0] must be an object; the day gives the reward of day 2", 0},
    };
    AssetFolder assets(SIMMER_SOURCE_ASSETS_DIR);
    DailyLoginSetup shipped;
    std::string shippedError;
    EXPECT_TRUE(DailyLoginSetup::Load(assets, shipped, shippedError)) << shippedError;
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count of error lines below covers this load alone.
        ScopedLogCapture log;
        DailyLoginSetup setup;
        std::string got;
        ASSERT_TRUE(DailyLoginSetup::LoadText(c.text, "t.json", setup, got)) << c.text << ": " << got;
        ASSERT_EQ(setup.rewards.size(), 7u);
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), c.line != nullptr ? 1 : 0) << c.text;
        if (c.line != nullptr) {
            EXPECT_EQ(log.Count(c.line), 1) << c.text;
            // Every neighbour of a bad day is a money day of 5, so the replaced day must read the
            // same whether it took the day before or, for the first day, the day after.
            EXPECT_EQ(setup.rewards[static_cast<std::size_t>(c.badDay)].type, DailyRewardType::Money);
            EXPECT_EQ(setup.rewards[static_cast<std::size_t>(c.badDay)].amount, 5);
        }
    }
    // Only a calendar without its seven days, or without any good day, fails.
    for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
             {"{\"rewards\":[" + sixMoney.substr(0, sixMoney.size() - 1) + "]}",
              "t.json: rewards must hold one entry for each of the 7 days"},
             {"[]", "t.json: document is not a JSON object"},
             {R"({"rewards":[1,2,3,4,5,6,7]})", "t.json: rewards[0] must be an object"}}) {
        // The first text loses its last comma and so is valid JSON with six days. The last has
        // seven entries, none of them usable, and the error names the first.
        ScopedLogCapture log;
        DailyLoginSetup setup;
        std::string got;
        EXPECT_FALSE(DailyLoginSetup::LoadText(text, "t.json", setup, got)) << text;
        EXPECT_EQ(got, error);
    }
}

}  // namespace

}  // namespace simmer::test
