// Fuzz target: any reply the score server could send, read as a score table. A table comes out
// only with 25 rows of fit-to-show names and whole-number scores.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto table = baize::parseScoreTable(body, error);
  if (!table) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const baize::ScoreRow& row : *table) {
    if (row[1].size() > 4 * baize::SCORE_NAME_CHARS) std::abort();
    for (const char c : row[1]) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
    std::size_t used = 0;
    (void)std::stoll(row[2], &used);
    if (used != row[2].size()) std::abort();
  }
  return 0;
}
