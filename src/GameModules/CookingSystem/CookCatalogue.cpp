#include "GameModules/CookingSystem/CookCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// Builds the one error line: "<file>: <field> <what>".
class Reader {
public:
    Reader(std::string_view file, std::string& error) : _file(file), _error(error) {}

    bool Fail(const std::string& field, std::string_view what) {
        _error = std::string(_file) + ": " + field + " " + std::string(what);
        return false;
    }

    bool Parse(std::string_view text, Json& out) {
        out = Json::parse(text.begin(), text.end(), nullptr, false);
        if (out.is_discarded()) {
            return Fail("document", "is not valid JSON");
        }
        if (!out.is_object()) {
            return Fail("document", "is not a JSON object");
        }
        return true;
    }

    bool String(const Json& object, const char* name, const std::string& where, std::string& out, bool required) {
        const auto it = object.find(name);
        if (it == object.end()) {
            return !required || Fail(where + "." + name, "is missing");
        }
        if (!it->is_string()) {
            return Fail(where + "." + name, "must be a string");
        }
        out = it->get<std::string>();
        if (required && out.empty()) {
            return Fail(where + "." + name, "must not be empty");
        }
        return true;
    }

    // A whole number from `min` up to the 32-bit maximum; absent keeps `out`.
    bool Int(const Json& object, const char* name, const std::string& where, std::int32_t& out, std::int64_t min,
             bool required = false) {
        const auto it = object.find(name);
        if (it == object.end()) {
            return !required || Fail(where + "." + name, "is missing");
        }
        const std::string range = "must be a whole number from " + std::to_string(min) + " to " +
                                  std::to_string(std::numeric_limits<std::int32_t>::max());
        if (!it->is_number_integer()) {
            return Fail(where + "." + name, range);
        }
        if (it->is_number_unsigned()) {
            if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return Fail(where + "." + name, range);
            }
        } else {
            const auto v = it->get<std::int64_t>();
            if (v < min || v > std::numeric_limits<std::int32_t>::max()) {
                return Fail(where + "." + name, range);
            }
        }
        out = static_cast<std::int32_t>(it->get<std::int64_t>());
        if (out < min) {
            return Fail(where + "." + name, range);
        }
        return true;
    }

    bool Bool(const Json& object, const char* name, const std::string& where, bool& out) {
        const auto it = object.find(name);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(where + "." + name, "must be true or false");
        }
        out = it->get<bool>();
        return true;
    }

    bool Array(const Json& object, const char* name, const std::string& where, const Json*& out, bool required) {
        static const Json empty = Json::array();
        const auto it = object.find(name);
        if (it == object.end()) {
            out = &empty;
            return !required || Fail(where.empty() ? name : where + "." + name, "is missing");
        }
        if (!it->is_array()) {
            return Fail(where.empty() ? name : where + "." + name, "must be an array");
        }
        out = &*it;
        return true;
    }

    // {"ingredient": saveId, "amount": n} against the catalogue.
    bool Entry(const Json& value, const std::string& where, const IngredientsDatabase& ingredients,
               IngredientData& out) {
        if (!value.is_object()) {
            return Fail(where, "must be an object");
        }
        std::string id;
        if (!String(value, "ingredient", where, id, true)) {
            return false;
        }
        const IngredientSO* ingredient = ingredients.Find(id);
        if (ingredient == nullptr) {
            return Fail(where + ".ingredient",
                        "names \"" + id + "\", which is not in " + std::string(CookCatalogue::IngredientsPath));
        }
        out.ingredientSO = ingredient;
        out.amount = 1;
        return Int(value, "amount", where, out.amount, 1);
    }

private:
    std::string_view _file;
    std::string& _error;
};

