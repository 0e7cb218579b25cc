#pragma once

namespace simmer {

// The whole game binary: parses the command line and runs the game, a script or a tool.
int RunMain(int argc, char** argv);

}  // namespace simmer
