/*
 * Builds the cooking catalogue from three JSON texts, in an order that matters: recipes and
 * configuration name ingredients by saveId and keep pointers to the ingredient records, so the
 * ingredients are read first. One Reader per text checks the fields and writes the reason for a
 * failure into the caller's error string. The reading functions then either return false, which
 * ends the load, or call Skip, which logs that reason, clears it and lets the loop go on. The
 * pointers that tie the databases together are set last, once all three texts have been accepted.
 */
#include "GameModules/CookingSystem/CookCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

using Json = nlohmann::json;

// Builds the one error line: "<file>: <field> <what>".
class Reader {
public:
    // `quiet` leaves the lines about skipped entries to another reader of the same files.
    Reader(std::string_view file, std::string& error, bool quiet) : _file(file), _error(error), _quiet(quiet) {}

    // Returns false so that a check can record its reason and leave in one statement. The text
    // replaces an earlier one, so Skip must follow before the next check can fail.
    bool Fail(const std::string& field, std::string_view what) {
        _error = std::string(_file) + ": " + field + " " + std::string(what);
        return false;
    }

    // After a failed read of one entry or field: says so in one line, and the load goes on
    // without it (`fallback` tells what stands in its place).
    void Skip(std::string_view fallback = "the entry is skipped") {
        if (!_quiet) {
            Log::Error(_error + "; " + std::string(fallback));
        }
        // Cleared in quiet mode too: a load that succeeds after skipping entries must not hand the
        // caller the reason for a skipped one.
        _error.clear();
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

    // Reads a text field, naming a failure by its full path, such as "recipes[2].icon". An absent
    // optional field succeeds and keeps `out`. A required empty text is stored before it is
    // refused, so `out` must not be relied on after a failure.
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
        // Built before the type is tested because the checks below share it: a fraction, a text
        // and a number out of bounds all get the same message, for example "must be a whole number
        // from 1 to 2147483647".
        const std::string range = "must be a whole number from " + std::to_string(min) + " to " +
                                  std::to_string(std::numeric_limits<std::int32_t>::max());
        if (!it->is_number_integer()) {
            return Fail(where + "." + name, range);
        }
        // For an unsigned value only the maximum is tested here, before any conversion could wrap
        // it; its minimum is tested after the conversion. A signed value has both bounds tested at
        // once.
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
        // `out` is written before the last check, so an unsigned 0 with a minimum of 1 fails and
        // still leaves 0 behind. A caller that carries on after a failure must restore its own
        // value, as the settings in ReadConfig do.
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

    // Hands back a pointer into `object` instead of a copy, so the document must outlive its use.
    // An absent array points at a shared empty one, which lets callers loop without a null check;
    // a value of the wrong type leaves `out` untouched. An empty `where` means the top level and
    // adds no leading full stop to the path.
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
        // The lookup goes by saveId, so an ingredient that was skipped while loading is unknown
        // here as well, and an entry naming it fails.
        const IngredientSO* ingredient = ingredients.Find(id);
        if (ingredient == nullptr) {
            return Fail(where + ".ingredient",
                        "names " + Log::Quote(id) + ", which is not in " + std::string(CookCatalogue::IngredientsPath));
        }
        out.ingredientSO = ingredient;
        // Set before the read because Int keeps the value of an absent field: an entry without
        // "amount" means one piece, while an amount of 0 is refused.
        out.amount = 1;
        return Int(value, "amount", where, out.amount, 1);
    }

private:
    std::string_view _file;
    std::string& _error;
    bool _quiet;
};

// Builds the path of a list element for error lines: "recipes" and 2 give "recipes[2]", counted
// from 0 as in the JSON array.
std::string At(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Reads into a local record and adds it only after the last check, so a refused ingredient leaves
// nothing in the database. The reads stop at the first failure, so the error names the first bad
// field alone. Of two ingredients with the same name, the first one accepted stays.
bool ReadIngredient(Reader& r, const Json& value, const std::string& where, IngredientsDatabase& out) {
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
    // ParseIngredientType can also return All, which is not accepted as the type of a single
    // ingredient, so it is refused together with unknown names.
    if (!type || *type == IngredientType::All) {
        return r.Fail(where + ".type",
                      "must be \"None\", \"Protein\", \"Veggies\" or \"Other\", not " + Log::Quote(typeName));
    }
    if (out.Find(ingredient.saveId) != nullptr) {
        return r.Fail(where + ".name", Log::Quote(ingredient.saveId) + " is used twice");
    }
    ingredient.type = *type;
    // The display name and the identifier are the same text.
    ingredient.naming = ingredient.saveId;
    out.AddIngredient(std::move(ingredient));
    return true;
}

// Fails for a text that does not parse, a missing or empty list, or a list whose entries were all
// skipped. With ten entries and one bad price, the other nine load and the result is true.
bool ReadIngredients(std::string_view text, IngredientsDatabase& out, std::string& error, bool quiet) {
    Reader r(CookCatalogue::IngredientsPath, error, quiet);
    Json doc;
    const Json* list = nullptr;
    if (!r.Parse(text, doc) || !r.Array(doc, "ingredients", "", list, true)) {
        return false;
    }
    if (list->empty()) {
        return r.Fail("ingredients", "must hold at least one ingredient");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!ReadIngredient(r, (*list)[i], At("ingredients", i), out)) {
            r.Skip();
        }
    }
    // Tested after the loop because bad entries do not stop it; the recipes that follow need at
    // least one ingredient to refer to.
    if (out.Count() == 0) {
        return r.Fail("ingredients", "holds no ingredient that could be read");
    }
    return true;
}

