#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace baize::testing {

namespace {

EngineOptions screen(const GameFixture::Options& options) {
  EngineOptions o;
  o.screenWidth = options.width;
  o.screenHeight = options.height;
  o.platform = options.platform;
  return o;
}

}  // namespace

GameFixture::GameFixture(const Options& options) : app(screen(options)) {
  if (options.beforeStart) options.beforeStart(engine().store);
  game = loadGameScene(engine());
  if (!game->ok) {
    ADD_FAILURE() << game->error;
    return;
  }
  step();
}

glm::vec2 GameFixture::screenPointOf(const std::string& path) {
  Node* node = find(path);
  if (!node) {
    ADD_FAILURE() << "no object at '" << path << "'";
    return glm::vec2(-1.0f);
  }
  const Canvas* canvas = nullptr;
  for (const Node* n = node; n && !canvas; n = n->parent()) canvas = n->getComponent<Canvas>();
  if (!canvas) {
    ADD_FAILURE() << "'" << path << "' is not on a canvas";
    return glm::vec2(-1.0f);
  }
  return frameOf(*node).canvasBounds().center() * canvas->scale();
}

void GameFixture::tap(const std::string& path) {
  Node* node = find(path);
  if (node && !node->activeInHierarchy()) {
    ADD_FAILURE() << "'" << path << "' is not shown, so it cannot be tapped";
    return;
  }
  // Elements sized by their contents (the message box by its text) are laid out once a touch asks;
  // the layout is brought up to date before the element's place is read.
  engine().ui.canvasAt(screenPointOf(path));
  const glm::vec2 point = screenPointOf(path);
  if (point.x < 0) return;
  app.tap(point);
}

void GameFixture::typeText(const std::string& path, const std::string& text) {
  tap(path);
  engine().input.text(text);
  step();
}

}  // namespace baize::testing
