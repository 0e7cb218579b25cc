/*
 * Keeps the live currency store behind static calls. Initialise publishes the instance, links each
 * type to its entry, binds the save records and then releases callbacks that arrived too early.
 * After that, a static call finds the entry through the link map, and changes run through one
 * private method that writes the amount, marks the save and raises both events. Lookups before
 * initialisation log an error and give null or zero.
 */
#include "shell/currencies/CurrenciesController.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "save/SaveController.h"
#include "shell/currencies/FloatingCloud.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

CurrenciesController*& Instance() {
    static CurrenciesController* instance = nullptr;
    return instance;
}

// Callbacks of displays created before the store, kept until it finishes initialising.
std::vector<std::function<void()>>& Waiting() {
    // A function-local static exists from its first use, so panels can queue callbacks before a
    // controller has been constructed.
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

std::string TypeText(std::string_view pattern, CurrencyType type) {
    return fmt::format(fmt::runtime(pattern), CurrencyTypeName(type));
}

// Amounts saturate instead of wrapping round on a huge grant.
std::int32_t Clamped(std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CurrenciesController::CurrenciesController(CurrenciesDatabase database) : _currencies(std::move(database.currencies)) {}

CurrenciesController::~CurrenciesController() {
    // Only the live instance clears the shared state; destroying a controller that was never
    // initialised leaves another one in place.
    if (Instance() == this) {
        Instance() = nullptr;
        Waiting().clear();
    }
}

void CurrenciesController::Initialise(FloatingCloud* cloud) {
    if (_isInitialised) {
        return;
    }
    Instance() = this;
    if (cloud != nullptr) {
        for (const Currency& currency : _currencies) {
            if (currency.floatingCloud.AddToCloud) {
                cloud->RegisterCurrency(currency);
            }
        }
    }
    _currenciesLink.clear();
    for (std::size_t i = 0; i < _currencies.size(); ++i) {
        Currency& currency = _currencies[i];
        // The first entry of a type wins the link. A later duplicate stays in the list but lookups
        // by type do not reach it.
        if (_currenciesLink.contains(currency.currencyType)) {
            Log::Error(TypeText(DuplicateTypeMessage, currency.currencyType));
        } else {
            _currenciesLink.emplace(currency.currencyType, i);
        }
        // The numeric value of the type forms the record name, so renumbering the enum would point
        // existing saves at the wrong currency.
        const std::string name =
            std::string(RecordPrefix) + std::to_string(static_cast<std::int32_t>(currency.currencyType));
        auto* record = SaveController::GetSaveObject<Currency::Save>(name);
        // Only a record still at -1 takes the starting amount, so a player who has spent down to 0
        // keeps 0 on the next launch.
        if (record != nullptr && record->amount == -1) {
            record->amount = currency.defaultAmount;
        }
        currency.Attach(record);
    }
    // The flag is set before the callbacks run because they look currencies up, which fails while
    // the store counts as uninitialised.
    _isInitialised = true;
    // The list is moved to a local first, so the loop does not iterate over the shared one. A
    // callback that calls InvokeOrSubcrtibe now runs its own callback at once.
    auto waiting = std::move(Waiting());
    Waiting().clear();
    for (auto& callback : waiting) {
        callback();
    }
}

CurrenciesController* CurrenciesController::currenciesController() {
    return Instance();
}

bool CurrenciesController::IsInitialised() {
    return Instance() != nullptr && Instance()->_isInitialised;
}

Currency* CurrenciesController::Find(CurrencyType currencyType) {
    const auto it = _currenciesLink.find(currencyType);
    if (it == _currenciesLink.end()) {
        Log::Error(TypeText(UnknownTypeMessage, currencyType));
        return nullptr;
    }
    // The list is not resized after construction, so this pointer stays valid for as long as the
    // controller lives.
    return &_currencies[it->second];
}

Currency* CurrenciesController::GetCurrency(CurrencyType currencyType) {
    if (!IsInitialised()) {
        Log::Error(NotCreatedMessage);
        return nullptr;
    }
    return Instance()->Find(currencyType);
}

bool CurrenciesController::HasAmount(CurrencyType currencyType, std::int32_t amount) {
    return Get(currencyType) >= amount;
}

std::int32_t CurrenciesController::Get(CurrencyType currencyType) {
    const Currency* currency = GetCurrency(currencyType);
    return currency != nullptr ? currency->Amount() : 0;
}

void CurrenciesController::Change(CurrencyType currencyType, std::int32_t newAmount, std::int32_t difference) {
    Currency* currency = Find(currencyType);
    if (currency == nullptr) {
        return;
    }
    // The amount is written before the events, so listeners read the new value. The currency's own
    // listeners hear of it before the global ones.
    currency->SetAmount(newAmount);
    SaveController::MarkAsSaveIsRequired();
    currency->OnCurrencyChanged.Raise(*currency, difference);
    _globalChanged.Raise(*currency, difference);
}

void CurrenciesController::Set(CurrencyType currencyType, std::int32_t amount) {
    if (!IsInitialised()) {
        Log::Error(NotCreatedMessage);
        return;
    }
    Instance()->Change(currencyType, amount, 0);
}

void CurrenciesController::Add(CurrencyType currencyType, std::int32_t amount) {
    if (!IsInitialised()) {
        Log::Error(NotCreatedMessage);
        return;
    }
    // The sum is made in 64 bits and then clamped: 2147483600 + 100 gives 2147483647 rather than a
    // negative balance.
    Instance()->Change(currencyType, Clamped(std::int64_t{Get(currencyType)} + amount), amount);
}

void CurrenciesController::Substract(CurrencyType currencyType, std::int32_t amount) {
    if (!IsInitialised()) {
        Log::Error(NotCreatedMessage);
        return;
    }
    Instance()->Change(currencyType, Clamped(std::int64_t{Get(currencyType)} - amount), -amount);
}

Subscription CurrenciesController::SubscribeGlobalCallback(
    std::function<void(const Currency&, std::int32_t)> callback) {
    if (Instance() == nullptr) {
        Log::Error(NotCreatedMessage);
        return {};
    }
    return Instance()->_globalChanged.Subscribe(std::move(callback));
}

void CurrenciesController::InvokeOrSubcrtibe(std::function<void()> callback) {
    if (IsInitialised()) {
        callback();
    } else {
        Waiting().push_back(std::move(callback));
    }
}

}  // namespace simmer
