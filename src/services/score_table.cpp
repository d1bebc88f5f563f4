/*
 * Reads the score reply strictly: it is trimmed, cut into lines, and each line is split at its
 * outer commas. The first fault found ends the reading with a message, so a table comes back
 * complete or not at all. The lines are views into body, while the finished rows own their text
 * and may outlive it.
 */
#include "services/score_table.h"

#include <charconv>
#include <vector>

#include "services/server_text.h"

namespace baize {
namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";
// Identifiers are decimal numbers below ten million; anything longer is cut.
constexpr std::size_t kIdChars = 20;

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The whole text must be one number that fits an int: "12x" stops early, "+5" does not start, and
// a value too large is reported as a failure.
bool isScore(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return !text.empty() && failure == std::errc() && stop == end;
}

}  // namespace

std::optional<ScoreTable> parseScoreTable(std::string_view body, std::string& error) {
  const std::string_view text = trim(body);
  if (text.empty()) {
    error = "the table is empty";
    return std::nullopt;
  }
  std::vector<std::string_view> lines;
  // Without a further line break, end is the text's size and at passes it, which ends the loop:
  // "a\nb" gives lines at 0 and 2, then at is 4 and the size 3.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    // One line too many is enough to refuse the reply, so the rest of a long one is not split.
    if (lines.size() > TOTAL_SCORES_COUNT) break;
    at = end + 1;
  }
  if (lines.size() != TOTAL_SCORES_COUNT) {
    error = lines.size() > TOTAL_SCORES_COUNT
                ? "the table has more than " + std::to_string(TOTAL_SCORES_COUNT) + " lines"
                : "the table has " + std::to_string(lines.size()) + " lines, not " + std::to_string(TOTAL_SCORES_COUNT);
    return std::nullopt;
  }
  ScoreTable table;
  for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
    const std::string_view line = trim(lines[i]);
    const std::size_t first = line.find(',');
    const std::size_t last = line.rfind(',');
    // Equal positions mean a single comma. In "7,Ann,B,120" the outer commas give the identifier
    // 7, the name "Ann,B" and the score 120.
    if (first == std::string_view::npos || first == last) {
      error = "line " + std::to_string(i + 1) + " is not id,name,score";
      return std::nullopt;
    }
    const std::string_view score = trim(line.substr(last + 1));
    if (!isScore(score)) {
      error = "line " + std::to_string(i + 1) + " has no whole-number score";
      return std::nullopt;
    }
    table[i] = {cleanServerText(trim(line.substr(0, first)), kIdChars),
                cleanServerText(line.substr(first + 1, last - first - 1), SCORE_NAME_CHARS), std::string(score)};
  }
  return table;
}

}  // namespace baize
