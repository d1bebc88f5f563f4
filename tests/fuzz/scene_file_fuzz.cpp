// libFuzzer target: any text as a scene file, read with the interface components of the platform
// (references, operation bindings, colours, pictures and every kind of property).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    baize::log::setSink([](baize::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  static baize::Engine engine;
  static baize::ComponentRegistry registry = [] {
    baize::ComponentRegistry r;
    baize::registerUiComponents(r);
    return r;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const baize::SceneLoadResult loaded = baize::loadSceneText(engine.scene, text, registry, nullptr, "fuzz.json");
  engine.scene.clear();
  (void)loaded;
  return 0;
}
