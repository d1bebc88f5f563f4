// The desktop window's own behaviour, under Xvfb on a 1280x720 screen: F11 and Alt+Enter toggle
// desktop fullscreen in the running game (the interface follows the new size and the game never
// sees the keys), the window's size and fullscreen state are kept across restarts of baize, and it
// is never smaller than 800x600.
// Usage: window_state_check BAIZE FOLDER
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/texture.h"
#include "platform/store/store.h"
#include "window/game_window.h"

namespace {

using baize::mainScript;
using baize::window_check::GameWindow;

// The screen Xvfb is started with.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

void pushKey(SDL_Keycode key, Uint16 mod, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// Presses and releases a key, with the frames in between; true when the game saw no Enter.
bool press(GameWindow& run, SDL_Keycode key, Uint16 mod) {
  bool sawEnter = false;
  pushKey(key, mod, true);
  run.frames(0.1);
  sawEnter = run.engine().input.keyHeld(baize::Key::Return);
  pushKey(key, mod, false);
  run.frames(0.5);
  return !sawEnter;
}

bool expectScreen(GameWindow& run, int width, int height, const char* what) {
  const baize::Engine& e = run.engine();
  const mainScript& c = run.controller();
  const bool ok = e.screen.width == width && e.screen.height == height && c.screenWidth == width &&
                  c.screenHeight == height && c.screenMul == width / 480.0f;
  std::printf("%s: screen %dx%d, the game reads %dx%d (%s)\n", what, e.screen.width, e.screen.height, c.screenWidth,
              c.screenHeight, ok ? "as expected" : "expected otherwise");
  return ok;
}

// Runs baize with `args` for a few frames; true when it ends with success.
bool runBaize(const std::string& baize, const std::string& args) {
  const std::string command = "'" + baize + "' --frames 30 " + args;
  std::printf("$ %s\n", command.c_str());
  std::fflush(stdout);
  return std::system(command.c_str()) == 0;
}

// The size of a screenshot baize wrote.
bool expectShot(const std::filesystem::path& file, int width, int height) {
  std::string error;
  const auto picture = baize::Texture::fromFile(file, error);
  const bool ok = picture && picture->width() == width && picture->height() == height;
  std::printf("%s is %dx%d (%s)\n", file.filename().c_str(), picture ? picture->width() : 0,
              picture ? picture->height() : 0, ok ? "as expected" : "expected otherwise");
  return ok;
}

bool expectStored(const std::filesystem::path& file, int width, int height, int fullscreen) {
  baize::Store store;
  store.open(file);
  const int w = store.getInt("windowWidth");
  const int h = store.getInt("windowHeight");
  const int f = store.getInt("windowFullscreen", -1);
  const bool ok = w == width && h == height && f == fullscreen && store.has("windowX") && store.has("windowY");
  std::printf("stored: %dx%d, fullscreen %d (%s)\n", w, h, f, ok ? "as expected" : "expected otherwise");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_state_check BAIZE FOLDER\n");
    return 2;
  }
  const std::string baize = argv[1];
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  bool ok = true;
  {
    GameWindow run("Baize window check", 900, 650);
    if (!run.ok()) return 1;
    run.frames(1.0);
    ok = expectScreen(run, 900, 650, "at start") && ok;
    ok = press(run, SDLK_F11, KMOD_NONE) && ok;
    ok = expectScreen(run, kScreenWidth, kScreenHeight, "after F11") && ok;
    ok = press(run, SDLK_RETURN, KMOD_LALT) && ok;
    ok = expectScreen(run, 900, 650, "after Alt+Enter") && ok;
    ok = press(run, SDLK_RETURN, KMOD_RALT) && ok;
    ok = expectScreen(run, kScreenWidth, kScreenHeight, "after Alt+Enter again") && ok;
    ok = press(run, SDLK_F11, KMOD_NONE) && ok;
    ok = expectScreen(run, 900, 650, "after F11 again") && ok;
  }

  // Across restarts, through the save file.
  const std::filesystem::path store = folder / "window_state.db";
  std::filesystem::remove(store);
  const std::string storeArg = " --store '" + store.string() + "'";
  const auto shot = [&](const char* name) { return " --screenshot '" + (folder / name).string() + "'"; };
  ok = runBaize(baize, "--window 900x650" + storeArg) && expectStored(store, 900, 650, 0) && ok;
  ok = runBaize(baize, storeArg + shot("window_kept.png")) && expectShot(folder / "window_kept.png", 900, 650) && ok;
  ok = runBaize(baize, "--fullscreen" + storeArg + shot("window_fullscreen.png")) &&
       expectShot(folder / "window_fullscreen.png", kScreenWidth, kScreenHeight) && ok;
  // Fullscreen is kept, and so is the size the window had as a window.
  ok = expectStored(store, 900, 650, 1) && ok;
  ok = runBaize(baize, storeArg + shot("window_fullscreen_kept.png")) &&
       expectShot(folder / "window_fullscreen_kept.png", kScreenWidth, kScreenHeight) && ok;
  // The window never goes below the smallest size the interface fits.
  ok = runBaize(baize, "--window 640x480" + storeArg + shot("window_smallest.png")) &&
       expectShot(folder / "window_smallest.png", 800, 600) && ok;
  std::printf("%s\n", ok ? "the window toggles fullscreen and keeps its state" : "the window state is wrong");
  return ok ? 0 : 1;
}
