// Fuzz target: any reply a promotion server could send, read as a promotion list. Broken text is a
// reported failure, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/promotion_list.h"
#include "services/server_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto list = baize::parseAppData1(text, error);
  if (!list) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const baize::AppData& app : list->data) {
    const std::string shown = baize::serverTextForLabel(app.application_name, baize::PROMOTION_NAME_CHARS);
    if (shown.find('<') != std::string::npos) std::abort();
  }
  return 0;
}
