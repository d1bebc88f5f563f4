/*
 * Turns an extensionless resource path into an existing file under the root, trying extensions in
 * the caller's order. Rejected paths and missing files end in the same report and an empty result.
 */
#include "platform/app/resources.h"

#include <system_error>

#include "platform/app/log.h"

namespace baize {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the link, the folder is taken relative to the working directory.
  if (ec) return "assets";
  // Beside the binary in a build; in share/baize of the prefix an installed binary's bin is in.
  std::filesystem::path beside = exe.parent_path() / "assets";
  // For /usr/bin/game this gives /usr/share/baize/assets; it is used only when no folder lies
  // beside the binary.
  std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "baize" / "assets";
  if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec)) return installed;
  return beside;
}

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) const {
  const std::filesystem::path relative(path);
  bool safe = !path.empty() && relative.is_relative();
  // Compares whole components, so a name like "a..b" still passes.
  for (const auto& part : relative) {
    if (part == "..") safe = false;
  }
  if (safe) {
    for (std::string_view ext : extensions) {
      std::filesystem::path candidate = root_ / relative;
      // Appends text without a separator: "GuiBalls/3" becomes "GuiBalls/3.png".
      candidate += std::string(ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  // Keyed by path alone, so a repeated miss stays silent even with other extensions.
  if (reported_.insert(std::string(path)).second) {
    log::error("missing resource \"" + std::string(path) + "\" under " + root_.string());
  }
  return std::nullopt;
}

}  // namespace baize
