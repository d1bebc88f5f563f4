// The interface's per-frame work at the size of the game's menus: layout, hit testing, and
// building the triangles of a canvas of 21 screens.
#include <benchmark/benchmark.h>

#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_mesh.h"

namespace baize {
namespace {

// 21 screens of 12 buttons, each with an image and a label: about 500 elements, one screen shown.
struct Menus {
  Menus() : engine(EngineOptions{}) {
    engine.ui.fonts.addFolder("/usr/share/fonts/truetype/dejavu");
    Node& canvasNode = engine.scene.createNode("Canvas");
    canvas = &canvasNode.addComponent<Canvas>();
    Node& all = canvasNode.createChild("AllParent");
    all.addComponent<RectTransform>().anchorMax = {1, 1};
    for (int s = 0; s < 21; ++s) {
      Node& screen = all.createChild("Screen" + std::to_string(s));
      auto& srt = screen.addComponent<RectTransform>();
      srt.anchorMin = {0, 0};
      srt.anchorMax = {1, 1};
      srt.sizeDelta = {0, 0};
      for (int b = 0; b < 12; ++b) {
        Node& button = screen.createChild("Button" + std::to_string(b));
        auto& rt = button.addComponent<RectTransform>();
        const int row = b / 3;
        rt.anchoredPosition = {static_cast<float>(b % 3) * 300 - 300, static_cast<float>(row) * 100 - 150};
        rt.sizeDelta = {280, 84};
        button.addComponent<Image>();
        button.addComponent<Button>();
        Node& text = button.createChild("Text");
        auto& trt = text.addComponent<RectTransform>();
        trt.anchorMin = {0, 0};
        trt.anchorMax = {1, 1};
        trt.sizeDelta = {0, 0};
        text.addComponent<Label>().text = "Option " + std::to_string(b);
      }
      screen.setActive(s == 0);
    }
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

void BM_UiLayout(benchmark::State& state) {
  Menus m;
  for (auto _ : state) benchmark::DoNotOptimize(m.engine.ui.layout(*m.canvas).size());
}
BENCHMARK(BM_UiLayout);

void BM_UiRaycast(benchmark::State& state) {
  Menus m;
  for (auto _ : state) benchmark::DoNotOptimize(m.canvas->raycast({640, 360}));
}
BENCHMARK(BM_UiRaycast);

// Building the triangles once the label pictures exist (the steady state of a shown screen); the
// pictures are made on the first frame and kept while the text stays the same.
void BM_UiPopulate(benchmark::State& state) {
  Menus m;
  UiMesh mesh;
  m.engine.ui.populate(*m.canvas, mesh, 1.0f);
  for (auto _ : state) {
    mesh.clear();
    m.engine.ui.populate(*m.canvas, mesh, 1.0f);
    benchmark::DoNotOptimize(mesh.indices().size());
  }
}
BENCHMARK(BM_UiPopulate);

}  // namespace
}  // namespace baize
