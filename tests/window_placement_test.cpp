// Where the window was left: stored at the end of a run, read at the next start, and written only
// when it changed (every write to the save file is a synced commit).
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/store.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

TEST(WindowPlacement, IsReadBackAndAnUnchangedOneWritesNothing) {
  testing::TempDir dir;
  Store store;
  ASSERT_TRUE(store.open(dir / "baize.db"));
  const WindowPlacement left{1024, 600, glm::ivec2(40, 30), false};
  storeWindowPlacement(store, left);
  const WindowPlacement read = storedWindowPlacement(store, WindowPlacement{1280, 720, std::nullopt, true});
  EXPECT_EQ(read.width, 1024);
  EXPECT_EQ(read.height, 600);
  ASSERT_TRUE(read.position);
  EXPECT_EQ(*read.position, glm::ivec2(40, 30));
  EXPECT_FALSE(read.fullscreen);

  // Every commit goes through the write-ahead log first.
  const std::filesystem::path log = dir / "baize.db-wal";
  ASSERT_TRUE(std::filesystem::exists(log));
  const auto before = std::filesystem::last_write_time(log);
  storeWindowPlacement(store, left);
  EXPECT_EQ(std::filesystem::last_write_time(log), before);

  WindowPlacement moved = left;
  moved.position = glm::ivec2(41, 30);
  storeWindowPlacement(store, moved);
  EXPECT_NE(std::filesystem::last_write_time(log), before);
  EXPECT_EQ(storedWindowPlacement(store, left).position, glm::ivec2(41, 30));
}

}  // namespace
}  // namespace baize
