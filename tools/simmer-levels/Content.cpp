/*
 * Loads the game's cooking, reward and shop data and reports what would leave it unplayable or
 * undrawable, as lines of text naming the file and the entry. Load fills a GameContent from the
 * asset folder, and CheckContent then compares its parts with each other and with the given
 * bounds. Towards its end CheckContent gathers the icons with their places and hands them to
 * CheckPictures, which tests them against the emoji font. Problems are appended to the caller's
 * list and do not stop the checks, so one run can show many of them.
 */
#include "Content.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "platform/render/FontLibrary.h"
#include "platform/storage/AssetFolder.h"
#include "puzzle/data/LevelAssetLoader.h"
#include "puzzle/data/LevelDatabase.h"

namespace simmer {

namespace {

// Code points of one UTF-8 text; a broken sequence gives U+FFFD, which no font here draws.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
        // is 4. Anything else, such as a stray continuation byte, gives 0.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the text costs one byte, and
        // decoding resumes at the next one. This test also keeps the loop below from reading past
        // the end.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for length 2, 0x0F for 3, 0x07 for 4. Each
        // further byte adds six bits, so F0 9F 8D 85 goes 0, 0x1F, 0x7CD, 0x1F345.
        std::uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Joiners and selectors shape a picture; the font need not hold them as glyphs of their own.
bool IsModifier(std::uint32_t cp) {
    // In order: the emoji and text variation selectors, the zero width joiner and the combining
    // keycap.
    return cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D || cp == 0x20E3;
}

// Null stands for a type without a market tab, and CheckContent reports an ingredient that gets
// it. A new tab needs its case here.
const char* TypeName(IngredientType type) {
    switch (type) {
        case IngredientType::Protein:
            return "Protein";
        case IngredientType::Veggies:
            return "Veggies";
        case IngredientType::Other:
            return "Other";
        default:
            return nullptr;
    }
}

// Checks one battle pass reward against the limit for its type; where is the entry's place inside
// the pass file. A reward of type None is accepted whatever its amount.
void CheckReward(const BattlePassReward& reward, const std::string& where, const EconomyBounds& bounds,
                 std::vector<std::string>& problems) {
    // Stays 0 for a type that no case handles, so every amount is then reported.
    int max = 0;
    switch (reward.type) {
        case BattlePassRewardType::None:
            return;
        case BattlePassRewardType::Coins:
            max = bounds.coinRewardMax;
            break;
        case BattlePassRewardType::Money:
            max = bounds.moneyRewardMax;
            break;
        case BattlePassRewardType::Powerup:
            max = bounds.powerUpRewardMax;
            break;
        case BattlePassRewardType::Unlimited_Lives:
            max = bounds.livesHoursMax;
            break;
    }
    if (reward.amount < 1 || reward.amount > max) {
        problems.push_back(fmt::format("{}: {}.amount: {} is outside 1 to {}", BattlePassSO::AssetPath, where,
                                       reward.amount, max));
    }
}

}  // namespace

// True when this call added no problem; entries already in the list do not count against it. On
// false the content may be partly filled.
bool GameContent::Load(const AssetFolder& assets, std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    std::string error;
    // The cook data comes first because the book is loaded against its recipes. Without it the
    // rest is not tried.
    if (!cook.Load(assets, error)) {
        problems.push_back(error);
        return false;
    }
    // The load call in the argument runs before the body, so error already holds its message here.
    // Clearing it afterwards keeps one file's message from showing up under the next. A failure
    // does not end Load, so the remaining files are still read.
    auto check = [&](bool ok) {
        if (!ok) {
            problems.push_back(error);
        }
        error.clear();
    };
    check(book.Load(assets, cook.recipes, error));
    check(achievements.Load(assets, error));
    check(BattlePassSO::Load(assets, pass, error));
    check(DailyLoginSetup::Load(assets, dailyLogin, error));
    check(FortuneWheelSetup::Load(assets, wheel, error));
    check(shop.Load(assets, error));
    check(LivesData::Load(assets, LivesData::AssetPath, lives, error));
    check(PUDatabase::Load(assets, powerUps, error));
    check(LeaderboardSO::Load(assets, league, error));
    check(CurrenciesDatabase::Load(assets, CurrenciesDatabase::AssetPath, currencies, error));
    const std::optional<std::string> effectsText = assets.ReadText(TileEffectDifficulty::SettingsPath);
    if (!effectsText) {
        error = fmt::format("{}: (document): cannot be read", TileEffectDifficulty::SettingsPath);
    }
    // When the text could not be read, && skips the parser and the message set above is the one
    // reported.
    check(effectsText && TileEffectDifficultySet::FromJson(*effectsText, effects, error));
    return problems.size() == before;
}

// Expects content that Load has filled: recipe and ingredient pointers are followed without a null
// check. Pass null for levels to leave out the tile pictures. The bounds are inclusive at both
// ends.
void CheckContent(const GameContent& content, const LevelDatabase* levels, const EconomyBounds& bounds,
                  std::vector<std::string>& problems) {
    const std::string recipesFile(CookCatalogue::RecipesPath);
    const std::string ingredientsFile(CookCatalogue::IngredientsPath);
    const std::string configFile(CookCatalogue::ConfigPath);
    const auto& recipes = content.cook.recipes.Recipes();

    // Each recipe is the meal its own ingredients cook: the kitchen takes the first recipe whose
    // entries all meet the table, so an earlier one made of a part of it would win every time.
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const RecipeSO& recipe = *recipes[i];
        const std::string where = fmt::format("{}: recipes[{}] \"{}\"", recipesFile, i, recipe.naming);
        const RecipeSO* found = content.cook.recipes.TryFind(recipe.ingredients);
        // Compares addresses, so another recipe with the same name or the same ingredients does
        // not pass for this one.
        if (found != &recipe) {
            problems.push_back(fmt::format("{}: its table cooks \"{}\" instead (that recipe's ingredients are a part "
                                           "of it)",
                                           where, found != nullptr ? found->naming : std::string("nothing")));
        }
        const auto kinds = static_cast<int>(recipe.ingredients.size());
        if (kinds < bounds.kindsMin || kinds > bounds.kindsMax) {
            problems.push_back(fmt::format("{}: ingredients: {} kinds, expected {} to {}", where, kinds,
                                           bounds.kindsMin, bounds.kindsMax));
        }
        for (std::size_t k = 0; k < recipe.ingredients.size(); ++k) {
            const int amount = recipe.ingredients[k].amount;
            if (amount < 1 || amount > bounds.unitsPerEntryMax) {
                problems.push_back(fmt::format("{}: ingredients[{}].amount: {} is outside 1 to {}", where, k, amount,
                                               bounds.unitsPerEntryMax));
            }
        }
        if (content.book.NoteFor(recipe.saveId).empty()) {
            problems.push_back(fmt::format("{}: the book has no note for its page ({})", where, RecipeBookSO::Path));
        }
    }
    // Each paper has two pages and each recipe needs one: 5 papers hold 10 recipes, and an
    // eleventh is reported.
    const std::size_t slots = static_cast<std::size_t>(content.book.papers) * 2;
    if (recipes.size() > slots) {
        problems.push_back(fmt::format("{}: recipes: {} recipes for the book's {} page slots ({}: papers)",
                                       recipesFile, recipes.size(), slots, RecipeBookSO::Path));
    }

