// Where the services' servers are: their base addresses from the settings.
#pragma once

#include <string>
#include <string_view>

namespace baize {

class Settings;

// The services' base address from the settings (`key`, such as "servers.highScores"), without a
// trailing "/"; empty when unset or not an http or https address.
std::string serverAddress(const Settings& settings, std::string_view key);

}  // namespace baize
