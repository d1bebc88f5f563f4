// The table, balls and cues as the game finds them: geometry, rack spots and the scene's names,
// tags and paths.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "scene/table_scene.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// Ties the table's measures to each other, so a change to the ball radius, bed height or play area
// that leaves the others behind fails here. The play area limits ball centres, not ball edges,
// which is why the cushion noses stand one radius further out.
TEST(TableGeometry, BallsRestAtTheirHeightInsideThePlayArea) {
  const TableGeometry& t = tableGeometry();
  EXPECT_FLOAT_EQ(t.ballCentreHeight, 13.95f);
  EXPECT_FLOAT_EQ(t.bedHeight + t.ballRadius, t.ballCentreHeight);
  EXPECT_EQ(t.playAreaHalfExtents, glm::vec2(11.5f, 24.3f));
  // A ball whose centre is on the play area's edge just touches a cushion's nose.
  EXPECT_EQ(t.cushionNoseHalfExtents, t.playAreaHalfExtents + glm::vec2(t.ballRadius));
  // The edge itself counts as inside: the exact corner passes, while 0.1 past the side does not.
  // The argument is x and z, without height.
  EXPECT_TRUE(t.inPlayArea({11.5f, -24.3f}));
  EXPECT_FALSE(t.inPlayArea({11.6f, 0.0f}));
}

TEST(TableGeometry, PocketsAreNumberedRoundTheTable) {
  const TableGeometry& t = tableGeometry();
  struct Expect {
    float sx, sz;
    bool corner;
  };
  // The signs of x and z for each pocket. Numbers run along the -x side from -z to +z, then back
  // along the +x side, so pockets i and 5 - i face each other across the table: 0 and 5, 1 and 4,
  // 2 and 3.
  const Expect expected[6] = {{-1, -1, true}, {-1, 0, false}, {-1, 1, true},
                              {1, 1, true},   {1, 0, false},  {1, -1, true}};
  for (int i = 0; i < 6; ++i) {
    const Pocket& p = t.pockets[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.corner, expected[i].corner);
    // Multiplying by the expected sign lets one comparison serve both sides: a centre at x -13
    // with sign -1 gives 13. A pocket on the wrong side turns negative and fails.
    EXPECT_GT(p.centre.x * expected[i].sx, t.cushionNoseHalfExtents.x);
    if (expected[i].sz != 0) {
      EXPECT_GT(p.centre.z * expected[i].sz, t.cushionNoseHalfExtents.y);
    } else {
      // A side pocket has sign 0, which would make the product above 0 whatever its z, so it is
      // checked against the middle line instead.
      EXPECT_FLOAT_EQ(p.centre.z, 0.0f);
    }
    EXPECT_FLOAT_EQ(p.aimPoint.y, t.ballCentreHeight);
    // A ball fits through the mouth and into the hole.
    EXPECT_GT(p.radius, t.ballRadius * 1.8f);
    EXPECT_LT(p.rimStart, p.rimEnd);
  }
}

TEST(TableGeometry, CushionsLieOnTheNoseLinesAndLeaveTheMouthsOpen) {
  const TableGeometry& t = tableGeometry();
  for (const Cushion& c : t.cushions) {
    // These are flat points, with x across the table and y holding the world's z.
    const glm::vec2 n = t.cushionNoseHalfExtents;
    if (c.side) {
      // A side cushion runs along z, so its x stays fixed, and the absolute value covers both
      // sides. An end cushion is fixed in z instead, as tested in the other branch.
      EXPECT_FLOAT_EQ(std::abs(c.noseStart.x), n.x);
      EXPECT_FLOAT_EQ(std::abs(c.backStart.x), n.x + t.cushionWidth);
    } else {
      EXPECT_FLOAT_EQ(std::abs(c.noseStart.y), n.y);
    }
    // No cushion reaches into a pocket's hole.
    for (const Pocket& p : t.pockets) {
      // Both ends are measured against all the pockets, so the test need not know which pockets a
      // cushion lies between.
      for (const glm::vec2 point : {c.noseStart, c.noseEnd}) {
        EXPECT_GT(glm::length(point - glm::vec2(p.centre.x, p.centre.z)), p.radius);
      }
    }
  }
}

TEST(RackSpots, ATightTriangleFromTheApexWithTheEightInTheMiddle) {
  const TableGeometry& t = tableGeometry();
  const auto spots = rackSpots(t);
  EXPECT_LT(glm::length(spots[0] - glm::vec3(0, 13.95f, 12.4f)), 1e-5f);
  // Rows of touching balls one unit wide lie half the root of 3 apart, about 0.866. Spot 7 is in
  // the third row, so its z is about 12.4 + 1.732 = 14.13, and the looser tolerance leaves room
  // for the small gap between balls.
  const float rowStep = std::sqrt(3.0f) * 0.5f;
  EXPECT_NEAR(spots[7].x, 0.0f, 1e-4f);
  EXPECT_NEAR(spots[7].z, 12.4f + 2 * rowStep, 1e-2f);
  // Only the first 15 spots form the triangle; the spots from 15 on belong to the snooker colours.
  for (int i = 0; i < 15; ++i) {
    EXPECT_FLOAT_EQ(spots[i].y, t.ballCentreHeight);
    float nearest = 1e9f;
    for (int j = 0; j < 15; ++j) {
      if (j != i) nearest = std::min(nearest, glm::length(spots[i] - spots[j]));
    }
    EXPECT_GE(nearest, 2 * t.ballRadius) << "spot " << i << " overlaps";
    EXPECT_LT(nearest, 2 * t.ballRadius + 0.01f) << "spot " << i << " is loose";
  }
}