// Checks a whole recipe before adding it, so a refused one leaves no trace in the recipes or in
// the ingredients' usedIn lists. `ingredients` is not const because an accepted recipe is recorded
// in the ingredients it uses.
bool ReadRecipe(Reader& r, const Json& value, const std::string& where, IngredientsDatabase& ingredients,
                RecipeDatabase& out) {
    if (!value.is_object()) {
        return r.Fail(where, "must be an object");
    }
    RecipeSO recipe;
    const Json* entries = nullptr;
    if (!r.String(value, "name", where, recipe.naming, true) || !r.String(value, "icon", where, recipe.icon, true) ||
        !r.String(value, "description", where, recipe.description, false) ||
        !r.Int(value, "cookTimesToUnlock", where, recipe.cookTimesToUnlock, 1) ||
        !r.Array(value, "ingredients", where, entries, true)) {
        return false;
    }
    // Set before the checks below because the search for duplicates goes by saveId.
    recipe.saveId = recipe.naming;
    // Analytics orders recipes by this number, so every name starts with it.
    if (!recipe.Number() || recipe.naming.find(". ") == std::string::npos) {
        return r.Fail(where + ".name", "must start with its number and a full stop, like \"1. Baked Apples\"");
    }
    if (out.Find(recipe.saveId) != nullptr) {
        return r.Fail(where + ".name", Log::Quote(recipe.saveId) + " is used twice");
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
            return r.Fail(entryWhere + ".ingredient", Log::Quote(entry.ingredientSO->saveId) + " is listed twice");
        }
        // The price is summed while the entries are accepted, so it covers exactly the ingredients
        // the recipe ends up with.
        recipe.totalPrice += entry.TotalPrice();
        recipe.ingredients.push_back(entry);
    }
    // `recipe` has been moved from at this point, so the loop works on the stored record. Its
    // address goes into usedIn, which means the record must stay where it is for as long as the
    // ingredients refer to it.
    const RecipeSO& added = out.AddRecipe(std::move(recipe));
    for (const IngredientData& entry : added.ingredients) {
        // The entry's pointer came from a const lookup, so the ingredient is looked up again by
        // saveId to get a record that can be changed.
        IngredientSO* ingredient = ingredients.Find(entry.ingredientSO->saveId);
        if (std::find(ingredient->usedIn.begin(), ingredient->usedIn.end(), &added) == ingredient->usedIn.end()) {
            ingredient->usedIn.push_back(&added);
        }
    }
    return true;
}

bool ReadRecipes(std::string_view text, IngredientsDatabase& ingredients, RecipeDatabase& out, std::string& error,
                 bool quiet) {
    Reader r(CookCatalogue::RecipesPath, error, quiet);
    Json doc;
    const Json* list = nullptr;
    if (!r.Parse(text, doc) || !r.Array(doc, "recipes", "", list, true)) {
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A recipe with one bad ingredient entry would be another recipe: it is skipped whole.
        if (!ReadRecipe(r, (*list)[i], At("recipes", i), ingredients, out)) {
            r.Skip("the recipe is skipped");
        }
    }
    if (out.Recipes().empty()) {
        return r.Fail("recipes", "holds no recipe that could be read");
    }
    return true;
}

// Appends the usable entries of an optional list to `out`. Bad entries are skipped one by one,
// unlike in a recipe, and an absent list adds nothing and succeeds. False therefore means one
// thing: the value is there but is not an array. The reason is then still in the error string, for
// the caller to Skip.
bool ReadEntries(Reader& r, const Json& doc, const char* name, const std::string& where,
                 const IngredientsDatabase& ingredients, std::vector<IngredientData>& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, name, where, list, false)) {
        return false;
    }
    const std::string prefix = where.empty() ? std::string() : where + ".";
    for (std::size_t i = 0; i < list->size(); ++i) {
        IngredientData entry;
        if (r.Entry((*list)[i], prefix + At(name, i), ingredients, entry)) {
            out.push_back(entry);
        } else {
            r.Skip();
        }
    }
    return true;
}

