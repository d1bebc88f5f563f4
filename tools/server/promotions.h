// The promotion lists the operator fills: a JSON file of list ids, each with its entries, loaded at
// start and answered as the game reads them, {"data": [...]}.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace baize::server {

class Promotions {
 public:
  Promotions() = default;

  // Reads `path`: an object whose members are list ids in decimal, each an array of entries with the
  // string members app_id, application_name, application_link, banner, icon_link, desc and status
  // (absent ones are sent empty). Throws std::runtime_error naming the fault.
  static Promotions load(const std::string& path);

  // The reply body for list `id`; an unlisted id has an empty list.
  const std::string& reply(std::int64_t id) const;

 private:
  std::unordered_map<std::int64_t, std::string> replies_;
};

}  // namespace baize::server
