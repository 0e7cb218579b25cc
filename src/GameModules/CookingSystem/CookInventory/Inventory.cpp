/*
 * Keeps ingredient counts in a list of stored entries and mirrors that list to a preference record
 * and, when there is one, to an on-screen list. Init has to run first: it loads the record,
 * repairs it and links each entry to the catalogue. After that Add and Remove edit an entry and
 * pass through Changed, which cleans, saves, redraws and notifies in that order. Entries without a
 * catalogue link stay in the record, but the queries and the screen skip them.
 */
#include "GameModules/CookingSystem/CookInventory/Inventory.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookIngredients/IngredientsDatabase.h"
#include "GameModules/CookingSystem/CookInventory/InventoryUI.h"
#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "save/PreferenceRecord.h"
#include "utilities/Log.h"

namespace simmer {

Inventory::Inventory(std::string inventoryId, InventoryUI* ui, bool hide)
    : id(std::move(inventoryId)), hideUI(hide), _ui(ui) {}

void Inventory::Init(const IngredientsDatabase& database) {
    _database = &database;
    _file = PreferenceRecord::Load<InventoryFile>(SaveKey());
    // One entry per ingredient: a stored duplicate is folded into the first (saturating), so the
    // shelf never shows two cards of one ingredient.
    std::vector<IngredientSaveData> merged;
    merged.reserve(_file.savedIngredients.size());
    for (IngredientSaveData& entry : _file.savedIngredients) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const IngredientSaveData& kept) {
            return kept.ingredientID == entry.ingredientID;
        });
        if (same == merged.end()) {
            merged.push_back(std::move(entry));
            continue;
        }
        Log::Warning(fmt::format("[Inventory]: Record \"{}\" holds \"{}\" twice; the amounts are merged", SaveKey(),
                                 entry.ingredientID));
        // Negative amounts count as zero, so a bad duplicate cannot reduce a good one: 3 and -2
        // merge to 3. The sum is taken in 64 bits, so two entries of 2,000,000,000 end at
        // 2,147,483,647 instead of overflowing.
        const long long sum = static_cast<long long>(std::max(same->amount, 0)) + std::max(entry.amount, 0);
        same->amount = static_cast<std::int32_t>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
    }
    _file.savedIngredients = std::move(merged);
    for (IngredientSaveData& entry : _file.savedIngredients) {
        // Unknown identifiers stay unlinked: kept in the file, never shown, counted or matched.
        entry.ingredientSO = database.Find(entry.ingredientID);
    }
    // Entries with nothing left go before the save, linked or not, so the record written back
    // already has its duplicates merged and its empty entries removed.
    DropEmpty();
    Save();
    if (_ui != nullptr) {
        // Listeners get a reference into the tapped item's own data. Add and Remove refill the
        // list, so a listener should copy what it needs before calling them.
        _itemTaps = _ui->OnIngredientClick.Subscribe([this](IngredientUI& item) { OnClick.Raise(item.Data()); });
    }
    if (hideUI) {
        Hide();
    } else {
        Show();
    }
}

// Reuses the const lookup; casting the const away is allowed because this overload only runs on a
// non-const inventory. The pointer leads into the vector and must not be kept across Changed,
// which can erase entries.
IngredientSaveData* Inventory::Entry(const IngredientSO* ingredient) {
    return const_cast<IngredientSaveData*>(static_cast<const Inventory&>(*this).Entry(ingredient));
}

const IngredientSaveData* Inventory::Entry(const IngredientSO* ingredient) const {
    if (ingredient == nullptr) {
        return nullptr;
    }
    // By identifier, so a re-linked entry and the catalogue entry always meet.
    for (const IngredientSaveData& entry : _file.savedIngredients) {
        if (entry.ingredientSO != nullptr && entry.ingredientID == ingredient->saveId) {
            return &entry;
        }
    }
    return nullptr;
}

// An ingredient not yet held gets a new entry at the end, so the stored order is the order of
// first arrival.
void Inventory::Add(const IngredientSO* ingredient, int amount) {
    if (ingredient == nullptr || amount <= 0) {
        return;
    }
    if (IngredientSaveData* entry = Entry(ingredient)) {
        // Saturate instead of wrapping to a negative count that the clean-up would then erase.
        const long long sum = static_cast<long long>(entry->amount) + amount;
        entry->amount = static_cast<std::int32_t>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
    } else {
        IngredientSaveData added;
        added.amount = amount;
        added.ingredientSO = ingredient;
        added.ingredientID = ingredient->saveId;
        _file.savedIngredients.push_back(added);
    }
    Changed();
}

