// Shipped content with one bad field, in the running game: the bad entry is named in the log and
// left out, and cooking (with the tabs that hang on it) still starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameModules/CookingSystem/CookCatalogue.h"
#include "cooking/CookGame.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

// The shipped assets with some files replaced.
class PatchedAssets final : public IAssets {
public:
    // The base is held by reference and not owned, so it must outlive this object.
    explicit PatchedAssets(const IAssets& base) : _base(base) {}
    void Patch(std::string path, std::string text) { _patches[std::move(path)] = std::move(text); }
    const std::string& Root() const override { return _base.Root(); }
    // A patched path hides the file in the base, and any other path falls through to it. Exists
    // follows the same rule, so the two agree.
    std::optional<std::string> ReadText(std::string_view path) const override {
        const auto it = _patches.find(std::string(path));
        return it != _patches.end() ? std::optional<std::string>(it->second) : _base.ReadText(path);
    }
    bool Exists(std::string_view path) const override {
        return _patches.count(std::string(path)) > 0 || _base.Exists(path);
    }

private:
    const IAssets& _base;
    std::map<std::string, std::string> _patches;
};

TEST(CookContentGameTest, OneBadFieldInTheCookingFilesLeavesCookingRunning) {
    // Declared before the game so that it is destroyed after it: the game's services hold a plain
    // pointer to it.
    std::unique_ptr<PatchedAssets> patched;
    CookGame game;
    GameHarness::Options options;
    options.settings = {{"showTutorial", "false"}, {"eulaAccepted", "true"}};
    options.customizeServices = [&patched](PlatformServices& s) {
        // The wrapper takes the original assets before s.assets is pointed at the wrapper below;
        // the other way round it would call itself.
        patched = std::make_unique<PatchedAssets>(*s.assets);
        auto config = nlohmann::json::parse(s.assets->ReadText(CookCatalogue::ConfigPath).value_or("{}"));
        config["cookDurationMin"] = "three hours";
        patched->Patch(std::string(CookCatalogue::ConfigPath), config.dump());
        auto ingredients = nlohmann::json::parse(s.assets->ReadText(CookCatalogue::IngredientsPath).value_or("{}"));
        // The bad ingredient goes to the end, so its index depends on the shipped file. The log
        // checks therefore match the text before and after that number separately.
        ingredients["ingredients"].push_back({{"name", "Mystery"}, {"icon", "?"}, {"type", "Spice"}});
        patched->Patch(std::string(CookCatalogue::IngredientsPath), ingredients.dump());
        s.assets = patched.get();
    };
    game.harness = std::make_unique<GameHarness>(options);
    // Capturing starts before Boot, so the messages from loading the catalogue are counted.
    ScopedLogCapture log;
    ASSERT_TRUE(game.Boot()) << game.LastError();
    EXPECT_TRUE(game.Root().IsStarted()) << "cooking and the tabs that hang on it are on";
    EXPECT_EQ(log.Count("cooking/cook.json: document.cookDurationMin must be a whole number"), 1);
    EXPECT_EQ(log.Count("cooking/ingredients.json: ingredients["), 1);
    EXPECT_TRUE(log.Contains("].type must be \"None\", \"Protein\", \"Veggies\" or \"Other\", not \"Spice\""));
}

}  // namespace
}  // namespace simmer::test