// Only a text that is not a JSON object makes this fail. Problems further in are logged and
// replaced by a default or left out, so the catalogue can load with a partly usable configuration.
bool ReadConfig(std::string_view text, const IngredientsDatabase& ingredients, CookCatalogue& out, std::string& error,
                bool quiet) {
    Reader r(CookCatalogue::ConfigPath, error, quiet);
    Json doc;
    if (!r.Parse(text, doc)) {
        return false;
    }
    // Each setting falls back to its default alone.
    CookSO& c = out.config;
    // Remembers the default first because Int may have overwritten the field before refusing it: a
    // cookDurationMin of 0 is stored, fails the minimum of 1, and is then put back. An absent
    // setting keeps its default without a log line.
    const auto setting = [&](const char* name, std::int32_t& field, std::int64_t min) {
        const std::int32_t fallback = field;
        if (!r.Int(doc, name, "document", field, min)) {
            field = fallback;
            r.Skip("the default " + std::to_string(fallback) + " stands");
        }
    };
    setting("giveRewardEveryLevel", c.giveRewardEveryLevel, 1);
    setting("cookDurationMin", c.cookDurationMin, 1);
    setting("cookInstantFinishPrice", c.cookInstantFinishPrice, 0);
    setting("battlePassExpPerIngredient", c.battlePassExpPerIngredient, 0);
    if (!ReadEntries(r, doc, "randomLevelReward", "", ingredients, c.randomLevelReward)) {
        r.Skip("no random level reward is given");
    }
    // Without a "market" object the storage stays as Reset left it.
    if (const auto market = doc.find("market"); market != doc.end()) {
        MarketStorageSO& storage = out.marketStorage;
        if (!market->is_object()) {
            r.Fail("market", "must be an object");
            r.Skip("the market sells from every recipe");
        } else {
            if (!r.Bool(*market, "useCustomList", "market", storage.useCustomList)) {
                r.Skip("the market sells from every recipe");
            }
            // This fails only when customList is not an array. The flag is turned off as well,
            // since a custom list that could not be read has nothing to sell.
            if (!ReadEntries(r, *market, "customList", "market", ingredients, storage.customList)) {
                r.Skip("the market sells from every recipe");
                storage.customList.clear();
                storage.useCustomList = false;
            }
            // Catches a list that is absent, empty or had all its entries skipped while the flag
            // is true. Fail is called for its message alone, which Skip then logs.
            if (storage.useCustomList && storage.customList.empty()) {
                r.Fail("market.customList", "must hold at least one ingredient when useCustomList is true");
                r.Skip("the market sells from every recipe");
                storage.useCustomList = false;
            }
        }
    }
    const Json* rewards = nullptr;
    if (!r.Array(doc, "tutorialLevelRewards", "", rewards, false)) {
        r.Skip("the tutorial levels give no ingredient");
        return true;
    }
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const Json& value = (*rewards)[i];
        const std::string where = At("tutorialLevelRewards", i);
        LevelReward reward;
        // The ingredient and its amount sit in the same object as the level. The level is
        // required, since a reward without one could not be tied to a level, while a missing
        // amount counts as 1.
        if (!r.Entry(value, where, ingredients, reward.ingredient) ||
            !r.Int(value, "level", where, reward.level, 1, true)) {
            r.Skip();
            continue;
        }
        out.tutorialLevelRewards.push_back(reward);
    }
    return true;
}

}  // namespace

// Clears all parts together because they point into each other: recipes and rewards refer to
// ingredients, and ingredients refer back to recipes through usedIn.
void CookCatalogue::Reset() {
    ingredients = IngredientsDatabase();
    recipes = RecipeDatabase();
    config = CookSO();
    marketStorage = MarketStorageSO();
    tutorialLevelRewards.clear();
}

// Starts from an empty catalogue, so loading again replaces the old content instead of adding to
// it, and pointers taken from an earlier load must not be used afterwards. The conditions run from
// left to right and stop at the first failure, whose reason stays in `error`; whatever was read up
// to then is dropped.
bool CookCatalogue::LoadTexts(std::string_view ingredientsText, std::string_view recipesText,
                              std::string_view configText, std::string& error, bool quiet) {
    Reset();
    if (!ReadIngredients(ingredientsText, ingredients, error, quiet) ||
        !ReadRecipes(recipesText, ingredients, recipes, error, quiet) ||
        !ReadConfig(configText, ingredients, *this, error, quiet)) {
        Reset();
        return false;
    }
    // These point at members of this very object, so they hold only while the catalogue stays at
    // its address.
    config.ingredientsDatabase = &ingredients;
    config.recipeDatabase = &recipes;
    marketStorage.allRecipes = &recipes;
    return true;
}

bool CookCatalogue::Load(const IAssets& assets, std::string& error, bool quiet) {
    const std::string_view paths[] = {IngredientsPath, RecipesPath, ConfigPath};
    std::string texts[3];
    for (int i = 0; i < 3; ++i) {
        const auto text = assets.ReadText(paths[i]);
        if (!text) {
            Reset();
            error = std::string(paths[i]) + ": document is missing";
            return false;
        }
        // Copied because `text` ends with this pass of the loop, while LoadTexts takes views that
        // must stay valid until it returns. Parsing starts once all three files are there.
        texts[i] = *text;
    }
    return LoadTexts(texts[0], texts[1], texts[2], error, quiet);
}

}  // namespace simmer
