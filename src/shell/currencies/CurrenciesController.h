#pragma once
// The store of the two soft currencies. Every reward and price goes through it; amounts live in the
// record store ("currency:0", "currency:1") and every change is announced with its signed
// difference, so counters follow the amount.
//
// One instance is created with the game controller and initialised once; the static operations
// reach it from anywhere, like the other single-instance controllers.
//
//   if (CurrenciesController::HasAmount(CurrencyType::Coins, price)) {
//       CurrenciesController::Substract(CurrencyType::Coins, price);
//   }
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/currencies/CurrenciesDatabase.h"
#include "shell/currencies/Currency.h"

namespace simmer {

class FloatingCloud;

class CurrenciesController {
public:
    static constexpr std::string_view RecordPrefix = "currency:";
    static constexpr std::string_view DuplicateTypeMessage =
        "[Currency Syste]: Currency with type {0} added to database twice!";
    static constexpr std::string_view UnknownTypeMessage =
        "[Currency Syste]: Currency with type {0} is not in the database!";
    static constexpr std::string_view NotCreatedMessage = "[Currency Syste]: Currencies controller does not exist!";

    explicit CurrenciesController(CurrenciesDatabase database);
    ~CurrenciesController();
    CurrenciesController(const CurrenciesController&) = delete;
    CurrenciesController& operator=(const CurrenciesController&) = delete;

    // Binds every currency of the catalogue to its record (authored starting amount on a fresh
    // record), registers the flying-icon effects with `cloud` when one is given, and runs the
    // callbacks waiting in InvokeOrSubcrtibe. Needs the record store loaded. Runs once.
    void Initialise(FloatingCloud* cloud = nullptr);

    // ---- The store (static: the live instance) ------------------------------------------------

    static CurrenciesController* currenciesController();
    static bool IsInitialised();

    static bool HasAmount(CurrencyType currencyType, std::int32_t amount);
    static std::int32_t Get(CurrencyType currencyType);
    // Null for a type the catalogue does not hold.
    static Currency* GetCurrency(CurrencyType currencyType);
    // Each marks the record store for writing and raises the change event (difference 0 for Set).
    static void Set(CurrencyType currencyType, std::int32_t amount);
    static void Add(CurrencyType currencyType, std::int32_t amount);
    // Does not check the balance: spenders check HasAmount first.
    static void Substract(CurrencyType currencyType, std::int32_t amount);

    // A listener on every currency; drop (or reset) the subscription to stop listening.
    [[nodiscard]] static Subscription SubscribeGlobalCallback(
        std::function<void(const Currency&, std::int32_t)> callback);
    static void UnsubscribeGlobalCallback(Subscription& subscription) { subscription.Reset(); }

    // Runs the callback now when the store is initialised, otherwise once initialisation ends.
    static void InvokeOrSubcrtibe(std::function<void()> callback);

    const std::vector<Currency>& Currencies() const { return _currencies; }

private:
    std::vector<Currency> _currencies;
    std::map<CurrencyType, std::size_t> _currenciesLink;
    bool _isInitialised = false;
    CurrencyChangeDelegate _globalChanged;

    Currency* Find(CurrencyType currencyType);
    void Change(CurrencyType currencyType, std::int32_t newAmount, std::int32_t difference);
};

}  // namespace simmer
