#pragma once
// What the start-up component works from: the screen settings and the two ordered module lists
// (core modules first, so the record store and settings exist before anything reads them).
#include "shell/flow/InitModule.h"
#include "shell/flow/ScreenSettings.h"

namespace simmer {

struct ProjectInitSettings {
    ScreenSettings screenSettings;
    InitModuleList coreModules;
    InitModuleList modules;
};

}  // namespace simmer
