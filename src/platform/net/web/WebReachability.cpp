/*
 * Reads the browser's online flag afresh through inline JavaScript on every call; nothing is
 * cached between calls.
 */
#include "platform/net/web/WebReachability.h"

#include <emscripten.h>

namespace simmer {

NetworkReachability WebReachability::Reachability() const {
    const int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online != 0 ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace simmer
