/*
 * Builds one page as a stretched element with a recipe card inside, and ties its number to its
 * name. RefreshNames turns the bracketed form of a name into the dashed form that SetID can read.
 * A page still named the old way therefore needs RefreshNames before SetID.
 */
#include "GameModules/CookingSystem/CookRecipeBook/PaperUI.h"

#include <charconv>
#include <regex>

#include "GameModules/CookingSystem/CookRecipeBook/RecipeUI.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Digits as an int; false when they do not fit.
bool ParseNumber(const std::string& digits, int& out) {
    const char* end = digits.data() + digits.size();
    // A number too large for int, such as 99999999999, comes back as an error code and not as a
    // wrapped value. The test on ptr makes sure every digit was used.
    const auto result = std::from_chars(digits.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
}  // namespace

PaperUI::PaperUI(std::string name) : UIElement(std::move(name)) {
    Stretch();
    recipeUI = &AddChild<RecipeUI>("Recipe", RecipeUI::Layout::Page);
}

const RecipeSO* PaperUI::Recipe() const {
    return recipeUI != nullptr ? recipeUI->Recipe() : nullptr;
}

bool PaperUI::SetID() {
    static const std::regex pattern{std::string(IdPattern)};
    std::smatch match;
    const std::string& name = Name();
    if (!std::regex_search(name, match, pattern)) {
        Log::Warning("[Recipe Book]: page name \"" + name + "\" does not match \"Page - <number>\"");
        return false;
    }
    int id = 0;
    if (!ParseNumber(match[1].str(), id)) {
        Log::Warning("[Recipe Book]: page number of \"" + name + "\" does not parse");
        return false;
    }
    ID = id;
    Log::Info("[Recipe Book]: " + name + " has ID " + std::to_string(ID));
    return true;
}

bool PaperUI::RefreshNames() {
    static const std::regex pattern{std::string(OldNamePattern)};
    std::smatch match;
    const std::string name = Name();
    if (!std::regex_search(name, match, pattern)) {
        return false;
    }
    int number = 0;
    if (!ParseNumber(match[1].str(), number)) {
        Log::Warning("[Recipe Book]: page number of \"" + name + "\" does not parse");
        return false;
    }
    // The whole name is rebuilt from the parsed number, so "Page (007)" becomes "Page - 7". ID
    // keeps its value until SetID is called.
    SetName("Page - " + std::to_string(number));
    if (recipeUI != nullptr) {
        recipeUI->SetName("Recipe - " + std::to_string(number));
    }
    return true;
}

}  // namespace simmer
