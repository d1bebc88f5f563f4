// Resources by path without extension ("GuiBalls/3", "Sounds/railHit") under the assets folder.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace baize {

class Resources {
 public:
  explicit Resources(std::filesystem::path root = defaultRoot());

  // The assets folder next to the running binary (a build), else ../share/baize/assets from its
  // folder (an installed copy).
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The file for `path` with the first of `extensions` (".png", ".wav", ...) that exists. A path
  // that leaves the assets folder or names nothing logs one error naming it and gives nothing.
  std::optional<std::filesystem::path> find(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) const;

 private:
  std::filesystem::path root_;
  mutable std::set<std::string> reported_;
};

}  // namespace baize
