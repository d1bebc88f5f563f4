// Libraries opened while the game runs: what a missing library or function reports, and that a
// table of functions is filled once and then shared.
#include "platform/app/loaded_library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/mixer_library.h"

namespace baize {
namespace {

// Opens libraries by name and looks up functions in them, first with LoadedLibrary itself, then
// through loadOnce, which hands out a filled table of function pointers. A failure gives false, or
// a null table from loadOnce, with the reason in the error string. The fills counter links
// fillLength to its test and tells a shared table from one filled twice.
TEST(LoadedLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
  std::string error;
  LoadedLibrary missing;
  EXPECT_FALSE(missing.open("libbaize-none.so.0", error));
  // Compares the start alone, so further detail may follow the name.
  EXPECT_EQ(error.rfind("cannot load libbaize-none.so.0", 0), 0u) << error;

  error.clear();
  LoadedLibrary c;
  ASSERT_TRUE(c.open("libc.so.6", error)) << error;
  decltype(&std::strlen) length = nullptr;
  EXPECT_TRUE(c.resolve("strlen", length, error));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("baize"), 5u);
  void (*absent)() = nullptr;
  EXPECT_FALSE(c.resolve("baize_no_such_function", absent, error));
  EXPECT_FALSE(c.resolve("baize_nor_this_one", absent, error));
  // The first missing function is the one named.
  EXPECT_EQ(error, "libc.so.6 has no baize_no_such_function");
}

struct LengthTable {
  decltype(&std::strlen) length = nullptr;
};
// Needs no members, as its library does not open and there is nothing to fill.
struct MissingTable {};

int fills = 0;

bool fillLength(const LoadedLibrary& library, LengthTable& t, std::string& error) {
  ++fills;
  return library.resolve("strlen", t.length, error);
}

TEST(LoadedLibrary, ATableIsFilledOnceAndAFailureStaysTheSame) {
  std::string error;
  const LengthTable* first = loadOnce<LengthTable>("libc.so.6", fillLength, error);
  const LengthTable* again = loadOnce<LengthTable>("libc.so.6", fillLength, error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(first, again);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(first->length("table"), 5u);

  auto never = [](const LoadedLibrary&, MissingTable&, std::string&) { return true; };
  std::string one;
  std::string two;
  // The plus turns the lambda into a plain function pointer. It would report success, so a null
  // table can come from the failed open alone.
  EXPECT_EQ(loadOnce<MissingTable>("libbaize-none.so.0", +never, one), nullptr);
  EXPECT_EQ(loadOnce<MissingTable>("libbaize-none.so.0", +never, two), nullptr);
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(one, two);
}

TEST(LoadedLibrary, TheSoundMixerLoadsWithEveryFunctionTheGameCalls) {
  std::string error;
  const MixerLibrary* mix = mixerLibrary(error);
  ASSERT_NE(mix, nullptr) << error;
  EXPECT_EQ(mix, mixerLibrary(error));
  EXPECT_NE(mix->openAudio, nullptr);
  EXPECT_NE(mix->volumeMusic, nullptr);
}

}  // namespace
}  // namespace baize
