#pragma once
// Asks the store for the install referrer record once at start and only logs what it says.
#include <string_view>

namespace simmer {

class IInstallReferrer;

class GoogleInstallRefer {
public:
    static constexpr std::string_view Tag = "[Install Referrer]: ";

    // `referrer` may be null (no such service): nothing is asked.
    static void Init(IInstallReferrer* referrer);
};

}  // namespace simmer