std::string At(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

bool ReadIngredients(std::string_view text, IngredientsDatabase& out, std::string& error) {
    Reader r(CookCatalogue::IngredientsPath, error);
    Json doc;
    const Json* list = nullptr;
    if (!r.Parse(text, doc) || !r.Array(doc, "ingredients", "", list, true)) {
        return false;
    }
    if (list->empty()) {
        return r.Fail("ingredients", "must hold at least one ingredient");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string where = At("ingredients", i);
        if (!value.is_object()) {
            return r.Fail(where, "must be an object");
        }
        IngredientSO ingredient;
        std::string typeName;
        if (!r.String(value, "name", where, ingredient.saveId, true) ||
            !r.String(value, "icon", where, ingredient.icon, true) ||
            !r.String(value, "description", where, ingredient.description, false) ||
            !r.String(value, "type", where, typeName, true) || !r.Int(value, "price", where, ingredient.price, 0)) {
            return false;
        }
        const std::optional<IngredientType> type = ParseIngredientType(typeName);
        if (!type || *type == IngredientType::All) {
            return r.Fail(where + ".type",
                          "must be \"None\", \"Protein\", \"Veggies\" or \"Other\", not \"" + typeName + "\"");
        }
        if (out.Find(ingredient.saveId) != nullptr) {
            return r.Fail(where + ".name", "\"" + ingredient.saveId + "\" is used twice");
        }
        ingredient.type = *type;
        // The display name and the identifier are the same text.
        ingredient.naming = ingredient.saveId;
        out.AddIngredient(std::move(ingredient));
    }
    return true;
}

bool ReadRecipes(std::string_view text, IngredientsDatabase& ingredients, RecipeDatabase& out, std::string& error) {
    Reader r(CookCatalogue::RecipesPath, error);
    Json doc;
    const Json* list = nullptr;
    if (!r.Parse(text, doc) || !r.Array(doc, "recipes", "", list, true)) {
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string where = At("recipes", i);
        if (!value.is_object()) {
            return r.Fail(where, "must be an object");
        }
        RecipeSO recipe;
        const Json* entries = nullptr;
        if (!r.String(value, "name", where, recipe.naming, true) ||
            !r.String(value, "icon", where, recipe.icon, true) ||
            !r.String(value, "description", where, recipe.description, false) ||
            !r.Int(value, "cookTimesToUnlock", where, recipe.cookTimesToUnlock, 1) ||
            !r.Array(value, "ingredients", where, entries, true)) {
            return false;
        }
        recipe.saveId = recipe.naming;
        // Analytics orders recipes by this number, so every name starts with it.
        if (!recipe.Number() || recipe.naming.find(". ") == std::string::npos) {
            return r.Fail(where + ".name", "must start with its number and a full stop, like \"1. Baked Apples\"");
        }
        if (out.Find(recipe.saveId) != nullptr) {
            return r.Fail(where + ".name", "\"" + recipe.saveId + "\" is used twice");
        }
        if (entries->empty()) {
            return r.Fail(where + ".ingredients", "must hold at least one ingredient");
        }
        for (std::size_t k = 0; k < entries->size(); ++k) {
            IngredientData entry;
            const std::string entryWhere = where + "." + At("ingredients", k);
            if (!r.Entry((*entries)[k], entryWhere, ingredients, entry)) {
                return false;
            }
            // Matching looks at the first entry of an ingredient only: a second one could never match.
            const bool repeated =
                std::any_of(recipe.ingredients.begin(), recipe.ingredients.end(),
                            [&](const IngredientData& e) { return e.ingredientSO == entry.ingredientSO; });
            if (repeated) {
                return r.Fail(entryWhere + ".ingredient", "\"" + entry.ingredientSO->saveId + "\" is listed twice");
            }
            recipe.totalPrice += entry.TotalPrice();
            recipe.ingredients.push_back(entry);
        }
        const RecipeSO& added = out.AddRecipe(std::move(recipe));
        for (const IngredientData& entry : added.ingredients) {
            IngredientSO* ingredient = ingredients.Find(entry.ingredientSO->saveId);
            if (std::find(ingredient->usedIn.begin(), ingredient->usedIn.end(), &added) == ingredient->usedIn.end()) {
                ingredient->usedIn.push_back(&added);
            }
        }
    }
    return true;
}

bool ReadEntries(Reader& r, const Json& doc, const char* name, const std::string& where,
                 const IngredientsDatabase& ingredients, std::vector<IngredientData>& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, name, where, list, false)) {
        return false;
    }
    const std::string prefix = where.empty() ? std::string() : where + ".";
    for (std::size_t i = 0; i < list->size(); ++i) {
        IngredientData entry;
        if (!r.Entry((*list)[i], prefix + At(name, i), ingredients, entry)) {
            return false;
        }
        out.push_back(entry);
    }
    return true;
}

