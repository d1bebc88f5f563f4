// The small headless game of the match and frame-loop tests.
#include "support/match_table.h"

#include <glm/geometric.hpp>

#include "core/rack_layout.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "ui/notification_script.h"

namespace baize::testing {

namespace {

RigidBody& addBallBody(Node& node) {
  node.addComponent<SphereCollider>(0.5f);
  auto& body = node.addComponent<RigidBody>();
  body.setConstraints(constraint::kFreezePositionY);
  return body;
}

}  // namespace

MatchTable::MatchTable() {
  const auto spots = rack::allSpots();
  for (int i = 0; i < 21; ++i) {
    const std::string number = std::to_string(i + 1);
    Node& ball = make(i < 15 ? "ballsParent/pool/" + number : "ballsParent/snooker/" + number);
    ball.setTag("ballTag");
    ball.setPosition(spots[i]);
    addBallBody(ball);
    balls[i] = &ball;
  }
  // The snooker colours stand off the table, as in a pool game; brown's spot is the cue ball's.
  for (int i = 15; i < 21; ++i) balls[i]->setActive(false);

  cueBall = &make("cueBall");
  cueBall->setPosition(rack::kCueBallStartPool);
  RigidBody& cueBody = addBallBody(*cueBall);
  game = &cueBall->addComponent<mainScript>();

  mainScript& g = *game;
  g.screenWidth = app.engine().screen.width;
  g.screenHeight = app.engine().screen.height;
  g.screenMul = static_cast<float>(g.screenWidth) / mainScript::SCREEN_REF_WIDTH;
  g.canvasSize = {1280, 720};
  g.thisTransform = cueBall;
  g.thisRigidbody = &cueBody;
  for (int i = 0; i < 21; ++i) {
    g.ballsArray[i] = balls[i];
    g.ballsRigidbodyArray[i] = balls[i]->getComponent<RigidBody>();
    g.ballPositions[i] = balls[i]->position();
    if (i < 15) {
      for (int k = 0; k < 3; ++k)
        g.ballsTypesArray[i][k] = &make(balls[i]->path() + "/ballMesh/type" + std::to_string(k));
    }
  }
  g.cueBallParentObj = &make("cueBallDisplay");
  g.cueBallParentTrans = &make("cueBallDisplay/parent");
  g.cueBallMashParentTrans = &make("cueBallDisplay/parent/mesh");
  g.cueBallTypesArray = {&make("cueBallDisplay/parent/mesh/pool"), &make("cueBallDisplay/parent/mesh/snooker")};
  g.cueParentObjTransform = &make("cueParent");
  g.ballInHandIndicatorObj = &make("ballInHandIndicator");
  g.ballInHandIndicatorTrans = g.ballInHandIndicatorObj;
  g.ballInHandIndicatorMeshTrans = &make("ballInHandIndicator/mesh");
  g.ukBallLimit = &make("ukBallLimit");

  for (const std::string& screen : g.screensNameStringsArray) make("Canvas/AllParent/" + screen);
  const std::string names = "Canvas/AllParent/EnterName/BG/Group/";
  for (int p = 0; p < 2; ++p) {
    g.enterNamePlayerTexts[p] = &make(names + "Name" + std::to_string(p)).addComponent<InputField>();
    g.enterNamePlayerTextErrors[p] = &make(names + "Name" + std::to_string(p) + "/Error");
    g.enterNamePlayerTextErrors[p]->setActive(false);
  }
  const std::string solo = "Canvas/AllParent/EnterNameSolo/BG/Group/";
  g.enterSoloNamePlayerText = &make(solo + "Name").addComponent<InputField>();
  g.enterSoloNamePlayerError = &make(solo + "Name/Error");
  g.enterSoloNamePlayerError->setActive(false);

  const std::string inGame = "Canvas/AllParent/InGame/";
  g.okBtnObj = &make(inGame + "OkBtn");
  g.placeCueBtnObj = &make(inGame + "PlaceCueBtn");
  g.spinBtnObj = &make(inGame + "SpinBtn");
  g.guiBallDisplayObj = &make(inGame + "BallDisplay");
  g.guiBallDisplayImg = &g.guiBallDisplayObj->addComponent<Image>();
  g.guiRightSideText = &make(inGame + "RightSide/Text").addComponent<Label>();
  g.guiRightSideTitleText = &make(inGame + "RightSide/Title").addComponent<Label>();
  g.guiScoreDisplayText = &make(inGame + "Score").addComponent<Label>();
  g.guiScoreMultiplierText = &make(inGame + "Multiplier").addComponent<Label>();
  g.spinSetThumbRectTrans = &make(inGame + "Spin/Thumb").addComponent<RectTransform>();
  g.spinThumbInsideBtnRectTrans = &make(inGame + "Spin/Thumb/Inside").addComponent<RectTransform>();
  g.igSnookerTextsParent = &make(inGame + "Snooker");
  for (int p = 0; p < 2; ++p) {
    g.snookerScoresText[p] = &make(inGame + "Snooker/Score" + std::to_string(p)).addComponent<Label>();
    g.snookerScoresNameText[p] = &make(inGame + "Snooker/Name" + std::to_string(p)).addComponent<Label>();
  }
  g.igSnookerTurnIndicator = &make(inGame + "Snooker/Score0/Turn");
  g.bottomBlinkingTextObj = &make(inGame + "BottomText");
  g.bottomBlinkingTextText = &g.bottomBlinkingTextObj->addComponent<Label>();
  g.notificationObj = &make(inGame + "Notification");
  g.notificationObj->addComponent<RectTransform>();
  make(inGame + "Notification/Text").addComponent<Label>();
  g.notifScriptComp = &g.notificationObj->addComponent<notificationScript>();
  g.notificationObj->setActive(false);

  // Start-up runs in the first frame, as in the game; it takes the balls off the table for the
  // menus, and these tests begin with the pool rack on it.
  app.step();
  for (int i = 0; i < 15; ++i) balls[i]->setActive(true);
  // Player 1 has chosen a control, so a match starts on the help screen rather than the choice.
  g.userSelControlDone = true;
  // Start-up runs now, so what a test sets up afterwards is not replaced by the menus' first state.
  app.step();
}

Node& MatchTable::make(const std::string& path) {
  Scene& scene = app.scene();
  Node* at = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    Node* next = at ? at->find(name) : scene.find(name);
    at = next ? next : &scene.createNode(name, at);
    start = end + 1;
  }
  return *at;
}

void MatchTable::openPlay() {
  // Start-up runs with the first frame and puts the menus on the main menu; play opens after it.
  app.step();
  mainScript::curScreen = "InGame";
  game->bTossDone = true;
  game->ballIsStanding = true;
}

float MatchTable::cueBallSpeed() const { return glm::length(game->thisRigidbody->velocity()); }

}  // namespace baize::testing
