// The desktop and phone backend: an SDL window with an OpenGL context, SDL events and a frame cap.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/main_loop.h"
#include "platform/render/frame_signature.h"

namespace baize {

struct WindowOptions {
  std::string title = "Baize";
  int width = 1280;
  int height = 720;
  // The window opens hidden, for the caller to place and `show`.
  bool hidden = false;
};

// Where a window stands on the desktop: its size and position as a window (kept while it is
// fullscreen, for when it comes back) and whether it fills its display.
struct WindowPlacement {
  int width = 1280;
  int height = 720;
  // The top-left corner in desktop coordinates; none centres the window.
  std::optional<glm::ivec2> position;
  bool fullscreen = false;
};

class SdlBackend : public FrameBackend {
 public:
  // Opens the window; `error` says why when it returns null (no display, no OpenGL 3.3).
  static std::unique_ptr<SdlBackend> open(const WindowOptions& options, std::string& error);
  ~SdlBackend() override;

  double now() override;
  bool pollEvents(Engine& engine) override;
  void render(Engine& engine) override;
  void waitForNextFrame(Engine& engine, double frameStart) override;

  SDL_Window* window() const { return window_; }
  // Frames drawn and shown so far. A frame that would look the same as the one on the screen, with
  // no input since, is not drawn again; nor is any while the window is minimised or hidden.
  long long framesDrawn() const { return framesDrawn_; }

  // Sizes and places the window (a position off every display centres it instead), makes it
  // fullscreen or not, and shows it.
  void show(const WindowPlacement& placement);
  // The window's placement now.
  WindowPlacement placement() const;
  // Desktop fullscreen (the display's own mode) on or off; F11 and Alt+Enter toggle it.
  void setFullscreen(bool on);
  bool fullscreen() const;
  // The smallest size the window may be given, in window coordinates.
  void setMinimumSize(int width, int height);
  // The picture the desktop shows for the window (its title bar, the task switcher); false, and
  // `error` set, when the file cannot be read.
  bool setIcon(const std::filesystem::path& file, std::string& error);
  // The drawable area now, pixels.
  glm::ivec2 drawableSize() const;
  // Draws the current frame once more, without showing it, and writes it to `file` as a PNG.
  bool saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error);

 private:
  SdlBackend(SDL_Window* window, SDL_GLContext context);
  void updateScreen(Engine& engine);
  void drawPasses(Engine& engine);

  // The window's own size and position, kept from before it went fullscreen.
  void rememberWindowed();

  SDL_Window* window_;
  SDL_GLContext context_;
  WindowPlacement windowed_;
  Uint64 frequency_;
  bool vsync_ = false;
  double nextFrame_ = 0;
  long long framesDrawn_ = 0;
  FrameSignature frame_;  // this frame's, and the one on the screen
  FrameSignature shown_;
  // The window's picture was lost or resized (or nothing was drawn yet): the next frame is drawn.
  bool redrawDue_ = true;
};

}  // namespace baize
