// Builds the cue: the chain of nodes round the cue ball that aims, tilts, pulls back and holds
// the six cue models, and the parking spot the holder flies to when the cue is put away.
#pragma once

#include <array>

#include "scene/cue_designs.h"
#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Node;

struct CueNodes {
  Node* pivot = nullptr;                            // "cueParent": stands on the cue ball, turned to the aim
  Node* tilt = nullptr;                             // "cueParent/cueObject": local x angle tilts the cue
  Node* group = nullptr;                            // ".../cueGroup": local position pulls back and offsets the tip
  Node* holder = nullptr;                           // ".../cueSetPos": carries the models
  Node* parking = nullptr;                          // "cueSetPosHoldingParent"
  Node* parkingRotator = nullptr;                   // "cueSetPosHoldingParent/cueSetPosHoldingRotator"
  std::array<Node*, cue_designs::kCount> models{};  // "cue0".."cue5" under the holder
};

// Creates the cue chain at the cue ball's start, aimed up the table, with every model hidden.
CueNodes buildCues(Engine& engine, const TableGeometry& geometry);

// Builds the parts of cue design `design` (0..5) under `model`, tip at its origin, butt along -z.
void buildCueModel(Node& model, int design);

}  // namespace baize