TEST(RackSpots, NineBallsDiamondComesFromTheFrontOfTheTriangle) {
  const auto spots = rackSpots(tableGeometry());
  // The nine-ball map puts balls 1..9 on these spots: rows of 1, 2, 3, 2, 1.
  const int nineBall[9] = {0, 11, 13, 3, 9, 10, 8, 12, 7};
  int rows[5] = {};
  for (int spot : nineBall) {
    // Turns z back into a row number from 0 at the apex: spot 7 gives about 1.73 / 0.866, which is
    // row 2. Rounding absorbs the small gaps between balls.
    const int row = static_cast<int>(std::lround((spots[spot].z - 12.4f) / (std::sqrt(3.0f) * 0.5f)));
    // These have to be ASSERT rather than EXPECT, since a row outside 0 to 4 would index past the
    // array below.
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 5);
    ++rows[row];
    if (row == 3) {
      // The four balls of this row stand at x of about -1.5, -0.5, 0.5 and 1.5, so a limit of 1
      // lets through just the inner two.
      EXPECT_LT(std::abs(spots[spot].x), 1.0f) << "the middle two of the fourth row";
    }
    if (row == 4) {
      EXPECT_NEAR(spots[spot].x, 0.0f, 1e-4f);
    }
  }
  EXPECT_EQ(std::vector<int>(rows, rows + 5), (std::vector<int>{1, 2, 3, 2, 1}));
  // The snooker colours sit on the table's long axis or the baulk line.
  EXPECT_NEAR(spots[17].z, -13.25f, 1e-4f);
  EXPECT_NEAR(spots[15].x, -spots[16].x, 1e-4f);
}

// Gives each test a newly built table scene and a lookup by full path. The app member must stay
// declared before scene, whose initialiser already uses it.
class TableSceneTest : public ::testing::Test {
 protected:
  TableSceneTest() : scene(buildTableScene(app.engine())) {}
  Node* find(const std::string& path) { return app.scene().find(path); }
  testing::HeadlessApp app;
  TableScene scene;
};

TEST_F(TableSceneTest, BallsAndTheirMeshVariantsAreAtTheirPaths) {
  for (int n = 1; n <= 15; ++n) {
    Node* ball = find("ballsParent/pool/" + std::to_string(n));
    ASSERT_NE(ball, nullptr) << n;
    EXPECT_EQ(ball->tag(), "ballTag");
    EXPECT_EQ(ball->layer(), layers::kBalls);
    for (int k = 0; k < 3; ++k) {
      Node* variant = find("ballsParent/pool/" + std::to_string(n) + "/ballMesh/type" + std::to_string(k));
      ASSERT_NE(variant, nullptr) << n << " type" << k;
      EXPECT_NE(variant->getComponent<MeshRenderer>(), nullptr);
      // The three looks of a ball hang side by side under ballMesh, and only type0 starts active.
      // A second active one would be drawn over the first.
      EXPECT_EQ(variant->activeSelf(), k == 0) << "pool balls show their numbered mesh";
    }
  }
  for (int n = 16; n <= 21; ++n) {
    // The lookup has to reach switched-off objects too, since the colour is found here and then
    // expected to be inactive.
    Node* colour = find("ballsParent/snooker/" + std::to_string(n));
    ASSERT_NE(colour, nullptr);
    EXPECT_FALSE(colour->activeSelf()) << "snooker colours wait off the eight-ball table";
    EXPECT_NE(colour->find("ballMesh"), nullptr);
  }
  Node* cue = find("cueBall");
  ASSERT_NE(cue, nullptr);
  // With a different tag on the cue ball, ballTag alone picks out the object balls.
  EXPECT_NE(cue->tag(), "ballTag");
  EXPECT_LT(glm::length(cue->position() - glm::vec3(0, 13.95f, -13.25f)), 1e-5f);
  EXPECT_NE(find("cueBall/cueBallParent/cueBallMesh/pool"), nullptr);
  EXPECT_NE(find("cueBall/cueBallParent/cueBallMesh/snooker"), nullptr);
}

