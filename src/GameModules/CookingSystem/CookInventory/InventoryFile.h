#pragma once
// The stored form of one inventory: {"savedIngredients":[{"amount":3,"ingredientSO":{...},
// "ingredientID":"Butter"}]}. Readers rely on `amount` and `ingredientID` only; `ingredientSO` is the
// run-time reference, written by name and never read back.
#include <vector>

#include "GameModules/CookingSystem/CookIngredients/IngredientData.h"
#include "save/RecordJson.h"

namespace simmer {

struct InventoryFile {
    std::vector<IngredientSaveData> savedIngredients;
};

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& json, const IngredientSaveData& entry) {
    json = BasicJsonType::object();
    json["amount"] = entry.amount;
    BasicJsonType reference = BasicJsonType::object();
    if (entry.ingredientSO != nullptr) {
        reference["name"] = entry.ingredientSO->saveId;
    }
    json["ingredientSO"] = std::move(reference);
    json["ingredientID"] = entry.ingredientID;
}

template <class BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& json, IngredientSaveData& entry) {
    detail::RequireRecordObject(json);
    if (const auto it = json.find("amount"); it != json.end()) {
        detail::ReadRecordField(*it, entry.amount);
    }
    if (const auto it = json.find("ingredientID"); it != json.end()) {
        detail::ReadRecordField(*it, entry.ingredientID);
    }
    entry.ingredientSO = nullptr;
}

SIMMER_RECORD(InventoryFile, savedIngredients)

}  // namespace simmer
