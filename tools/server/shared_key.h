// The key the game sends with every score: read from the operator's key file, compared in constant time.
#pragma once

#include <string>
#include <string_view>

namespace baize::server {

// The key in `path` without its trailing line break. Throws std::runtime_error with a message for the
// operator when the file cannot be read or holds no key.
std::string readKeyFile(const std::string& path);

// Whether `given` equals `key`, in a time that depends only on the length of `key`.
bool keyMatches(std::string_view given, std::string_view key);

}  // namespace baize::server
