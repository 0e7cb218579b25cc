/*
 * Finds a reward type by exact, case-sensitive name; on no match, as for "gold", `out` keeps its
 * value.
 */
#include "GameModules/FortuneWheels/Reward.h"

#include <utility>

namespace simmer {

bool RewardEnumFromName(const std::string& name, RewardEnum& out) {
    static const std::pair<const char*, RewardEnum> names[] = {
        {"Gold", RewardEnum::Gold},       {"Cash", RewardEnum::Cash},
        {"PU_Hint", RewardEnum::PU_Hint}, {"PU_Shuffle", RewardEnum::PU_Shuffle},
        {"PU_Undo", RewardEnum::PU_Undo}, {"PU_ExtraSlot", RewardEnum::PU_ExtraSlot},
    };
    for (const auto& [text, value] : names) {
        // `name` is a std::string, so this compares characters, not addresses.
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace simmer
