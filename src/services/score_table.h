// The online high-score table as the score server sends it: 25 lines of "id,name,score".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace baize {

// Rows of the table.
inline constexpr int TOTAL_SCORES_COUNT = 25;
// The longest name shown in a row, in characters.
inline constexpr std::size_t SCORE_NAME_CHARS = 24;

// One row: the installation identifier, the player's name (fit to show, not yet escaped) and the
// score as decimal text.
using ScoreRow = std::array<std::string, 3>;
using ScoreTable = std::array<ScoreRow, TOTAL_SCORES_COUNT>;

// Reads a table reply: after trimming the white space around it, exactly 25 lines, each with an
// identifier, a name and a whole-number score separated by commas (a name keeps any commas between
// the first and the last). Nothing, with `error` saying why, for anything else.
std::optional<ScoreTable> parseScoreTable(std::string_view body, std::string& error);

}  // namespace baize
