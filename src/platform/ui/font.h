// Fonts for labels: TrueType files found by resource path ("Fonts/DejaVuSans"), opened once per size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace baize {

class Resources;

// One TrueType file, opened at each pixel size asked for.
class Font {
 public:
  explicit Font(std::filesystem::path file) : file_(std::move(file)) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The face at `pixelSize` (at least 1), or null when the file cannot be opened.
  TTF_Font* atSize(int pixelSize);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<int, TTF_Font*> sizes_;
};

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Where paths without extension are looked up first (the game's assets).
  void setResources(const Resources* resources) { resources_ = resources; }
  // Folders searched first, by the path's file name (a system copy of the font, for tools and tests).
  void addFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
  // The font at `path` ("Fonts/DejaVuSans-Bold"), or null when there is none.
  Font* find(std::string_view path);

 private:
  const Resources* resources_ = nullptr;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

}  // namespace baize
