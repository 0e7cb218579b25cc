/*
 * Keeps a list of named amounts in memory and mirrors the whole list to one encrypted preference
 * string. The constructor takes the authored entries and lays the stored amounts over them; after
 * that, each successful Set, Add or Remove rewrites the full string. Only amounts come back from
 * storage, so the entries, their order and their icons are those of the authored list.
 */
#include "shell/currencies/SimpleCurrencySystem.h"

#include <charconv>

#include "save/EncryptionManager.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

void LogNotFound(std::string_view name) {
    Log::Error("Currency with name " + std::string(name) + " not found.");
}

}  // namespace

SimpleCurrencySystem::SimpleCurrencySystem(std::vector<SimpleCurrency> currencies)
    : _currencies(std::move(currencies)) {
    Load();
}

SimpleCurrency* SimpleCurrencySystem::Find(std::string_view currencyName) {
    for (auto& c : _currencies) {
        if (c.name == currencyName) {
            return &c;
        }
    }
    return nullptr;
}

std::int32_t SimpleCurrencySystem::Get(std::string_view currencyName) const {
    for (const auto& c : _currencies) {
        if (c.name == currencyName) {
            return c.amount;
        }
    }
    return 0;
}

void SimpleCurrencySystem::Set(std::string_view currencyName, std::int32_t amount) {
    SimpleCurrency* c = Find(currencyName);
    if (c == nullptr) {
        LogNotFound(currencyName);
        return;
    }
    c->amount = amount;
    Save();
}

void SimpleCurrencySystem::Add(std::string_view currencyName, std::int32_t amount) {
    SimpleCurrency* c = Find(currencyName);
    if (c == nullptr) {
        LogNotFound(currencyName);
        return;
    }
    c->amount += amount;
    Save();
}

bool SimpleCurrencySystem::Remove(std::string_view currencyName, std::int32_t amount) {
    SimpleCurrency* c = Find(currencyName);
    if (c == nullptr) {
        LogNotFound(currencyName);
        return false;
    }
    if (c->amount < amount) {
        Log::Error("Not enough " + std::string(currencyName) + " to spend.");
        return false;
    }
    c->amount -= amount;
    Save();
    return true;
}

// Names are written without escaping, so a name must hold no comma or semicolon if Apply is to
// find it again.
std::string SimpleCurrencySystem::Serialize() const {
    std::string text;
    for (const auto& c : _currencies) {
        text += c.name + "," + std::to_string(c.amount) + ";";
    }
    return text;
}

// Splits on semicolons, so "gold,50;gems,7;" gives "gold,50", "gems,7" and an empty last piece
// that is skipped. It changes memory only, and an entry the text does not mention keeps its
// amount.
void SimpleCurrencySystem::Apply(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        // A missing semicolon counts as one at the end of the text, so an unterminated last piece
        // is still read; start then passes the size and the loop ends.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        const std::size_t comma = piece.find(',');
        if (piece.empty() || comma == std::string_view::npos) {
            continue;
        }
        const std::string_view name = piece.substr(0, comma);
        std::string_view number = piece.substr(comma + 1);
        // Further fields are dropped: "gold,50,x" gives 50.
        if (const std::size_t next = number.find(','); next != std::string_view::npos) {
            number = number.substr(0, next);
        }
        std::int32_t amount = 0;
        // from_chars stops at the first character that does not fit, so the end pointer is
        // compared too: "12x" would otherwise pass as 12.
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
        if (ec != std::errc{} || ptr != number.data() + number.size()) {
            continue;  // a stored value that is not a 32-bit number leaves the authored amount
        }
        if (SimpleCurrency* c = Find(name)) {
            c->amount = amount;
        }
    }
}

void SimpleCurrencySystem::Save() const {
    EncryptionManager::Save(SAVE_KEY, Serialize());
}

void SimpleCurrencySystem::Load() {
    if (const auto text = EncryptionManager::Load<std::string>(SAVE_KEY)) {
        Apply(*text);
    }
}

}  // namespace simmer
