#pragma once
// Both reachability answers: the system's and the one a test or headless run sets.
#include "platform/net/DesktopReachability.h"
#include "platform/net/FakeReachability.h"
