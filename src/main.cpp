// The baize binary: plays in a window, or headless without one.
#include "core/run_game.h"

int main(int argc, char** argv) { return baize::runGame(argc, argv); }
