#pragma once
// A second, independent store of currencies named by text, kept as one encrypted preference value
// ("CURRENCY_AMOUNTS"). Nothing in the game earns or spends through it; DisplayCurrencyUI labels
// show its amounts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

struct SimpleCurrency {
    std::string name;
    std::int32_t amount = 0;
    std::string icon;
};

class SimpleCurrencySystem {
public:
    static constexpr std::string_view SAVE_KEY = "CURRENCY_AMOUNTS";

    // Takes the authored entries and loads the stored amounts over them.
    explicit SimpleCurrencySystem(std::vector<SimpleCurrency> currencies);

    // Lookups are by exact, case-sensitive name; the first entry of a name wins.
    std::int32_t Get(std::string_view currencyName) const;
    void Set(std::string_view currencyName, std::int32_t amount);
    void Add(std::string_view currencyName, std::int32_t amount);
    // False, changing nothing, for an unknown name or a short balance.
    bool Remove(std::string_view currencyName, std::int32_t amount);

    const std::vector<SimpleCurrency>& Currencies() const { return _currencies; }

    // The stored text: "name,amount;" per entry, in list order.
    std::string Serialize() const;
    // Applies stored text to the entries: unknown names, empty and malformed pieces are ignored.
    void Apply(std::string_view text);

private:
    std::vector<SimpleCurrency> _currencies;

    SimpleCurrency* Find(std::string_view currencyName);
    void Save() const;
    void Load();
};

}  // namespace simmer
