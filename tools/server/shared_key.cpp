/*
 * Loads the shared key as raw bytes and compares a sent key with it byte by byte.
 */
#include "shared_key.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace baize::server {

std::string readKeyFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the key file " + path);
  std::ostringstream text;
  text << file.rdbuf();
  std::string key = text.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  // A file of line breaks alone ends here too, since they are stripped first.
  if (key.empty()) throw std::runtime_error("the key file " + path + " holds no key");
  return key;
}

bool keyMatches(std::string_view given, std::string_view key) {
  // Unequal lengths start it at 1, and OR never clears a bit, so the zero padding below cannot
  // make a short key match.
  unsigned difference = given.size() != key.size() ? 1u : 0u;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char other = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned char>(key[i] ^ other);
  }
  return difference == 0;
}

}  // namespace baize::server
