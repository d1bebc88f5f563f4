// libcurl, loaded the first time the game makes a request: a game that never goes online neither
// maps the library and its TLS stack (several megabytes) nor links them at start-up.
#pragma once

#include <curl/curl.h>

#include <string>

namespace baize {

struct CurlLibrary {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
};

// The library, loaded and set up on the first call; null when it cannot be, with the reason in
// `error` (the same on every later call).
const CurlLibrary* curlLibrary(std::string& error);

}  // namespace baize
