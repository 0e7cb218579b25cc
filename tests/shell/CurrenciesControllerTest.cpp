/*
 * Follows currency amounts from the authored database into the save records and back after a
 * restart. A controller takes a CurrenciesDatabase, and Initialise ties its entries to records
 * named "currency:0" for Coins and "currency:1" for Money; after that the static calls change
 * amounts, raise events and mark the store as needing a save. Tests construct and initialise a
 * controller before using amounts, except where early use is the point. The last test covers
 * loading the database and its error messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "save/SaveController.h"
#include "shell/currencies/CurrenciesController.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

Currency Authored(CurrencyType type, std::int32_t defaultAmount) {
    Currency c;
    c.currencyType = type;
    c.defaultAmount = defaultAmount;
    c.icon = type == CurrencyType::Coins ? "🪙" : "💵";
    return c;
}

// Most tests count from these amounts: Coins start at 120 and Money at 30.
CurrenciesDatabase TwoCurrencies() {
    CurrenciesDatabase db;
    db.currencies = {Authored(CurrencyType::Coins, 120), Authored(CurrencyType::Money, 30)};
    return db;
}

// A copy of what one event reported. The amount is taken inside the callback, since the Currency
// passed in goes on changing afterwards.
struct Change {
    CurrencyType type;
    std::int32_t amount;
    std::int32_t difference;
};

class CurrenciesControllerTest : public ::testing::Test {
protected:
    test::ShellWorld world;
};

TEST_F(CurrenciesControllerTest, FirstRunStartsFromAuthoredAmountsAndKeepsThemInTheRecords) {
    CurrenciesController controller(TwoCurrencies());
    controller.Initialise();
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 120);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), 30);
    EXPECT_EQ(SaveController::GetSaveObject<Currency::Save>("currency:0")->amount, 120);
    EXPECT_EQ(SaveController::GetSaveObject<Currency::Save>("currency:1")->amount, 30);
}

TEST_F(CurrenciesControllerTest, OperationsRaiseOneEventWithTheSignedDifferenceAndMarkTheStore) {
    CurrenciesController controller(TwoCurrencies());
    controller.Initialise();
    std::vector<Change> own;
    std::vector<Change> global;
    auto ownSub = CurrenciesController::GetCurrency(CurrencyType::Coins)
                      ->OnCurrencyChanged.Subscribe([&](const Currency& c, std::int32_t d) {
                          own.push_back({c.currencyType, c.Amount(), d});
                      });
    auto globalSub = CurrenciesController::SubscribeGlobalCallback([&](const Currency& c, std::int32_t d) {
        global.push_back({c.currencyType, c.Amount(), d});
    });

    SaveController::Save(true);  // clears the dirty flag
    ASSERT_FALSE(SaveController::IsSaveRequired());
    // Coins go 120 + 50 = 170, then 170 - 70 = 100, then are set to 7. Money goes 30 + 5 = 35.
    CurrenciesController::Add(CurrencyType::Coins, 50);
    EXPECT_TRUE(SaveController::IsSaveRequired());
    CurrenciesController::Substract(CurrencyType::Coins, 70);
    CurrenciesController::Set(CurrencyType::Coins, 7);
    CurrenciesController::Add(CurrencyType::Money, 5);

    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].amount, 170);
    EXPECT_EQ(own[0].difference, 50);
    EXPECT_EQ(own[1].amount, 100);
    EXPECT_EQ(own[1].difference, -70);
    EXPECT_EQ(own[2].amount, 7);
    // Set reports a difference of 0, not 7 - 100 = -93, so a listener cannot rebuild the amount by
    // adding up differences.
    EXPECT_EQ(own[2].difference, 0);
    // The global callback hears the three Coins changes and the Money one, while the Coins
    // subscription heard its own three.
    ASSERT_EQ(global.size(), 4u);
    EXPECT_EQ(global[3].type, CurrencyType::Money);
    EXPECT_EQ(global[3].amount, 35);
    EXPECT_EQ(global[3].difference, 5);

    // The comparison includes the exact balance: 35 is enough for 35 but not for 36.
    EXPECT_TRUE(CurrenciesController::HasAmount(CurrencyType::Money, 35));
    EXPECT_FALSE(CurrenciesController::HasAmount(CurrencyType::Money, 36));

    CurrenciesController::UnsubscribeGlobalCallback(globalSub);
    CurrenciesController::Add(CurrencyType::Money, 1);
    EXPECT_EQ(global.size(), 4u);
}

TEST_F(CurrenciesControllerTest, SubstractDoesNotGuardTheBalanceAndHugeGrantsSaturate) {
    CurrenciesController controller(TwoCurrencies());
    controller.Initialise();
    CurrenciesController::Substract(CurrencyType::Money, 40);
    // 30 - 40 leaves -10. A caller that must not overspend has to ask HasAmount first.
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), -10);
    CurrenciesController::Set(CurrencyType::Coins, 2'147'483'000);
    CurrenciesController::Add(CurrencyType::Coins, 1'000'000);
    // The sum would be 2,148,483,000, above the 32-bit maximum, so the amount stops at
    // 2,147,483,647 and does not wrap to a negative balance.
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 2'147'483'647);
}

TEST_F(CurrenciesControllerTest, DuplicateTypeIsReportedAndBothEntriesShareOneAmount) {
    CurrenciesDatabase db = TwoCurrencies();
    db.currencies.push_back(Authored(CurrencyType::Coins, 999));
    ScopedLogCapture logs;
    CurrenciesController controller(std::move(db));
    controller.Initialise();
    EXPECT_EQ(logs.Count("[Currency Syste]: Currency with type Coins added to database twice!"), 1);
    // The first entry wins the lookup; the record was set from its starting amount.
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 120);
    CurrenciesController::Add(CurrencyType::Coins, 1);
    // Index 2 is the duplicate entry. It shows 120 + 1 = 121, because both Coins entries use the
    // same record, and its own 999 is never applied.
    EXPECT_EQ(controller.Currencies()[2].Amount(), 121);
}

TEST_F(CurrenciesControllerTest, InvokeOrSubcrtibeWaitsForInitialisationAndRunsOnce) {
    CurrenciesController controller(TwoCurrencies());
    int calls = 0;
    std::int32_t seen = -1;
    // Before Initialise the callback is held back, and it runs once the amounts can be read, so it
    // sees 120. After Initialise a callback runs at once.
    CurrenciesController::InvokeOrSubcrtibe([&] {
        ++calls;
        seen = CurrenciesController::Get(CurrencyType::Coins);
    });
    EXPECT_EQ(calls, 0);
    controller.Initialise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 120);
    controller.Initialise();  // a second initialisation is ignored
    EXPECT_EQ(calls, 1);
    CurrenciesController::InvokeOrSubcrtibe([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

// No controller is constructed here. Get falls back to 0, Add has no effect to check, and the two
// calls leave at least two log entries.
TEST_F(CurrenciesControllerTest, UseBeforeInitialisationIsLoggedNotCrashed) {
    ScopedLogCapture logs;
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 0);
    CurrenciesController::Add(CurrencyType::Coins, 5);
    EXPECT_GE(logs.Count("Currencies controller does not exist"), 2);
}

TEST_F(CurrenciesControllerTest, AmountsSurviveARestart) {
    {
        CurrenciesController controller(TwoCurrencies());
        controller.Initialise();
        CurrenciesController::Add(CurrencyType::Coins, 80);
        CurrenciesController::Substract(CurrencyType::Money, 12);
    }
    world.EndRun();
    world.BeginRun();
    CurrenciesController controller(TwoCurrencies());
    controller.Initialise();
    // 120 + 80 = 200 and 30 - 12 = 18: the stored amounts win over the authored 120 and 30, which
    // apply to a first run.
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 200);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Money), 18);
}

TEST(CurrenciesDatabaseTest, TheAuthoredCatalogueLoadsAndBadFieldsAreNamed) {
    test::ShellWorld world;
    CurrenciesDatabase db;
    std::string error;
    ASSERT_TRUE(CurrenciesDatabase::Load(*world.assets, CurrenciesDatabase::AssetPath, db, error)) << error;
    ASSERT_EQ(db.currencies.size(), 2u);
    EXPECT_EQ(db.currencies[0].currencyType, CurrencyType::Coins);
    // Requires a positive amount without fixing the number, so the catalogue can be retuned
    // without touching this test.
    EXPECT_GT(db.currencies[0].defaultAmount, 0);
    EXPECT_TRUE(db.currencies[1].floatingCloud.AddToCloud);

    // Pairs a faulty document with the path of the field that the error has to name.
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"[]", "document"},
        {R"({"currencies": []})", "currencies"},
        {R"({"currencies": [{"currencyType": "Gems", "defaultAmount": 1, "icon": "x"}]})",
         "currencies[0].currencyType"},
        {R"({"currencies": [{"currencyType": "Coins", "defaultAmount": -3, "icon": "x"}]})",
         "currencies[0].defaultAmount"},
        {R"({"currencies": [{"currencyType": "Coins", "defaultAmount": 3}]})", "currencies[0].icon"},
        {R"({"currencies": [{"currencyType": "Coins", "defaultAmount": 3, "icon": "x", "floatingCloud": {"AddToCloud": 1}}]})",
         "currencies[0].floatingCloud.AddToCloud"},
    };
    for (const Case& c : cases) {
        CurrenciesDatabase out;
        std::string message;
        EXPECT_FALSE(CurrenciesDatabase::Parse(c.text, "currencies.json", out, message)) << c.text;
        // Looks for the file name and field path inside the message, leaving the wording after
        // them free.
        EXPECT_NE(message.find(std::string("currencies.json: ") + c.field), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace simmer
