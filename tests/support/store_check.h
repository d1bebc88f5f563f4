// What SQLite's own integrity check says of a save file: "ok" when it is whole.
#pragma once

#include <filesystem>
#include <string>

namespace baize::testing {

std::string integrityOf(const std::filesystem::path& file);

}  // namespace baize::testing
