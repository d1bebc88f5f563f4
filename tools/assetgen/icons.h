// The interface's icons: white glyphs on a clear 128x128 picture, drawn as unions of smooth shapes.
#pragma once

#include <functional>
#include <vector>

#include "image.h"

namespace assetgen {

// One icon: its resource name under "UI/" and how to draw it.
struct Icon {
  const char* name;
  std::function<Image()> draw;
};

// Every icon the interface loads.
std::vector<Icon> icons();

}  // namespace assetgen
