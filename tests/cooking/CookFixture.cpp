/*
 * Sets up the services a cooking test runs on and takes them down again. The constructor fills the
 * service table from the world's own members and publishes it before it loads the tiny catalogue.
 * StartCurrencies is an optional second step that opens a temporary data folder, then the save
 * store, then the currencies on top. Time stands still until Frames moves it.
 */
#include "cooking/CookFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "save/SaveController.h"

namespace simmer::test {

namespace {
DateTime StartClock() {
    CivilTime c;
    c.year = 2026;
    c.month = 3;
    c.day = 2;
    c.hour = 10;
    return DateTime::FromCivil(c, DateTimeKind::Local, DateTime::TicksPerHour);
}
}  // namespace

CookWorld::CookWorld() : clock(StartClock()) {
    assets = std::make_unique<AssetFolder>(SIMMER_SOURCE_ASSETS_DIR);
    services.time = &time;
    services.clock = &clock;
    services.random = &random;
    services.mainThread = &mainThread;
    services.prefs = &prefs;
    services.assets = assets.get();
    services.tweens = &tweens;
    services.routines = &routines;
    SetServices(&services);
    std::string error;
    if (!tiny.LoadTexts(TinyIngredients, TinyRecipes, TinyConfig, error)) {
        throw std::runtime_error(error);
    }
}

CookWorld::~CookWorld() {
    routines.StopAll();
    tweens.StopAll();
    if (currencies) {
        // The currencies go before the save store is shut down, the reverse of the order in which
        // they were started.
        currencies.reset();
        SaveController::Shutdown();
    }
    SetServices(nullptr);
    if (!_dir.empty()) {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(_dir, ec);
    }
}

void CookWorld::StartCurrencies(int money) {
    std::string pattern = (std::filesystem::temp_directory_path() / "simmer-cook-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real name of
    // a new folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    _dir = pattern;
    std::string error;
    dataFolder = DataFolder::Open(_dir, error);
    services.dataFolder = dataFolder.get();
    SaveController::Initialise(false);
    CurrenciesDatabase db;
    Currency coins;
    coins.currencyType = CurrencyType::Coins;
    coins.icon = "🪙";
    Currency cash;
    cash.currencyType = CurrencyType::Money;
    cash.defaultAmount = money;
    cash.icon = "💵";
    db.currencies = {coins, cash};
    currencies = std::make_unique<CurrenciesController>(db);
    currencies->Initialise();
}

void CookWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Time moves first because both updates below read its deltas; 60 frames make about one
        // second.
        time.Advance(1.0f / 60.0f);
        routines.Update(time.deltaTime, time.unscaledDeltaTime);
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    }
}

const IngredientSO& CookWorld::Ingredient(const std::string& id) const {
    const IngredientSO* found = tiny.ingredients.Find(id);
    if (found == nullptr) {
        throw std::runtime_error("no ingredient " + id);
    }
    return *found;
}

}  // namespace simmer::test