bool ReadConfig(std::string_view text, const IngredientsDatabase& ingredients, CookCatalogue& out, std::string& error) {
    Reader r(CookCatalogue::ConfigPath, error);
    Json doc;
    if (!r.Parse(text, doc)) {
        return false;
    }
    CookSO& c = out.config;
    if (!r.Int(doc, "giveRewardEveryLevel", "document", c.giveRewardEveryLevel, 1) ||
        !r.Int(doc, "cookDurationMin", "document", c.cookDurationMin, 1) ||
        !r.Int(doc, "cookInstantFinishPrice", "document", c.cookInstantFinishPrice, 0) ||
        !r.Int(doc, "battlePassExpPerIngredient", "document", c.battlePassExpPerIngredient, 0) ||
        !ReadEntries(r, doc, "randomLevelReward", "", ingredients, c.randomLevelReward)) {
        return false;
    }
    // A pool entry's first level: a bad one alone falls back to the first reward, with a line.
    if (const auto pool = doc.find("randomLevelReward"); pool != doc.end()) {
        for (std::size_t i = 0; i < pool->size(); ++i) {
            const Json& value = (*pool)[i];
            const auto from = value.find("fromLevel");
            if (from == value.end() || !value.contains("ingredient") || !value["ingredient"].is_string()) {
                continue;
            }
            if (!from->is_number_integer() || from->get<std::int64_t>() < 1 ||
                from->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                Log::Warning(fmt::format("{}: {}.fromLevel: must be a whole number from 1; the ingredient is drawn "
                                         "from the first reward on",
                                         CookCatalogue::ConfigPath, At("randomLevelReward", i)));
                continue;
            }
            c.randomLevelRewardFromLevel[value["ingredient"].get<std::string>()] =
                static_cast<std::int32_t>(from->get<std::int64_t>());
        }
    }
    if (const auto market = doc.find("market"); market != doc.end()) {
        if (!market->is_object()) {
            return r.Fail("market", "must be an object");
        }
        if (!r.Bool(*market, "useCustomList", "market", out.marketStorage.useCustomList) ||
            !ReadEntries(r, *market, "customList", "market", ingredients, out.marketStorage.customList)) {
            return false;
        }
        if (out.marketStorage.useCustomList && out.marketStorage.customList.empty()) {
            return r.Fail("market.customList", "must hold at least one ingredient when useCustomList is true");
        }
    }
    const Json* rewards = nullptr;
    if (!r.Array(doc, "tutorialLevelRewards", "", rewards, false)) {
        return false;
    }
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const Json& value = (*rewards)[i];
        const std::string where = At("tutorialLevelRewards", i);
        LevelReward reward;
        if (!r.Entry(value, where, ingredients, reward.ingredient) ||
            !r.Int(value, "level", where, reward.level, 1, true)) {
            return false;
        }
        out.tutorialLevelRewards.push_back(reward);
    }
    return true;
}

}  // namespace

void CookCatalogue::Reset() {
    ingredients = IngredientsDatabase();
    recipes = RecipeDatabase();
    config = CookSO();
    marketStorage = MarketStorageSO();
    tutorialLevelRewards.clear();
}

bool CookCatalogue::LoadTexts(std::string_view ingredientsText, std::string_view recipesText,
                              std::string_view configText, std::string& error) {
    Reset();
    if (!ReadIngredients(ingredientsText, ingredients, error) ||
        !ReadRecipes(recipesText, ingredients, recipes, error) || !ReadConfig(configText, ingredients, *this, error)) {
        Reset();
        return false;
    }
    config.ingredientsDatabase = &ingredients;
    config.recipeDatabase = &recipes;
    marketStorage.allRecipes = &recipes;
    return true;
}

bool CookCatalogue::Load(const IAssets& assets, std::string& error) {
    const std::string_view paths[] = {IngredientsPath, RecipesPath, ConfigPath};
    std::string texts[3];
    for (int i = 0; i < 3; ++i) {
        const auto text = assets.ReadText(paths[i]);
        if (!text) {
            Reset();
            error = std::string(paths[i]) + ": document is missing";
            return false;
        }
        texts[i] = *text;
    }
    return LoadTexts(texts[0], texts[1], texts[2], error);
}

}  // namespace simmer
