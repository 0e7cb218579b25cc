#pragma once
#include "platform/app/AppConfig.h"

namespace simmer {

// `simmer data dump`: prints the record store and the preferences of a data folder as JSON.
int RunDataDump(const AppConfig& config, bool decrypt);

}  // namespace simmer
