// The controller's side of the online high-score screen: opening it from the main menu, its submit
// button, and the game-centre operations this build has no service for.
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/scene/scene.h"
#include "services/high_scores.h"

namespace baize {
namespace {

constexpr const char* kHighScoresScreen = "Canvas/AllParent/HighScores";

velHighScoresScript* highScoresScript(Scene& scene) {
  Node* screen = scene.find(kHighScoresScreen);
  return screen ? screen->getComponent<velHighScoresScript>() : nullptr;
}

}  // namespace

void mainScript::onClickHighScoresBtn() {
  switchScreen("HighScores");
  if (velHighScoresScript* table = highScoresScript(scene())) {
    table->init(ttBestScore, playerNames[0]);
    table->getScores();
  }
}

void mainScript::onClickSubmitScoreBtn() {
  if (velHighScoresScript* table = highScoresScript(scene())) table->submitScore(ttBestScore, playerNames[0]);
}

void mainScript::gameCenterInit() {
  show(scene().find(std::string(kHighScoresScreen) + "/HighScoresParent/GameCenterBtn"), false);
}

void mainScript::gcSubmitScore() {}

void mainScript::gcSubmitAchievement() {}

void mainScript::submitAchievements() {}

}  // namespace baize