    // Where an ingredient can come from: the market's goods, and the level, tutorial and login
    // rewards.
    std::set<const IngredientSO*> sold;
    std::set<const IngredientSO*> earned;
    const MarketStorageSO& market = content.cook.marketStorage;
    // Without a custom list the market sells whatever the recipes need, so the check for
    // unobtainable ingredients can only find something when the list is in use.
    if (market.useCustomList) {
        for (const IngredientData& e : market.customList) {
            sold.insert(e.ingredientSO);
        }
    } else {
        for (const auto& recipe : recipes) {
            for (const IngredientData& e : recipe->ingredients) {
                sold.insert(e.ingredientSO);
            }
        }
    }
    for (const IngredientData& e : content.cook.config.randomLevelReward) {
        earned.insert(e.ingredientSO);
    }
    for (const LevelReward& r : content.cook.tutorialLevelRewards) {
        earned.insert(r.ingredient.ingredientSO);
    }
    for (std::size_t d = 0; d < content.dailyLogin.rewards.size(); ++d) {
        for (const std::string& id : content.dailyLogin.rewards[d].ingredients) {
            // Login rewards name their ingredients by id, unlike the sources above, so each id is
            // looked up first. An unknown id is reported and gives no source.
            if (const IngredientSO* found = content.cook.ingredients.Find(id)) {
                earned.insert(found);
            } else {
                problems.push_back(fmt::format("{}: rewards[{}].ingredients: \"{}\" is not an ingredient of {}",
                                               DailyLoginSetup::AssetPath, d, id, ingredientsFile));
            }
        }
    }
    std::map<const IngredientSO*, int> uses;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        for (const IngredientData& e : recipes[i]->ingredients) {
            // The increment has to stay first in this condition. Behind the other tests it would
            // be skipped for every ingredient that is sold or earned, and the loop below would
            // then report those as used by no recipe. Comparing the old count with 0 limits the
            // message to the first recipe that needs the ingredient.
            if (uses[e.ingredientSO]++ == 0 && sold.count(e.ingredientSO) == 0 && earned.count(e.ingredientSO) == 0) {
                problems.push_back(fmt::format(
                    "{}: recipes[{}] \"{}\": \"{}\" is neither sold in the market nor given by a reward", recipesFile,
                    i, recipes[i]->naming, e.ingredientSO->naming));
            }
        }
    }

    const auto& ingredients = content.cook.ingredients.ingredients();
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        const IngredientSO& ingredient = *ingredients[i];
        const std::string where = fmt::format("{}: ingredients[{}] \"{}\"", ingredientsFile, i, ingredient.naming);
        if (ingredient.price < 1 || ingredient.price > bounds.ingredientPriceMax) {
            problems.push_back(
                fmt::format("{}: price: {} is outside 1 to {}", where, ingredient.price, bounds.ingredientPriceMax));
        }
        if (TypeName(ingredient.type) == nullptr) {
            problems.push_back(fmt::format("{}: type: belongs to no market tab", where));
        }
        // An ingredient is in the map only if some recipe entry named it, so being absent means
        // unused.
        if (uses.count(&ingredient) == 0) {
            problems.push_back(fmt::format("{}: no recipe uses it", where));
        }
    }

    // Rewards within bounds.
    const BattlePassSO& pass = content.pass;
    for (std::size_t t = 0; t < pass.tiers.size(); ++t) {
        CheckReward(pass.tiers[t].free, fmt::format("tiers[{}].free", t), bounds, problems);
        // The two gold rewards are separate fields here, but the message names them as elements 0
        // and 1 of the tier's gold list.
        CheckReward(pass.tiers[t].goldOne, fmt::format("tiers[{}].gold[0]", t), bounds, problems);
        CheckReward(pass.tiers[t].goldTwo, fmt::format("tiers[{}].gold[1]", t), bounds, problems);
    }
    for (std::size_t d = 0; d < content.dailyLogin.rewards.size(); ++d) {
        const DailyReward& r = content.dailyLogin.rewards[d];
        // Every type other than Money is held to the power-up limit, so a new reward type needs
        // its own branch here. The wheel's rewards below work alike, with Gold and Cash split off
        // first.
        const int max = r.type == DailyRewardType::Money ? bounds.moneyRewardMax : bounds.powerUpRewardMax;
        if (r.amount < 1 || r.amount > max) {
            problems.push_back(fmt::format("{}: rewards[{}].amount: {} is outside 1 to {}", DailyLoginSetup::AssetPath,
                                           d, r.amount, max));
        }
    }
    for (std::size_t s = 0; s < content.wheel.rewards.size(); ++s) {
        const Reward& r = content.wheel.rewards[s];
        const int max = r.type == RewardEnum::Gold   ? bounds.coinRewardMax
                        : r.type == RewardEnum::Cash ? bounds.moneyRewardMax
                                                     : bounds.powerUpRewardMax;
        if (r.amount < 1 || r.amount > max) {
            problems.push_back(fmt::format("{}: sectors[{}].amount: {} is outside 1 to {}",
                                           FortuneWheelSetup::AssetPath, s, r.amount, max));
        }
    }
    if (content.achievements.goldReward < 1 || content.achievements.goldReward > bounds.coinRewardMax) {
        problems.push_back(fmt::format("{}: goldReward: {} is outside 1 to {}", AchievementsDatabase::Path,
                                       content.achievements.goldReward, bounds.coinRewardMax));
    }
    for (std::size_t g = 0; g < content.achievements.list.size(); ++g) {
        // No upper bound applies here; only zero and negative counts are reported.
        if (content.achievements.list[g].requireCooks < 1) {
            problems.push_back(fmt::format("{}: list[{}].requireCooks: must be at least 1", AchievementsDatabase::Path,
                                           g));
        }
    }

    // Every picture the screens draw from this content.
    std::vector<std::pair<std::string, std::string>> pictures;
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: ingredients[{}].icon", ingredientsFile, i), ingredients[i]->icon);
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: recipes[{}].icon", recipesFile, i), recipes[i]->icon);
    }
    for (std::size_t i = 0; i < content.achievements.list.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: list[{}].icon", AchievementsDatabase::Path, i),
                              content.achievements.list[i].icon);
    }
    for (std::size_t i = 0; i < pass.setup.settings.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: icons[{}].icon", BattlePassSO::AssetPath, i),
                              pass.setup.settings[i].icon);
    }
    for (std::size_t i = 0; i < content.wheel.data.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: data[{}].icon", FortuneWheelSetup::AssetPath, i),
                              content.wheel.data[i].icon);
    }
    for (std::size_t i = 0; i < content.dailyLogin.rewards.size(); ++i) {
        // A login reward may go without an icon, and so may the emoji of a background below. They
        // are left out here because CheckPictures reports an empty picture as a problem; the other
        // lists pass theirs on unfiltered.
        if (!content.dailyLogin.rewards[i].icon.empty()) {
            pictures.emplace_back(fmt::format("{}: rewards[{}].icon", DailyLoginSetup::AssetPath, i),
                                  content.dailyLogin.rewards[i].icon);
        }
    }
    for (std::size_t i = 0; i < content.shop.backgrounds.size(); ++i) {
        if (!content.shop.backgrounds[i].sprite.emoji.empty()) {
            pictures.emplace_back(fmt::format("{}: backgrounds[{}].sprite.emoji", CoreGame::Backgrounds::BackgroundShopSO::Path, i),
                                  content.shop.backgrounds[i].sprite.emoji);
        }
    }
    for (std::size_t i = 0; i < content.powerUps.powerUps.size(); ++i) {
        pictures.emplace_back(fmt::format("{}: powerUps[{}].icon", PUDatabase::Path, i),
                              content.powerUps.powerUps[i]->icon);
    }
    // Tile icons belong to the level database, which the caller may not have given.
    if (levels != nullptr) {
        for (std::size_t i = 0; i < levels->tiles.size(); ++i) {
            pictures.emplace_back(fmt::format("{}: tiles[{}].icon", LevelAssetLoader::CataloguePath, i),
                                  levels->tiles[i].tileTemplate.icon);
        }
    }
    for (std::string& p : CheckPictures(pictures)) {
        problems.push_back(std::move(p));
    }
}

