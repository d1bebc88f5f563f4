// The baize binary: plays in a window, or headless without one.
#include "app/run_game.h"

int main(int argc, char** argv) { return baize::runGame(argc, argv); }
