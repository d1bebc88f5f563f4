// The game's 3D scene built in code: the table, the balls racked for eight-ball, the cues, the
// light and a camera with the default view from behind the cue ball.
#pragma once

#include "scene/ball_builder.h"
#include "scene/cue_builder.h"
#include "scene/table_builder.h"
#include "scene/table_geometry.h"

namespace baize {

class Camera;
class Engine;
class Node;

struct TableScene {
  Node* table = nullptr;
  TableMaterials materials;
  BallNodes balls;
  CueNodes cues;
  Node* light = nullptr;
  Camera* camera = nullptr;
  // The live view of the table for the settings screen, drawing into its render texture while
  // enabled (off until the screen opens).
  Camera* tableViewCamera = nullptr;
};

// Builds the whole scene into the engine's scene and shows the racked table from the default
// view, with cue 1 behind the cue ball; "tableViewCamera" waits switched off.
TableScene buildTableScene(Engine& engine);

}  // namespace baize
