#include "platform/app/engine.h"

namespace baize {

Engine::Engine(const EngineOptions& options)
    : headless(options.headless),
      random(options.seed),
      resources(options.assetsRoot),
      screen{options.screenWidth, options.screenHeight},
      scene(this) {}

Engine::~Engine() { scene.clear(); }

}  // namespace baize
