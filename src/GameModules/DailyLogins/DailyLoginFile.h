#pragma once
// The login calendar's stored week, one JSON text in the preference "DailyLoginSave".
#include <string>
#include <vector>

#include "GameModules/DailyLogins/DailyReward.h"
#include "save/RecordJson.h"

namespace simmer {

struct DailyLoginFile {
    // Start of the current week ("o" text, local time); empty before the first login.
    std::string weekStartDate;
    int logins = 0;
    int week = 0;
    int collected = 0;
    std::vector<DailyReward> rewards;
    // The local day the last login was counted on ("o" text). One login per calendar day is
    // measured from here, so repeated starts on one day count once.
    std::string lastLoginDate;
};

SIMMER_RECORD(DailyLoginFile, weekStartDate, logins, week, collected, rewards, lastLoginDate)

}  // namespace simmer
