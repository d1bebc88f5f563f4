// Plain-line logging to stderr, with a replaceable sink so tests can read what was logged.
#pragma once

#include <functional>
#include <string_view>

namespace baize::log {

enum class Level { Info, Warning, Error };

// Receives every logged line; the default writes "baize: [level] text" to stderr.
using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; an empty sink restores the default. Returns the previous sink.
Sink setSink(Sink sink);

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

}  // namespace baize::log
