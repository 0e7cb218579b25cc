/*
 * Checks how a list of network interfaces is turned into a reachability value, first with made-up
 * lists and then against the live system. It also checks a fake that returns a preset value and
 * counts how often it was asked.
 */
#include <gtest/gtest.h>

#include "platform/net/DesktopReachability.h"
#include "platform/net/FakeReachability.h"

namespace simmer {
namespace {

using If = DesktopReachability::Interface;

TEST(DesktopReachability, ReachableOnlyThroughAnUpNonLoopbackInterfaceWithAnAddress) {
    struct Case {
        const char* what;
        std::vector<If> interfaces;
        NetworkReachability expected;
    };
    // After the name, the flags mean up, loopback and has an address. In the last case eth0
    // appears twice, first without an address and then with one: a single usable entry is enough.
    const std::vector<Case> cases = {
        {"no interfaces", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", true, true, true}}, NetworkReachability::NotReachable},
        {"ethernet down", {{"lo", true, true, true}, {"eth0", false, false, true}}, NetworkReachability::NotReachable},
        {"ethernet up without address", {{"eth0", true, false, false}}, NetworkReachability::NotReachable},
        {"ethernet up with address",
         {{"lo", true, true, true}, {"eth0", true, false, false}, {"eth0", true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopReachability::Classify(c.interfaces), c.expected) << c.what;
    }
    // The live query agrees with the rule applied to what the system lists.
    EXPECT_EQ(DesktopReachability().Reachability(),
              DesktopReachability::Classify(DesktopReachability::ReadInterfaces()));
}

TEST(FakeReachability, AnswersWhatWasSetAndCountsQueries) {
    FakeReachability reachability(NetworkReachability::NotReachable);
    EXPECT_EQ(reachability.Reachability(), NetworkReachability::NotReachable);
    reachability.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(reachability.Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Two reads were made; setting a new value in between does not count as a query.
    EXPECT_EQ(reachability.Queries(), 2);
}

}  // namespace
}  // namespace simmer