// Returns at most one problem for each picture, in the order given.
std::vector<std::string> CheckPictures(const std::vector<std::pair<std::string, std::string>>& pictures) {
    FontLibrary fonts;
    std::string error;
    std::vector<std::string> problems;
    // Opening can succeed and still leave no emoji font, so both are tested; in that case error
    // may be empty and the message goes without a reason. One problem then stands for the whole
    // list, as testing each picture would be pointless.
    if (!fonts.Open("", error) || fonts.Emoji() == nullptr) {
        problems.push_back("(fonts): the emoji font cannot be opened, so no picture can be checked" +
                           (error.empty() ? std::string() : ": " + error));
        return problems;
    }
    for (const auto& [where, picture] : pictures) {
        if (picture.empty()) {
            problems.push_back(where + ": is empty");
            continue;
        }
        for (const std::uint32_t cp : CodePoints(picture)) {
            // The 32-bit lookup is needed because many emoji lie above U+FFFF, such as U+1F345.
            // Code points are tested one at a time, so a joined sequence passes when the font has
            // its parts, even if it has no single picture for the whole. The U+FFFD of a broken
            // text is tested like any other.
            if (!IsModifier(cp) && TTF_GlyphIsProvided32(fonts.Emoji(), cp) == 0) {
                problems.push_back(fmt::format("{}: \"{}\" has U+{:04X}, which the emoji font cannot draw", where,
                                               picture, cp));
                // The first code point the font lacks is enough to reject the picture; going on
                // would repeat the report for the same entry.
                break;
            }
        }
    }
    return problems;
}

}  // namespace simmer
