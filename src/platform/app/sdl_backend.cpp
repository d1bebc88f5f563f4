#include "platform/app/sdl_backend.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/input/sdl_input.h"
#include "platform/render/screenshot.h"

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
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // 4x multisampling where the GPU does it; a software rasteriser pays for every sample on the
  // CPU, so there the window has none (the balls draw their own smooth outlines either way).
  // The plain window comes first: it tells which kind of renderer this is at the least cost.
  auto create = [&](int samples, SDL_Window*& window) -> SDL_GLContext {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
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
    : window_(window), context_(context), frequency_(SDL_GetPerformanceFrequency()) {}

SdlBackend::~SdlBackend() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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
  for (const auto& pass : engine.renderPasses()) pass.second(engine);
}

void SdlBackend::render(Engine& engine) {
  drawPasses(engine);
  SDL_GL_SwapWindow(window_);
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
  if (left > 0.0005) SDL_Delay(static_cast<Uint32>(std::lround(left * 1000.0)));
}

}  // namespace baize
