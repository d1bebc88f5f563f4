// Where every ball of the game's own scene stands, for tests that compare the table before and
// after a stroke, a replay or an undo.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/main_script.h"

namespace baize::testing {

// Each ball's place (21: the cue ball), whether it is on the table, and how its mesh is turned.
struct BallPlacement {
  std::array<bool, 22> onTable{};
  std::array<glm::vec3, 22> positions{};
  std::array<glm::quat, 22> meshes{};
  bool operator==(const BallPlacement&) const = default;
};

BallPlacement ballPlacementOf(const mainScript& game);

}  // namespace baize::testing
