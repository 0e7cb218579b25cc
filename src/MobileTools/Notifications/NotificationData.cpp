/*
 * Draws one of a reminder's messages at random, with an empty list giving an empty string.
 */
#include "MobileTools/Notifications/NotificationData.h"

#include "utilities/Random.h"

namespace simmer {

std::string NotificationData::Message(Random& random) const {
    if (text.empty()) {
        return {};
    }
    return text[static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())))];
}

}  // namespace simmer
