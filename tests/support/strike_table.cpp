#include "support/strike_table.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"

namespace baize::testing {

using namespace demo_table;

glm::vec3 alongHeading(float degrees) {
  const float r = glm::radians(degrees);
  return {std::sin(r), 0, std::cos(r)};
}

StrikeTable::StrikeTable()
    : game(cueBall.addComponent<mainScript>()),
      pivot(scene.createNode("cueParent")),
      cueBallMarker(scene.createNode("guideDirCueBall")) {
  // The controller slows the cue ball itself.
  cueBall.getComponent<DemoBallDamping>()->setEnabled(false);
  game.thisTransform = &cueBall;
  game.thisRigidbody = &cueBody;
  for (int number = 1; number <= 15; ++number) {
    game.ballsArray[number - 1] = demo.balls[number];
    game.ballsRigidbodyArray[number - 1] = demo.bodies[number];
  }
  game.ballsLayerMask = 1 << kBallLayer;
  game.ballLineLayerMask = (1 << kBallLayer) | (1 << kCushionLayer);
  game.cueParentObjTransform = &pivot;
  game.guideDirCueBallTrans = &cueBallMarker;
  app.step();  // start-up runs and clears the table for the menus...
  // ...then the rack is laid again as a game in play.
  for (int number = 1; number <= 15; ++number) demo.balls[number]->setActive(true);
  game.bTossDone = true;
  game.ballIsStanding = true;
  game.strikeCount = 1;  // the break has been played; a test of the break sets 0
}

void StrikeTable::keepOnly(std::initializer_list<int> numbers) const {
  for (int number = 1; number <= 15; ++number) {
    ball(number).setActive(std::find(numbers.begin(), numbers.end(), number) != numbers.end());
  }
}

void StrikeTable::place(int number, const glm::vec3& position) const {
  ball(number).setPosition({position.x, kBallHeight, position.z});
  body(number).setVelocity(glm::vec3(0.0f));
}

void StrikeTable::placeAtCut(int number, float cut, float distance) const {
  // The guide's 0.49 sweep meets a ball when the centres are 0.99 apart.
  const glm::vec3 contact = cueBall.position() + glm::vec3(0, 0, distance);
  place(number, contact + (kBallRadius + game.S_CAST_RADIUS_BIG) * alongHeading(cut));
}

void StrikeTable::strike(float heading, float power) {
  pivot.setPosition(cueBall.position());
  pivot.setEulerAngles({0, heading, 0});
  game.updateGuide();
  game.hitTheBall(power);
}

bool StrikeTable::runUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    app.step();
  }
  return done();
}

}  // namespace baize::testing
