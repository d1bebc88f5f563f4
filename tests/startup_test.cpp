// Start-up as a player meets it: the saved data read, the avatar set chosen, the screen measured.
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace baize::testing {
namespace {

TEST(Startup, FirstRunCountsOneStartAndKeepsTheSecondAvatarSet) {
  GameFixture game;
  EXPECT_EQ(mainScript::startupCounter, 1);
  EXPECT_EQ(game.controller().avatarSetToUse, 2);
  EXPECT_TRUE(game.engine().store.has("useAvatarSet2"));
}

}  // namespace
}  // namespace baize::testing
