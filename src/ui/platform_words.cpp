// The interface's words for the device it runs on. The screens are written for a phone; on a
// desktop the hints say click where they say tap, two players share a computer rather than pass a
// device, and the help lists the keys. The about screen names the version the game was built as.
#include <array>
#include <string_view>
#include <utility>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"

namespace baize {

namespace {

// Phone wording and its desktop reading, whole phrases so nothing else is touched.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kDesktopWords{{
    {"Tap anywhere to continue", "Click anywhere or press Enter to continue"},
    {"Tap the spin button", "Click the spin button (or press S)"},
    {"and tap OK", "and click OK (or press Enter)"},
    {"pass the device between two players", "take turns at one computer"},
    {"Take turns on one device", "Take turns at one computer"},
    {"kept on this device", "kept on this computer"},
}};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void mainScript::fitWordsToPlatform() {
  Engine& e = engine();
  if (Node* version = e.scene.find("Canvas/AllParent/About/BG/Version")) {
    setText(version->getComponent<Label>(), std::string("Version ") + BAIZE_VERSION);
  }
  if (e.app.handheld()) {
    show(e.scene.find("Canvas/AllParent/Help/BG/Keys"), false);
    return;
  }
  Node* canvas = e.scene.find("Canvas");
  if (!canvas) return;
  for (Label* label : canvas->getComponentsInChildren<Label>(true)) {
    for (const auto& [phone, desktop] : kDesktopWords) replaceAll(label->text, phone, desktop);
  }
}

}  // namespace baize
