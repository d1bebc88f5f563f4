// Settings: the shipped defaults leave every online feature off, the user's file and --config
// override them in that order, bad files are reported by name, and no value ever reaches the log.
#include "platform/app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "support/headless_app.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::LogLines;
using testing::TempDir;

// The temporary stream closes at the end of the statement, so the text is on disk before a test
// calls load().
void writeFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(Settings, TheShippedDefaultsLeaveServersKeysAdvertsAndStoreLinksEmpty) {
  LogLines log;
  Settings settings;
  // The three paths are the shipped file, the user's file and the given file, from weakest to
  // strongest; an empty path is skipped.
  ASSERT_TRUE(settings.load({Settings::shippedFile(), "", ""})) << log.all();
  EXPECT_EQ(settings.getString("product.name"), "Baize");
  for (const char* key :
       {"servers.promotion", "servers.registration", "servers.highScores", "highScores.secretKey",
        "ads.interstitialUnit", "ads.rewardedUnit", "ads.bannerUnit", "storeLinks.publisher", "storeLinks.game0",
        "storeLinks.game1", "storeLinks.game2", "storeLinks.game3", "storeLinks.game4"}) {
    EXPECT_TRUE(settings.has(key)) << key << " is missing from the shipped file";
    // An empty string counts as a value, so the fallback must not come back here. It would if the
    // key were absent or not a string.
    EXPECT_EQ(settings.getString(key, "fallback"), "") << key;
  }
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST(Settings, TheUsersFileOverridesTheDefaultsAndTheGivenFileOverridesBoth) {
  TempDir dir;
  writeFile(dir / "shipped.json",
            R"({"servers": {"promotion": "", "highScores": ""}, "highScores": {"secretKey": ""}, "frameCap": 60})");
  writeFile(dir / "user.json", R"({"servers": {"highScores": "https://scores.example.org"}, "frameCap": 30})");
  writeFile(dir / "given.json", R"({"highScores": {"secretKey": "s3cr3t"}, "frameCap": 144, "debug": true})");
  Settings settings;
  // frameCap goes 60, 30, 144 as the files are laid over each other, while servers.highScores
  // keeps the user's address because the given file does not mention it.
  ASSERT_TRUE(settings.load({dir / "shipped.json", dir / "user.json", dir / "given.json"}));
  EXPECT_EQ(settings.getString("servers.highScores"), "https://scores.example.org");
  EXPECT_EQ(settings.getString("servers.promotion", "x"), "");  // objects merge member by member
  EXPECT_EQ(settings.getString("highScores.secretKey"), "s3cr3t");
  EXPECT_EQ(settings.getInt("frameCap"), 144);
  EXPECT_EQ(settings.getNumber("frameCap"), 144.0);
  EXPECT_TRUE(settings.getBool("debug"));
  EXPECT_FALSE(settings.has("servers.registration"));
  // An absent key gives the fallback, unlike servers.promotion above, which is present but empty.
  EXPECT_EQ(settings.getString("servers.registration", "off"), "off");

  // Loading again starts from nothing: a user file that went away no longer counts.
  ASSERT_TRUE(settings.load({dir / "shipped.json", dir / "gone.json", ""}));
  EXPECT_EQ(settings.getString("servers.highScores"), "");
  EXPECT_EQ(settings.getInt("frameCap"), 60);
}

TEST(Settings, ABrokenOrMissingFileIsNamedAndTheOthersStillApply) {
  TempDir dir;
  writeFile(dir / "shipped.json", R"({"servers": {"promotion": "https://promo.example.org"}})");
  // Cut off after a complete address. Nothing from a broken file may be applied, not even the part
  // before the break, so the shipped address stays.
  writeFile(dir / "user.json", R"({"servers": {"promotion": "https://mine.example.org",)");
  LogLines log;
  Settings settings;
  EXPECT_TRUE(settings.load({dir / "shipped.json", dir / "user.json", ""}));  // the user's file is optional
  EXPECT_EQ(settings.getString("servers.promotion"), "https://promo.example.org");
  EXPECT_TRUE(log.contains((dir / "user.json").string())) << log.all();

  writeFile(dir / "list.json", R"(["not", "an", "object"])");
  // A file the player names must be usable: load() returns false when it is missing or holds
  // something other than an object, but the shipped values still apply.
  for (const char* given : {"missing.json", "list.json"}) {
    // A new capture for each file, so a line logged for the previous one cannot satisfy the check.
    LogLines lines;
    EXPECT_FALSE(settings.load({dir / "shipped.json", "", dir / given})) << given;
    EXPECT_TRUE(lines.contains((dir / given).string())) << lines.all();
    EXPECT_EQ(settings.getString("servers.promotion"), "https://promo.example.org");
  }
}

TEST(Settings, AFileTooDeepOrNotAPlainFileIsNamedAndNotRead) {
  TempDir dir;
  writeFile(dir / "shipped.json", R"({"frameCap": 60})");
  // Well-formed JSON, but 60000 arrays inside one another: code that calls itself for each level
  // could run out of stack, so depth has to be limited while reading.
  writeFile(dir / "deep.json", "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + "}");
  // Nothing opens this pipe for writing, so load() has to find out the file's type before opening
  // it.
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.json");
  for (const char* given : {"deep.json", "pipe.json", "folder.json"}) {
    LogLines log;
    Settings settings;
    // A pipe would block the start here if it were opened.
    EXPECT_FALSE(settings.load({dir / "shipped.json", "", dir / given})) << given;
    EXPECT_TRUE(log.contains((dir / given).string())) << log.all();
    EXPECT_EQ(settings.getInt("frameCap"), 60) << given;
  }
}

TEST(Settings, NoValueEverReachesTheLog) {
  TempDir dir;
  // Both values have the wrong type, a number and an array where strings belong, which makes
  // load() succeed but the getters complain.
  writeFile(dir / "given.json", R"({"highScores": {"secretKey": 918273645}, "ads": {"bannerUnit": ["unit-5512"]}})");
  LogLines log;
  Settings settings;
  ASSERT_TRUE(settings.load({"", "", dir / "given.json"}));
  EXPECT_EQ(settings.getString("highScores.secretKey"), "");  // of the wrong type: as if unset
  EXPECT_EQ(settings.getString("ads.bannerUnit", "none"), "none");
  EXPECT_EQ(settings.getInt("ads.bannerUnit", 3), 3);
  // The message names the key, so the player can find the mistake, but leaves out the value, which
  // may be a secret.
  EXPECT_TRUE(log.contains("highScores.secretKey")) << log.all();
  EXPECT_FALSE(log.contains("918273645")) << log.all();
  EXPECT_FALSE(log.contains("unit-5512")) << log.all();
}

TEST(Settings, TheUsersFileLivesInTheirConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed
  // below.
  const std::string savedValue = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(Settings::userFile(), std::filesystem::path("/cfg/baize/baize.json"));
  ::unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the folder is .config under the home folder. HOME must be set for this
  // check, as a path cannot be built from a null pointer.
  EXPECT_EQ(Settings::userFile(), std::filesystem::path(std::getenv("HOME")) / ".config/baize/baize.json");
  // Later tests in this process get the variable back as it was; if it was unset at the start, it
  // is already unset again.
  if (saved) ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
}

TEST(Settings, TheGameReadsTheFileGivenOnItsCommandLine) {
  TempDir dir;
  writeFile(dir / "mine.json", R"({"servers": {"registration": "https://reg.example.org"}})");
  EngineOptions options;
  // Set before the app is built, since the options are handed to its constructor.
  options.configPath = dir / "mine.json";
  testing::HeadlessApp app(options);
  EXPECT_EQ(app.engine().settings.getString("servers.registration"), "https://reg.example.org");
  EXPECT_EQ(app.engine().settings.getString("product.name"), "Baize");  // the shipped defaults under it
}

}  // namespace
}  // namespace baize
