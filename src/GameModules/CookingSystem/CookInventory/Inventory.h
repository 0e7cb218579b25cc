#pragma once
// A counted store of ingredients (the fridge, the table, the market basket) with its own list on
// screen. Every change is written at once to the preference "CookInventorySave" + id.
#include <string>
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "GameModules/CookingSystem/CookInventory/InventoryFile.h"
#include "utilities/Event.h"

namespace simmer {

class IngredientUI;
class IngredientsDatabase;
class InventoryUI;
struct RecipeSO;

class Inventory {
public:
    static constexpr std::string_view SaveKeyPrefix = "CookInventorySave";

    // `ui` may be null (a list-less inventory).
    Inventory(std::string id, InventoryUI* ui, bool hideUI = true);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    const std::string id;
    bool hideUI = true;

    Event<const IngredientData&> OnClick;
    // Contents changed through Add or Remove (not Clear).
    Event<> OnChange;

    // Loads and re-links the stored entries, drops empty ones and writes back at once; then hides
    // or shows the list.
    void Init(const IngredientsDatabase& database);

    // Both ignore a null ingredient and amounts <= 0. Removing more than is owned empties the entry.
    void Add(const IngredientSO* ingredient, int amount);
    void Remove(const IngredientSO* ingredient, int amount);
    int GetAmount(const IngredientSO* ingredient) const;
    bool HasEnough(const RecipeSO& recipe) const;
    // Stored entries whose ingredient is known, in stored order.
    std::vector<IngredientData> Ingredients() const;
    bool IsEmpty() const;
    // Empties the store, rebuilds the list and saves; raises no change event.
    void Clear();

    void Show();
    void Hide();
    void RefreshUI();
    IngredientUI* FindUI(const IngredientSO* ingredient) const;
    void HideEmptyMessages();

    std::string SaveKey() const { return std::string(SaveKeyPrefix) + id; }
    InventoryUI* UI() const { return _ui; }
    const InventoryFile& File() const { return _file; }

private:
    InventoryUI* _ui;
    InventoryFile _file;
    const IngredientsDatabase* _database = nullptr;
    Subscription _itemTaps;

    IngredientSaveData* Entry(const IngredientSO* ingredient);
    const IngredientSaveData* Entry(const IngredientSO* ingredient) const;
    void Changed();
    void DropEmpty();
    void Save() const;
};

}  // namespace simmer
