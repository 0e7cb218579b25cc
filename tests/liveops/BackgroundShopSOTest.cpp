// The background catalogue: a bad entry is named and left out, the rest of the shop stays.
#include <gtest/gtest.h>

#include "GameModules/CoreGame/Backgrounds/BackgroundShopSO.h"
#include "utilities/Log.h"

namespace simmer::test {
namespace {

using CoreGame::Backgrounds::BackgroundShopSO;

// Each bad entry is placed between the sound "Plain" and "Sea", so it has index 1 in the messages,
// and "Sea" shows that reading went on after it.
TEST(BackgroundShopSOTest, ABadBackgroundIsNamedAndLeftOut) {
    const struct {
        const char* second;
        const char* line;
    } cases[] = {
        {R"({"saveId":""})", "backgrounds/backgrounds.json: backgrounds[1].saveId: expected a non-empty text"},
        {R"({"saveId":"Sky","cost":{"currencyType":"Gems","price":5}})",
         "backgrounds/backgrounds.json: backgrounds[1].cost.currencyType: expected \"Coins\" or \"Money\""},
        {R"({"saveId":"Sky","sprite":{"pattern":"waves"}})", "backgrounds[1].sprite.pattern: expected one of"},
        {R"({"saveId":"Plain"})", "backgrounds/backgrounds.json: backgrounds[1].saveId: \"Plain\" is used twice"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the counts at one, because an earlier case's
        // messages are not in it.
        ScopedLogCapture log;
        BackgroundShopSO shop;
        std::string error;
        ASSERT_TRUE(shop.LoadText(std::string(R"({"backgrounds":[{"saveId":"Plain"},)") + c.second +
                                      R"(,{"saveId":"Sea","cost":{"currencyType":"Coins","price":50}}]})",
                                  error))
            << error;
        EXPECT_EQ(log.Count(c.line), 1) << c.second;
        EXPECT_EQ(log.Count("; the background is skipped"), 1) << c.second;
        // In the duplicate case the first "Plain" stays and the second is dropped, so two entries
        // remain there as well.
        ASSERT_EQ(shop.backgrounds.size(), 2u) << c.second;
        EXPECT_EQ(shop.backgrounds[0].saveId, "Plain");
        EXPECT_EQ(shop.backgrounds[1].saveId, "Sea");
    }
    // With no sound entry left the load itself fails, and the reason comes back in the error text.
    ScopedLogCapture log;
    BackgroundShopSO shop;
    std::string error;
    EXPECT_FALSE(shop.LoadText(R"({"backgrounds":[{"saveId":""}]})", error));
    EXPECT_EQ(error, "backgrounds/backgrounds.json: backgrounds: holds no background that could be read");
}

}  // namespace
}  // namespace simmer::test
