/*
 * Reads a base address from the settings and checks its scheme before handing it out; an unset
 * value passes quietly as empty, while one with another scheme is logged first.
 */
#include "services/server_address.h"

#include "platform/app/log.h"
#include "platform/app/settings.h"

namespace baize {
namespace {

// substr clamps its count, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string serverAddress(const Settings& settings, std::string_view key) {
  std::string address = settings.getString(key);
  if (address.empty()) return address;
  if (!startsWith(address, "http://") && !startsWith(address, "https://")) {
    log::warning("services: the setting " + std::string(key) + " is not an http or https address; left unused");
    return {};
  }
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace baize
