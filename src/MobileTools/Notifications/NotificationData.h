#pragma once
// One authored reminder: its title, the messages one of which is drawn at random, and for the
// daily reminders the local hour of day it fires at.
#include <string>
#include <vector>

namespace simmer {

class Random;

struct NotificationData {
    std::string title;
    std::vector<std::string> text;
    int hour = 0;

    // One of `text`, drawn uniformly; empty when there is none.
    std::string Message(Random& random) const;
};

}  // namespace simmer
