// A headless game with the controller and one bare screen per name under "Canvas/AllParent/",
// the controller's screen transition advanced first thing every frame, as the game's frame does.
#pragma once

#include <string>

#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_app.h"

namespace baize::testing {

// Advances the transition every frame; made before the screens so it runs before their animators.
class MenuDriver : public Behaviour {
 public:
  std::string_view typeName() const override { return "MenuDriver"; }
  mainScript* game = nullptr;

 protected:
  void update() override { game->updateMenuSystem(); }
};

class MenuCanvas {
 public:
  MenuCanvas() {
    auto& driver = app.scene().createNode("MenuDriver").addComponent<MenuDriver>();
    // The controller's own frame and start-up stay out of these tests; its operations are driven here.
    game = &app.scene().createNode("cueBall").addComponent<mainScript>();
    game->setEnabled(false);
    driver.game = game;
    Node& canvas = app.scene().createNode("Canvas");
    canvas.addComponent<Canvas>();
    allParent = &canvas.createChild("AllParent");
    stretch(*allParent);
    for (const std::string& name : game->screensNameStringsArray) stretch(allParent->createChild(name));
  }

  // The screen object called `name`.
  Node& screen(const std::string& name) const { return *allParent->find(name); }

  // Runs frames until no transition is under way (at most ten seconds of frames).
  void settle() {
    for (int frame = 0; frame < 600; ++frame) {
      app.step();
      if (mainScript::btnAnimValue == game->btnAnimTarget && game->screenToGoAfterMenuAnim == "null") return;
    }
  }

  // Switches to `name` and waits for the transition to end.
  void goTo(const std::string& name) {
    game->switchScreen(name);
    settle();
  }

  HeadlessApp app;
  mainScript* game = nullptr;
  Node* allParent = nullptr;

 private:
  static RectTransform& stretch(Node& node) {
    auto& rect = node.addComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
  }
};

}  // namespace baize::testing
