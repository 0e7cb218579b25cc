#pragma once
// The game binary's command line.
#include <string>
#include <vector>

#include "core/Chaos.h"
#include "platform/app/AppConfig.h"

namespace simmer {

struct CommandLine {
    enum class Action { Run, DataDump, Chaos, Exit };
    Action action = Action::Run;
    int exitCode = 0;  // for Exit (help, version, bad arguments)
    AppConfig config;
    bool decrypt = false;       // data dump --decrypt
    std::string fakeClockText;  // --fake-clock, parsed by the caller
    ChaosOptions chaos;         // simmer chaos
};

// Parses argv; prints help, version or the error itself and returns Action::Exit for those.
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace simmer
