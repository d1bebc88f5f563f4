/*
 * Turns the server's JSON reply into an AppData1 and gives back either the whole list or nothing,
 * so a caller never holds a half-read one.
 */
#include "services/promotion_list.h"

#include "platform/net/json_record.h"

namespace baize {

std::optional<AppData1> parseAppData1(std::string_view text, std::string& error) {
  auto reply = JsonRecord::parse(text, error);
  if (!reply) return std::nullopt;
  if (!reply->has("data")) {
    error = "the list has no \"data\"";
    return std::nullopt;
  }
  AppData1 list;
  // The chain of && stops at the first field that cannot be read, and that fails the whole list,
  // not just the entry.
  const bool read = reply->readList<AppData>("data", list.data, [](JsonRecord& entry, AppData& app) {
    return entry.read("app_id", app.app_id) && entry.read("application_name", app.application_name) &&
           entry.read("application_link", app.application_link) && entry.read("banner", app.banner) &&
           entry.read("icon_link", app.icon_link) && entry.read("desc", app.desc) && entry.read("status", app.status);
  });
  if (!read) {
    error = reply->error();
    return std::nullopt;
  }
  return list;
}

}  // namespace baize