// Taking 5 from 3 leaves 0, and Changed then erases the entry; taking 2 leaves 1. An ingredient
// that is not held changes no count, yet the save, redraw and event still happen.
void Inventory::Remove(const IngredientSO* ingredient, int amount) {
    if (ingredient == nullptr || amount <= 0) {
        return;
    }
    if (IngredientSaveData* entry = Entry(ingredient)) {
        entry->amount = amount >= entry->amount ? 0 : entry->amount - amount;
    }
    Changed();
}

// Listeners come last so that they find the record written and the list redrawn. The redraw also
// replaces the items, so item pointers taken earlier may now show something else.
void Inventory::Changed() {
    DropEmpty();
    Save();
    RefreshUI();
    OnChange.Raise();
}

void Inventory::DropEmpty() {
    auto& list = _file.savedIngredients;
    list.erase(std::remove_if(list.begin(), list.end(), [](const IngredientSaveData& e) { return e.amount <= 0; }),
               list.end());
}

void Inventory::Save() const {
    PreferenceRecord::Save(SaveKey(), _file);
}

int Inventory::GetAmount(const IngredientSO* ingredient) const {
    const IngredientSaveData* entry = Entry(ingredient);
    return entry != nullptr ? entry->amount : 0;
}

// True for a recipe with no ingredients. A line without an ingredient counts as 0 owned, so it
// fails as soon as it asks for at least one.
bool Inventory::HasEnough(const RecipeSO& recipe) const {
    return std::all_of(recipe.ingredients.begin(), recipe.ingredients.end(), [this](const IngredientData& needed) {
        return GetAmount(needed.ingredientSO) >= needed.amount;
    });
}

std::vector<IngredientData> Inventory::Ingredients() const {
    std::vector<IngredientData> known;
    for (const IngredientSaveData& entry : _file.savedIngredients) {
        if (entry.ingredientSO != nullptr) {
            known.push_back(IngredientData{entry.amount, entry.ingredientSO});
        }
    }
    return known;
}

// Counts linked entries only: a store holding nothing but unknown identifiers is empty here
// although its record is not. The total is 64-bit because several saturated amounts would overflow
// an int.
bool Inventory::IsEmpty() const {
    long long units = 0;
    for (const IngredientData& entry : Ingredients()) {
        units += entry.amount;
    }
    return units <= 0;
}

// Unlike the clean-up, this also discards the entries whose ingredient is unknown, and the save
// makes that permanent.
void Inventory::Clear() {
    _file.savedIngredients.clear();
    RefreshUI();
    Save();
}

// The list is refilled before it appears, so it opens on the current contents.
void Inventory::Show() {
    RefreshUI();
    if (_ui != nullptr) {
        _ui->Show();
    }
}

void Inventory::Hide() {
    if (_ui != nullptr) {
        _ui->Hide();
    }
}

void Inventory::RefreshUI() {
    if (_ui != nullptr) {
        _ui->SpawnItems(Ingredients());
    }
}

// Searches the items now on the list, so an ingredient that is owned but not yet drawn gives null.
// Use the result before the next refresh, which returns the items to their pool.
IngredientUI* Inventory::FindUI(const IngredientSO* ingredient) const {
    if (_ui == nullptr || ingredient == nullptr) {
        return nullptr;
    }
    for (IngredientUI* item : _ui->items) {
        if (item->Data().ingredientSO != nullptr && item->Data().ingredientSO->saveId == ingredient->saveId) {
            return item;
        }
    }
    return nullptr;
}

void Inventory::HideEmptyMessages() {
    if (_ui == nullptr) {
        return;
    }
    if (_ui->emptyMessage != nullptr) {
        _ui->emptyMessage->SetActive(false);
    }
    if (_ui->emptyMessageInMarket != nullptr) {
        _ui->emptyMessageInMarket->SetActive(false);
    }
}

}  // namespace simmer
