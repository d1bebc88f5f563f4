// The room round the table: a carpeted floor lit by the lamp over the table and a dim wall all
// round ("room/floor", "room/surround"), always drawn, and the furnished room ("room/furnished":
// panelling, wall lamps, pictures, a cue rack and benches) that the settings switch on.
#pragma once

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Node;

// Builds the floor, the surround and the furnished room under `into`; the furnished room starts
// shown, for the game to show or hide.
void buildRoom(Engine& engine, const TableGeometry& geometry, Node& into);

}  // namespace baize
