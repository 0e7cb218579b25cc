// The readers of every record type the game stores (record-store records and preference
// records): any text either is rejected with a reason or reads into the record, bad fields falling
// back alone; a record-store record then brings its fields into range; and what the record writes
// reads back to itself with no field falling back, so nothing is stored that the next start cannot
// read. The first byte picks the record type, the rest is the stored text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "GameModules/CookingSystem/CookGallery/GalleryFile.h"
#include "GameModules/CookingSystem/CookInventory/InventoryFile.h"
#include "GameModules/CookingSystem/CookKitchens/Ovens/OvenSave.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookFile.h"
#include "GameModules/CookingSystem/CookTutorials/KitchenTutorialSave.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundFile.h"
#include "GameModules/DailyLogins/DailyLoginFile.h"
#include "GameModules/Leaderboards/LeaderboardSave.h"
#include "MobileTools/LevelsHistory/LevelsHistory.h"
#include "MobileTools/SDK/Applovin/MaxFile.h"
#include "MobileTools/SDK/Firebase/FirebasePlaytime.h"
#include "puzzle/effects/TileEffectDifficulty.h"
#include "puzzle/level/LevelSave.h"
#include "puzzle/powerups/PUSave.h"
#include "puzzle/tutorial/TutorialBaseSave.h"
#include "save/RecordJson.h"
#include "save/SimpleBoolSave.h"
#include "save/SimpleLongSave.h"
#include "shell/currencies/Currency.h"
#include "shell/lives/LivesSave.h"
#include "utilities/Log.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

template <class T>
void ReadRecord(std::string_view text) {
    T record{};
    std::string error;
    std::vector<std::string> issues;
    if (!simmer::FromJsonText(text, record, &error, &issues)) {
        Check(!error.empty());
        return;
    }
    if constexpr (std::is_base_of_v<simmer::ISaveObject, T>) {
        record.CheckLoaded("fuzz");
    }
    const std::string written = simmer::ToJsonText(record);
    T again{};
    std::vector<std::string> fallbacks;
    Check(simmer::FromJsonText(written, again, &error, &fallbacks));
    Check(fallbacks.empty());
    Check(simmer::ToJsonText(again) == written);
}

using Reader = void (*)(std::string_view);
constexpr Reader Readers[] = {
    ReadRecord<simmer::LevelSave>,
    ReadRecord<simmer::LivesSave>,
    ReadRecord<simmer::Currency::Save>,
    ReadRecord<simmer::PUSave>,
    ReadRecord<simmer::TutorialBaseSave>,
    ReadRecord<simmer::SimpleLongSave>,
    ReadRecord<simmer::SimpleBoolSave>,
    ReadRecord<simmer::InventoryFile>,
    ReadRecord<simmer::OvenSave>,
    ReadRecord<simmer::RecipeBookFile>,
    ReadRecord<simmer::GalleryFile>,
    ReadRecord<simmer::AchievementsFile>,
    ReadRecord<simmer::KitchenTutorialSave>,
    ReadRecord<simmer::PlayerScoreFile>,
    ReadRecord<simmer::LeaderboardFile>,
    ReadRecord<simmer::DailyLoginFile>,
    ReadRecord<simmer::CoreGame::Backgrounds::BackgroundFile>,
    ReadRecord<simmer::MaxFile>,
    ReadRecord<simmer::TileEffectDifficultySave>,
    ReadRecord<simmer::LeveHistoryFile>,
    ReadRecord<simmer::DailyPlaytimeFile>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        simmer::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Readers[data[0] % (sizeof(Readers) / sizeof(Readers[0]))](text);
    return 0;
}
