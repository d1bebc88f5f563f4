/*
 * Routes every line through one process-wide sink, falling back to stderr while that sink is
 * empty.
 */
#include "platform/app/log.h"

#include <cstdio>
#include <string>

namespace baize::log {
namespace {

void writeDefault(Level level, std::string_view text) {
  const char* tag = level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
  // A string_view need not end in a null, so the precision bounds what is read.
  std::fprintf(stderr, "baize: [%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Sink& currentSink() {
  // Built on first use, so logging also works from another file's static initialisers.
  static Sink sink;
  return sink;
}

void write(Level level, std::string_view text) {
  if (const Sink& sink = currentSink()) {
    sink(level, text);
  } else {
    writeDefault(level, text);
  }
}

}  // namespace

Sink setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

}  // namespace baize::log
