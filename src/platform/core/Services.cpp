/*
 * Holds one non-owning pointer to the running game's services: the installer keeps the table alive
 * and calls SetServices before the first Services() call.
 */
#include "platform/core/Services.h"

#include <cstdio>
#include <cstdlib>

namespace simmer {

namespace {
PlatformServices* g_services = nullptr;
}

PlatformServices& Services() {
    if (g_services == nullptr) {
        std::fprintf(stderr, "simmer: platform services used before start-up installed them\n");
        std::abort();
    }
    return *g_services;
}

bool HasServices() {
    return g_services != nullptr;
}

void SetServices(PlatformServices* services) {
    g_services = services;
}

}  // namespace simmer
