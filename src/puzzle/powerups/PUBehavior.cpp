/*
 * Supplies the default floating message, which is empty when no settings are attached.
 */
#include "puzzle/powerups/PUBehavior.h"

#include "puzzle/powerups/PUSettings.h"

namespace simmer {

std::string PUBehavior::GetFloatingMessage() const {
    return settings != nullptr ? settings->floatingMessage : std::string{};
}

}  // namespace simmer
