/*
 * Wires one game's services together: the constructor registers the work done each frame and each
 * physics step, and a windowed game also gets the renderer as a pass at order 0. Registration
 * order matters, so audio updates before advertisements, and web requests are polled before scene
 * loads.
 */
#include "platform/app/engine.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace baize {

Engine::Engine(const EngineOptions& options)
    : headless(options.headless),
      random(options.seed),
      resources(options.assetsRoot),
      screen{options.screenWidth, options.screenHeight},
      audio(time, resources, options.headless),
      ads(time, reachability),
      app(*this, options.platform),
      scene(this) {
  addFrameSystem([this] { audio.update(); });
  addFrameSystem([this] { ads.update(); });
  settings.load({Settings::shippedFile(), options.userSettings ? Settings::userFile() : "", options.configPath});
  store.open(options.storePath);
  addFrameSystem([this] {
    http.poll();
    app.poll();
  });
  addFixedStepSystem([this] { physics.step(Time::fixedDeltaTime); });
  if (!headless) {
    renderer = std::make_unique<Renderer>(*this);
    addRenderPass(
        0, [](Engine& engine) { engine.renderer->render(); },
        [](Engine& engine, FrameSignature& signature) { engine.renderer->sign(signature); });
  }
}

// Runs while the services are all still alive, before any member is destroyed.
Engine::~Engine() { scene.clear(); }

void Engine::addRenderPass(int order, std::function<void(Engine&)> draw,
                           std::function<void(Engine&, FrameSignature&)> sign) {
  // `upper_bound` places a pass after those of equal order: adding 0 to {0, 10} gives {0, new 0,
  // 10}.
  auto at = std::upper_bound(renderPasses_.begin(), renderPasses_.end(), order,
                             [](int o, const RenderPass& p) { return o < p.order; });
  renderPasses_.insert(at, {order, std::move(draw), std::move(sign)});
}

}  // namespace baize
