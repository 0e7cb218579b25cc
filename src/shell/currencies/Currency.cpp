/*
 * Copies a currency's authored fields and gives access to the amount in its bound record.
 */
#include "shell/currencies/Currency.h"

#include "shell/currencies/CurrenciesHelper.h"

namespace simmer {

// Copies carry the authored fields only: listeners and the record binding belong to one instance.
Currency::Currency(const Currency& other)
    : currencyType(other.currencyType),
      defaultAmount(other.defaultAmount),
      icon(other.icon),
      displayAlways(other.displayAlways),
      floatingCloud(other.floatingCloud) {}

// The target keeps its own listeners and record; only the authored fields are replaced.
Currency& Currency::operator=(const Currency& other) {
    if (this != &other) {
        currencyType = other.currencyType;
        defaultAmount = other.defaultAmount;
        icon = other.icon;
        displayAlways = other.displayAlways;
        floatingCloud = other.floatingCloud;
    }
    return *this;
}

void Currency::SetAmount(std::int32_t amount) {
    // Before a record is attached the write is dropped, and Amount keeps reading 0.
    if (save != nullptr) {
        save->amount = amount;
    }
}

std::string Currency::AmountFormatted() const {
    return CurrenciesHelper::Format(Amount());
}

}  // namespace simmer
