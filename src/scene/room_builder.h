// The room round the table: a floor lit by the lamp over the table that fades into the dark round
// it ("room/floor"), always drawn, and the furnished room ("room/furnished": a carpet to the walls,
// the walls with their panelling, wall lamps, pictures, a cue rack and benches) that the settings
// switch on.
#pragma once

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Node;

// Builds the floor and the furnished room under `into`; the furnished room starts shown, for the
// game to show or hide.
void buildRoom(Engine& engine, const TableGeometry& geometry, Node& into);

}  // namespace baize
