// The asset generator's parts: where pictures and sounds go, and one entry point per family of resources.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "image.h"
#include "text.h"

namespace assetgen {

// What every generator needs: the assets folder and the fonts.
struct Context {
  std::filesystem::path out;
  const Font* regular = nullptr;
  const Font* bold = nullptr;
};

// Writes `image` as out/`name`.png, creating folders; false when it cannot be written.
bool savePicture(const Context& context, std::string_view name, const Image& image);

// The sizes of the game's icon "AppIcon/" + size: the window's and the desktop's (hicolor) sizes.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Ball maps for the 3D balls ("BallSkins/..."), the flat ball pictures "GuiBalls/1".."GuiBalls/24"
// and the game's icon "AppIcon/16".."AppIcon/512".
bool generateBalls(const Context& context);
// Cloths "TableTextures/0".."3", the rail wood and the ball contact shadow ("TableParts/...").
bool generateTable(const Context& context);
// Interface sprites and icons ("UI/...") and the wordmark.
bool generateInterface(const Context& context);
// The cue choice's side views of the six cues, "UI/cues/0".."5".
bool generateCuePictures(const Context& context);
// The control choice's pictures of the three power controls, "UI/controls/0".."2".
bool generateControlPictures(const Context& context);
// Player portraits "Avatars/Set1/0..9", "Avatars/Set2/0..9" and the generic "Avatars/10".
bool generateAvatars(const Context& context);
// High-score medals "velHSMedals/medalGold", "medalSilver", "medalBronze".
bool generateMedals(const Context& context);
// Sound effects "Sounds/...".
bool generateSounds(const Context& context);
// Background music "Musics/...".
bool generateMusic(const Context& context);

// A lit, glossy ball of `radius` pixels centred in a square picture of `size` pixels, seen from local +z;
// `albedo` gives the surface colour for a unit direction in the ball's own frame (x right as seen from +z
// is local -x).
Image shadedBall(int size, float radius, const std::function<Color(float x, float y, float z)>& albedo);

}  // namespace assetgen
