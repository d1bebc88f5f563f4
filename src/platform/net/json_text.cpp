#include "platform/net/json_text.h"

#include <nlohmann/json.hpp>

namespace baize {

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error, JsonComments comments) {
  // The parser itself is iterative; the callback drops every value below the limit, so a too-deep
  // text never becomes a deep value.
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kJsonMaxDepth) {
      tooDeep = true;
    }
    return !tooDeep;
  };
  nlohmann::json value = nlohmann::json::parse(text, limit, false, comments == JsonComments::Allowed);
  if (tooDeep) {
    error = "JSON nests deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    return std::nullopt;
  }
  if (value.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  error.clear();
  return value;
}

}  // namespace baize
