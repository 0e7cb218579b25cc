/*
 * Reads the stored amount of a power-up, or 0 while no record is attached.
 */
#include "puzzle/powerups/PUSettings.h"

#include "puzzle/powerups/PUSave.h"

namespace simmer {

std::int32_t PUSettings::Amount() const {
    return save != nullptr ? save->Amount : 0;
}

}  // namespace simmer
