#include "platform/app/sdl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/app/log.h"
#include "platform/input/sdl_input.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"

namespace baize {

namespace {

// True when the current context draws on the CPU (Mesa's llvmpipe or softpipe, and the like).
bool isSoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string renderer(name);
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
    if (renderer.find(soft) != std::string::npos) return true;
  }
  return false;
}

// F11, or Alt with Enter: the keys that toggle fullscreen.
bool isFullscreenKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

// Whether the middle of a window at `placement` lies on one of the displays.
bool onSomeDisplay(const WindowPlacement& placement) {
  if (!placement.position) return false;
  const SDL_Point middle{placement.position->x + placement.width / 2, placement.position->y + placement.height / 2};
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
  }
  return false;
}

// Rasteriser threads for Mesa's software GL, which otherwise starts one per core: handing a
// 1280x720 frame's tiles to a dozen threads costs more CPU in waking and waiting than it saves,
// and three keep up 60 frames a second at about two thirds of the CPU.
constexpr const char* kSoftwareRasteriserThreads = "3";

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowOptions& options, std::string& error) {
#if defined(__unix__)
  // Read only by that driver, when the context is made; a value the player set is kept.
  setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);
#endif
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drawing where nobody sees it; only a player who asks for
  // that by name (SDL_VIDEODRIVER) gets it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
  // No larger than the display shows: a size beyond it only costs memory for pixels no one sees.
  int width = options.width;
  int height = options.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
    log::warning("a window of " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                 " does not fit the display; opening " + std::to_string(width) + "x" + std::to_string(height));
  }
  // 4x multisampling where the GPU does it; a software rasteriser pays for every sample on the
  // CPU, so there the window has none (the balls draw their own smooth outlines either way).
  // The plain window comes first: it tells which kind of renderer this is at the least cost.
  auto create = [&](int samples, SDL_Window*& window) -> SDL_GLContext {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    return context;
  };
  SDL_Window* window = nullptr;
  SDL_GLContext context = create(0, window);
  const bool software = context && isSoftwareRenderer();
#if defined(__GLIBC__)
  // A software rasteriser allocates and frees a few megabytes every frame; by default the C
  // library hands the freed top of the heap back to the system each time, and the next frame
  // faults every page of it in again.
  if (software) mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
  if (context && !software) {
    SDL_Window* multisampled = nullptr;
    if (SDL_GLContext better = create(4, multisampled)) {
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      SDL_GL_MakeCurrent(multisampled, better);
      window = multisampled;
      context = better;
    } else {
      SDL_GL_MakeCurrent(window, context);
    }
  }
  if (context) {
    auto backend = std::unique_ptr<SdlBackend>(new SdlBackend(window, context));
    backend->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return backend;
  }
  error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return nullptr;
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_GLContext context)
    : window_(window), context_(context), frequency_(SDL_GetPerformanceFrequency()) {
  rememberWindowed();
}

SdlBackend::~SdlBackend() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::rememberWindowed() {
  if (fullscreen()) return;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  glm::ivec2 at;
  SDL_GetWindowPosition(window_, &at.x, &at.y);
  windowed_.position = at;
}

void SdlBackend::show(const WindowPlacement& placement) {
  setFullscreen(false);
  // A kept size, like an asked one, is no larger than the display shows.
  int width = placement.width;
  int height = placement.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  SDL_SetWindowSize(window_, width, height);
  if (onSomeDisplay(placement)) {
    SDL_SetWindowPosition(window_, placement.position->x, placement.position->y);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(window_);
  // Fullscreen takes on a window the desktop has mapped, which showing it asks for.
  SDL_PumpEvents();
  rememberWindowed();
  setFullscreen(placement.fullscreen);
}

WindowPlacement SdlBackend::placement() const {
  WindowPlacement p = windowed_;
  if (!fullscreen()) {
    SDL_GetWindowSize(window_, &p.width, &p.height);
    glm::ivec2 at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    p.position = at;
  }
  p.fullscreen = fullscreen();
  return p;
}

bool SdlBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) rememberWindowed();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Not every desktop gives the window its size back: it returns to the one it had.
  if (!on) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
  }
}

void SdlBackend::setMinimumSize(int width, int height) { SDL_SetWindowMinimumSize(window_, width, height); }

bool SdlBackend::setIcon(const std::filesystem::path& file, std::string& error) {
  const auto picture = Texture::fromFile(file, error);
  if (!picture) return false;
  std::vector<std::uint8_t> pixels = picture->pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture->width(), picture->height(), 32,
                                                            picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make the window icon: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
  return true;
}

glm::ivec2 SdlBackend::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

double SdlBackend::now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_); }

void SdlBackend::updateScreen(Engine& engine) {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  engine.screen.width = w;
  engine.screen.height = h;
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    engine.screen.dpi = dpi;
}

bool SdlBackend::pollEvents(Engine& engine) {
  updateScreen(engine);
  glm::ivec2 windowSize;
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  const glm::ivec2 pixelSize(engine.screen.width, engine.screen.height);
  bool keepGoing = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) keepGoing = false;
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && isFullscreenKey(event.key)) {
      // The game never sees these keys: Alt+Enter is not an Enter.
      if (event.type == SDL_KEYDOWN && !event.key.repeat) setFullscreen(!fullscreen());
      continue;
    }
    // Shown, exposed, resized, restored: the picture on the screen may be gone.
    if (event.type == SDL_WINDOWEVENT) redrawDue_ = true;
    feedSdlEvent(engine.input, event, windowSize, pixelSize);
  }
  return keepGoing;
}

void SdlBackend::drawPasses(Engine& engine) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, engine.screen.width, engine.screen.height);
  // The 3D renderer clears the screen itself, with its camera's background.
  if (!engine.renderer) {
    glClearColor(0.055f, 0.102f, 0.169f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const RenderPass& pass : engine.renderPasses()) pass.draw(engine);
}

void SdlBackend::render(Engine& engine) {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    redrawDue_ = true;
    return;
  }
  frame_.clear();
  bool signedFully = true;
  for (const RenderPass& pass : engine.renderPasses()) {
    frame_.add(pass.order);
    if (pass.sign) {
      pass.sign(engine, frame_);
    } else {
      signedFully = false;
    }
  }
  frame_.add(engine.screen.width);
  frame_.add(engine.screen.height);
  // The screen already shows this frame.
  if (signedFully && !redrawDue_ && !engine.input.eventsArrived() && frame_.matches(shown_)) return;
  drawPasses(engine);
  SDL_GL_SwapWindow(window_);
  std::swap(frame_, shown_);
  redrawDue_ = false;
  ++framesDrawn_;
}

bool SdlBackend::saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  updateScreen(engine);
  drawPasses(engine);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  const auto pixels = readFramebuffer(engine.screen.width, engine.screen.height);
  return writePng(file, engine.screen.width, engine.screen.height, pixels, error);
}

void SdlBackend::waitForNextFrame(Engine& engine, double frameStart) {
  // Vsync paces the frames on most screens; the cap keeps to the requested rate on the others.
  // Frames keep to a fixed schedule, so a millisecond lost to rounding one frame is made up the
  // next; a frame that overruns by more than a whole period starts a new schedule.
  const int fps = engine.time.targetFrameRate;
  if (fps <= 0) return;
  const double period = 1.0 / fps;
  nextFrame_ += period;
  if (nextFrame_ < frameStart || nextFrame_ > frameStart + 2.0 * period) nextFrame_ = frameStart + period;
  const double left = nextFrame_ - now();
  if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0 + 0.5));
}

}  // namespace baize
