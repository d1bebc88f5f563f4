/*
 * Opens font files through SDL_ttf and caches them twice: a Font per path, and in it a face per
 * pixel size. Callers borrow the pointers.
 */
#include "platform/ui/font.h"

#include <SDL_ttf.h>

#include "platform/app/log.h"
#include "platform/app/resources.h"

namespace baize {

Font::~Font() {
  for (auto& [size, face] : sizes_) {
    if (face) TTF_CloseFont(face);
  }
}

TTF_Font* Font::atSize(int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  TTF_Font* face = TTF_OpenFont(file_.string().c_str(), pixelSize);
  if (!face)
    log::error("cannot open font " + file_.string() + ": " + TTF_GetError());
  else
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so it is logged once per size and not retried.
  sizes_[pixelSize] = face;
  return face;
}

FontCache::FontCache() {
  // SDL_ttf counts its initialisations, so every engine may hold one.
  if (TTF_Init() != 0) log::error(std::string("cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Faces must close while the library is still running; members are destroyed only after this
  // body, too late for TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

Font* FontCache::find(std::string_view path) {
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second.get();
  std::optional<std::filesystem::path> file;
  // Folders ignore the directory part: "Fonts/DejaVuSans" is sought as "DejaVuSans.ttf".
  const std::string name = std::filesystem::path(path).filename().string() + ".ttf";
  for (const auto& folder : folders_) {
    if (std::filesystem::exists(folder / name)) {
      file = folder / name;
      break;
    }
  }
  if (!file && resources_) file = resources_->find(path, {".ttf", ".otf"});
  // The slot exists even on failure, so later calls return its null without searching again.
  auto& slot = fonts_[std::string(path)];
  if (file)
    slot = std::make_unique<Font>(*file);
  else
    log::error("no font " + std::string(path));
  return slot.get();
}

}  // namespace baize
