/*
 * Loads libcurl at run time and fills a table of its functions. curlLibrary hands fill to
 * loadOnce; fill looks up each entry by its exported name and then runs curl's global set-up, so
 * the easy and multi calls are ready for use once a caller holds a non-null table.
 */
#include "platform/net/curl_library.h"

#include "platform/app/loaded_library.h"

namespace baize {

namespace {

bool fill(const LoadedLibrary& library, CurlLibrary& c, std::string& error) {
  bool ok = library.resolve("curl_global_init", c.globalInit, error);
  // The lookup stands left of `&& ok`, so one missing symbol does not keep the later ones from
  // being tried.
  ok = library.resolve("curl_easy_init", c.easyInit, error) && ok;
  ok = library.resolve("curl_easy_cleanup", c.easyCleanup, error) && ok;
  ok = library.resolve("curl_easy_setopt", c.easySetopt, error) && ok;
  ok = library.resolve("curl_easy_getinfo", c.easyGetinfo, error) && ok;
  ok = library.resolve("curl_easy_strerror", c.easyStrerror, error) && ok;
  ok = library.resolve("curl_multi_init", c.multiInit, error) && ok;
  ok = library.resolve("curl_multi_cleanup", c.multiCleanup, error) && ok;
  ok = library.resolve("curl_multi_add_handle", c.multiAddHandle, error) && ok;
  ok = library.resolve("curl_multi_remove_handle", c.multiRemoveHandle, error) && ok;
  ok = library.resolve("curl_multi_perform", c.multiPerform, error) && ok;
  ok = library.resolve("curl_multi_info_read", c.multiInfoRead, error) && ok;
  // The test of ok comes first because globalInit may be unset after a failed lookup.
  if (ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = "libcurl did not start";
    return false;
  }
  return ok;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string& error) { return loadOnce<CurlLibrary>("libcurl.so.4", fill, error); }

}  // namespace baize