TEST_F(TableSceneTest, PocketsCarryTheirTriggersAimPointsAndTags) {
  for (int i = 0; i < 6; ++i) {
    const std::string pocket = "table/pockets/pocket" + std::to_string(i);
    ASSERT_NE(find(pocket + "/holesTrigger"), nullptr);
    ASSERT_NE(find(pocket + "/holesSoundTrigger"), nullptr);
    Node* pull = find(pocket + "/Capsule" + std::to_string(i));
    ASSERT_NE(pull, nullptr);
    EXPECT_FLOAT_EQ(pull->position().y, 13.95f);
    EXPECT_EQ(find(pocket + "/surround")->tag(), "colHoleTag");
    Node* aim = find("holePoses/holePos" + std::to_string(i));
    ASSERT_NE(aim, nullptr);
    // The index must match as well as the place: holePos3 has to stand at the aim point of pocket
    // 3.
    EXPECT_LT(glm::length(aim->position() - tableGeometry().pockets[i].aimPoint), 1e-4f);
  }
  for (int i = 0; i < 6; ++i) {
    Node* cushion = find("table/cushions/cushion" + std::to_string(i));
    ASSERT_NE(cushion, nullptr);
    EXPECT_EQ(cushion->tag(), "colSideTag");
    // The jaws at a cushion's ends carry their own tag, so a hit there can be told from one on the
    // cushion's face.
    EXPECT_EQ(cushion->find("jaw0")->tag(), "colSideEndTag");
  }
  EXPECT_EQ(find("table/boundingBox")->layer(), layers::kBoundingBox);
  EXPECT_NE(find("table/tableDiamondsObj"), nullptr);
  EXPECT_FALSE(find("table/ukBallLimit")->activeSelf());
}

TEST_F(TableSceneTest, TheClothIsOneSharedMaterialOnBedAndCushions) {
  auto* bed = find("table/bed")->getComponent<MeshRenderer>();
  auto* cushion = find("table/cushions/cushion3")->getComponent<MeshRenderer>();
  ASSERT_NE(bed, nullptr);
  ASSERT_NE(cushion, nullptr);
  // Recolouring the table top's material (as the cloth setting does) recolours the cushions.
  bed->material->color = {1.0f, 0.5803922f, 0.0f, 1.0f};
  // Holds only while both renderers point at the same material object. A copy for each would leave
  // the cushion in its old colour.
  EXPECT_EQ(cushion->material->color, bed->material->color);
}

TEST_F(TableSceneTest, SixCueModelsAndOnlyOneShown) {
  int shown = 0;
  for (int i = 0; i < 6; ++i) {
    Node* model = find("cueParent/cueObject/cueGroup/cueSetPos/cue" + std::to_string(i));
    ASSERT_NE(model, nullptr);
    // The argument true takes in switched-off objects, which is needed because five of the six
    // models are off.
    EXPECT_FALSE(model->getComponentsInChildren<MeshRenderer>(true).empty());
    shown += model->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_NE(find("cueSetPosHoldingParent/cueSetPosHoldingRotator"), nullptr);
  // The tip waits just behind the cue ball, on the line of aim.
  const glm::vec3 tip = scene.cues.models[1]->position();
  // The ball's radius is about 0.5, so a distance of 0.6 from its centre leaves a gap of about 0.1
  // before the tip.
  EXPECT_NEAR(glm::length(tip - tableGeometry().cueBallStart), 0.6f, 1e-3f);
}

TEST_F(TableSceneTest, TheLiveTableViewWaitsSwitchedOffWithItsPicture) {
  ASSERT_NE(scene.tableViewCamera, nullptr);
  EXPECT_FALSE(scene.tableViewCamera->enabled());
  ASSERT_NE(scene.tableViewCamera->targetTexture, nullptr);
  // With a target texture the camera takes its size from the picture, not from the window.
  EXPECT_EQ(scene.tableViewCamera->pixelSize(), glm::vec2(480, 270));
  // The whole cloth is in the picture.
  for (const glm::vec2 corner : {glm::vec2(-12, -24.8f), glm::vec2(12, 24.8f)}) {
    // The corners are those of the cushion noses, at cloth height, half a unit below the ball
    // centres. Viewport coordinates run from 0 to 1 across the picture.
    const glm::vec3 p = scene.tableViewCamera->worldToViewportPoint({corner.x, 13.45f, corner.y});
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 1.0f);
  }
}

TEST(DefaultView, ShowsTheWholeTableOnWideAndSquarerScreens) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)}) {
    EngineOptions options;
    options.screenWidth = size.x;
    options.screenHeight = size.y;
    // The size has to be in the options before the app and scene are built, so that the default
    // view is made for that screen. The three shapes are about 1.78, 1.33 and 2.22 times as wide
    // as high.
    testing::HeadlessApp app(options);
    const TableScene scene = buildTableScene(app.engine());
    for (const glm::vec2 corner :
         {glm::vec2(-15.2f, -28), glm::vec2(15.2f, -28), glm::vec2(-15.2f, 28), glm::vec2(15.2f, 28)}) {
      // These corners lie 3.2 units outside the cushion noses on each side, so the frame round the
      // cloth must be in view too.
      const glm::vec3 p = scene.camera->worldToViewportPoint({corner.x, 14.33f, corner.y});
      EXPECT_GT(p.x, 0.0f) << size.x << "x" << size.y;
      EXPECT_LT(p.x, 1.0f) << size.x << "x" << size.y;
      EXPECT_GT(p.y, 0.0f) << size.x << "x" << size.y;
      EXPECT_LT(p.y, 1.0f) << size.x << "x" << size.y;
    }
  }
}

}  // namespace
}  // namespace baize
