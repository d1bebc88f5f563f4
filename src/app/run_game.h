// The game's entry point, shared by the binary and the tests that run it as a process would.
#pragma once

namespace baize {

// Plays Baize with these arguments; returns the process exit code.
int runGame(int argc, char** argv);

}  // namespace baize
