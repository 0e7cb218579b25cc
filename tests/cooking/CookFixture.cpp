#include "cooking/CookFixture.h"

#include <stdexcept>

namespace simmer::test {

CookWorld::CookWorld() {
    assets = std::make_unique<AssetFolder>(SIMMER_SOURCE_ASSETS_DIR);
    services.time = &time;
    services.random = &random;
    services.mainThread = &mainThread;
    services.prefs = &prefs;
    services.assets = assets.get();
    services.tweens = &tweens;
    services.routines = &routines;
    SetServices(&services);
    std::string error;
    if (!tiny.LoadTexts(TinyIngredients, TinyRecipes, TinyConfig, error)) {
        throw std::runtime_error(error);
    }
}

CookWorld::~CookWorld() {
    routines.StopAll();
    tweens.StopAll();
    SetServices(nullptr);
}

void CookWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        time.Advance(1.0f / 60.0f);
        routines.Update(time.deltaTime, time.unscaledDeltaTime);
        tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    }
}

const IngredientSO& CookWorld::Ingredient(const std::string& id) const {
    const IngredientSO* found = tiny.ingredients.Find(id);
    if (found == nullptr) {
        throw std::runtime_error("no ingredient " + id);
    }
    return *found;
}

}  // namespace simmer::test
