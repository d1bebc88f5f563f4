// The promotion lists of the publisher's other games, as the promotion server sends them: a JSON
// object whose "data" holds one object of texts per game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

// One game of the list. Only the name, the store link and the icon are used.
struct AppData {
  std::string app_id;
  std::string application_name;
  std::string application_link;
  std::string banner;
  std::string icon_link;
  std::string desc;
  std::string status;
};

// The whole reply.
struct AppData1 {
  std::vector<AppData> data;
};

// The longest game name shown, in characters.
inline constexpr std::size_t PROMOTION_NAME_CHARS = 40;

// Reads a list reply; nothing, with `error` saying why, when it is not JSON, has no "data" list, or
// a field is not a text.
std::optional<AppData1> parseAppData1(std::string_view text, std::string& error);

}  // namespace baize
