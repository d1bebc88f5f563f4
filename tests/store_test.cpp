// The save file: values survive a restart, a process killed mid-write loses nothing committed, two
// processes share one file, and a file that is not a save is moved aside, never deleted.
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/service_fixtures.h"
#include "support/store_check.h"

namespace baize {
namespace {

using testing::integrityOf;
using testing::LogLines;
using testing::TempDir;

// Reads in binary mode so that the bytes can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first store goes out of scope without close() being called, so its values must be in the
// file by the time its destructor is done.
TEST(Store, KeepsSettingsPlayersAndStatisticsAcrossARestart) {
  TempDir dir;
  const auto file = dir / "baize.db";
  {
    Store store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.setInt("startupCounter", 3));
    EXPECT_TRUE(store.setFloat("musicVolVal", 0.3f));
    // Quotes, an apostrophe and a letter outside ASCII would break a value pasted into a statement
    // or stored in a narrower encoding.
    EXPECT_TRUE(store.setString("playerNames0", "Zoë \"Cue\" O'Neil"));
    EXPECT_TRUE(store.setInt("totalBallsPocketed", -7));
    EXPECT_TRUE(store.setInt("totalBallsPocketed", 41));
    EXPECT_TRUE(store.setInt("musicVol", 1));
    EXPECT_TRUE(store.deleteKey("musicVol"));
    // Deleting a key that was never written counts as success.
    EXPECT_TRUE(store.deleteKey("neverWritten"));
  }
  Store store;
  ASSERT_TRUE(store.open(file));
  EXPECT_EQ(store.path(), file);
  EXPECT_EQ(store.getInt("startupCounter"), 3);
  // Exact equality is meant: the float must come back with the same bits, and the different
  // default would show if the key were missing.
  EXPECT_EQ(store.getFloat("musicVolVal", 0.75f), 0.3f);
  EXPECT_EQ(store.getString("playerNames0"), "Zoë \"Cue\" O'Neil");
  EXPECT_EQ(store.getInt("totalBallsPocketed"), 41);
  EXPECT_FALSE(store.has("musicVol"));
  EXPECT_TRUE(store.has("startupCounter"));

  // Absent keys and keys of another type give the caller's default.
  EXPECT_EQ(store.getInt("autoAimEnabled", 1), 1);
  EXPECT_EQ(store.getFloat("sensitivityValue", 0.35f), 0.35f);
  EXPECT_EQ(store.getString("playerNames1", "CPU"), "CPU");
  EXPECT_EQ(store.getInt("playerNames0", 5), 5);
  EXPECT_EQ(store.getInt("musicVolVal", 5), 5);
  EXPECT_EQ(store.getString("startupCounter", "x"), "x");
  EXPECT_EQ(store.getFloat("startupCounter"), 3.0f);  // an integer reads as a float

  EXPECT_TRUE(store.deleteAll());
  EXPECT_FALSE(store.has("startupCounter"));
  EXPECT_EQ(store.getInt("startupCounter", 0), 0);
  // Clearing the values leaves the store open and writable.
  EXPECT_TRUE(store.setInt("totalTimePlayed", 0));
  EXPECT_TRUE(store.flush());
  store.close();
  EXPECT_EQ(integrityOf(file), "ok");
}

TEST(Store, AProcessKilledInTheMiddleOfABurstLosesNothingItCommitted) {
  TempDir dir;
  const auto file = dir / "baize.db";
  int pipeEnds[2];
  // The child sends the number of each finished round through this pipe, which lets the parent
  // know what must be on disk after the kill.
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    Store store;
    if (!store.open(file)) ::_exit(2);
    // The child never leaves this loop by itself except through _exit on an error. Returning would
    // run the rest of the test program a second time in the child.
    for (int i = 1;; ++i) {
      if (!store.setInt("counter", i) || !store.setString("entry" + std::to_string(i), std::to_string(i * 7))) {
        ::_exit(3);
      }
      // Reported only once both writes have returned, that is once they are committed.
      if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(pipeEnds[1]);
  // The first loop waits for 150 rounds so that the kill lands within the burst. The second one,
  // after the kill, empties what is still in the pipe, so the last number reported is the one
  // compared. It ends because the parent has closed its own writing end, and the child's goes with
  // the child.
  int reported = 0;
  int value = 0;
  while (reported < 150 && ::read(pipeEnds[0], &value, sizeof value) == sizeof value) reported = value;
  ::kill(child, SIGKILL);
  while (::read(pipeEnds[0], &value, sizeof value) == sizeof value) reported = value;
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that left with code 2, 3 or 4 failed to open, store or report, and the test would then
  // not have covered a kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
  ASSERT_GE(reported, 150);

  LogLines log;
  Store store;
  ASSERT_TRUE(store.open(file)) << log.all();
  EXPECT_TRUE(store.movedAside().empty());
  // The write in flight may or may not have landed; nothing before it is lost.
  const int counter = store.getInt("counter");
  // The counter is written before the report. If the child dies between the two after reporting
  // 162, the file holds 163. Entry 163 may be missing, so the loop below stops at the reported
  // number.
  EXPECT_TRUE(counter == reported || counter == reported + 1) << counter << " after " << reported;
  for (int i = 1; i <= reported; ++i) {
    ASSERT_EQ(store.getString("entry" + std::to_string(i)), std::to_string(i * 7)) << "entry " << i;
  }
  store.close();
  EXPECT_EQ(integrityOf(file), "ok");
}

TEST(Store, TwoGamesWritingOneFileAtOnceKeepEveryWrite) {
  TempDir dir;
  const auto file = dir / "baize.db";
  constexpr int kWrites = 300;
  // Opens its own store on each call, so parent and child each make their connection after the
  // fork. An SQLite connection must not be carried across one.
  auto writeBurst = [&](const std::string& who) {
    Store store;
    if (!store.open(file)) return false;
    for (int i = 0; i < kWrites; ++i) {
      if (!store.setInt(who + std::to_string(i), i)) return false;
    }
    return true;
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(writeBurst("second") ? 0 : 1);
  const bool firstWrote = writeBurst("first");
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(firstWrote);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  Store store;
  ASSERT_TRUE(store.open(file));
  for (int i = 0; i < kWrites; ++i) {
    // The default of -1 tells a lost first write from a stored 0. The two writers use different
    // prefixes, so neither can overwrite the other's values.
    ASSERT_EQ(store.getInt("first" + std::to_string(i), -1), i);
    ASSERT_EQ(store.getInt("second" + std::to_string(i), -1), i);
  }
  store.close();
  EXPECT_EQ(integrityOf(file), "ok");
}

// The label becomes the end of the test's name, so it may hold only letters, digits and
// underscores. The maker is a plain function pointer, so its lambdas cannot capture anything.
struct Unusable {
  const char* what;
  void (*make)(const std::filesystem::path& file);
};

class StoreFileThatIsNotASave : public ::testing::TestWithParam<Unusable> {};

TEST_P(StoreFileThatIsNotASave, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const auto file = dir / "baize.db";
  GetParam().make(file);
  // Taken before the store opens the file, as the moved copy must match it byte for byte.
  const std::string before = contentsOf(file);

  LogLines log;
  Store store;
  ASSERT_TRUE(store.open(file));
  ASSERT_FALSE(store.movedAside().empty()) << log.all();
  EXPECT_EQ(store.movedAside().parent_path(), dir.path());
  EXPECT_NE(store.movedAside().filename().string().find("baize.db.unreadable-"), std::string::npos);
  // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
  EXPECT_TRUE(contentsOf(store.movedAside()) == before) << "the moved file was changed";
  EXPECT_TRUE(log.contains(store.movedAside().string())) << log.all();

  EXPECT_FALSE(store.has("startupCounter"));
  EXPECT_TRUE(store.setInt("startupCounter", 1));
  store.close();
  Store again;
  ASSERT_TRUE(again.open(file));
  // The fresh file must be recognised as a save on the next start, or each start would move the
  // last one aside.
  EXPECT_TRUE(again.movedAside().empty());
  EXPECT_EQ(again.getInt("startupCounter"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFileThatIsNotASave,
    ::testing::Values(Unusable{"text",
                               [](const std::filesystem::path& f) {
                                 std::ofstream(f) << "startupCounter=3\nthis is not a database, just some text\n";
                               }},
                      Unusable{"damagedHeader",
                               [](const std::filesystem::path& f) {
                                 {
                                   // The store is closed by the end of this block, so it cannot
                                   // write over the damage made below.
                                   Store store;
                                   store.open(f);
                                   for (int i = 0; i < 200; ++i)
                                     store.setString(std::string("k").append(std::to_string(i)), std::string(100, 'x'));
                                 }
                                 std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                                 io.seekp(0);
                                 // These 32 bytes replace the 16-byte signature an SQLite file
                                 // starts with and the header fields after it, so SQLite no longer
                                 // takes the file for a database.
                                 io << "garbage garbage garbage garbage!";
                               }},
                      Unusable{"otherProgramsDatabase",
                               [](const std::filesystem::path& f) {
                                 sqlite3* db = nullptr;
                                 sqlite3_open(f.c_str(), &db);
                                 // This is a sound database that SQLite opens without complaint,
                                 // so the store has to look further than that to see that it is
                                 // not its own.
                                 sqlite3_exec(db, "CREATE TABLE invoices (id INTEGER); INSERT INTO invoices VALUES (1)",
                                              nullptr, nullptr, nullptr);
                                 sqlite3_close(db);
                               }}),
    [](const auto& info) { return std::string(info.param.what); });

// Adding 1000 keeps the keys at four digits, k1000 to k1299, so their text order is also their
// number order.
std::string keyOf(int i) { return std::string("k").append(std::to_string(1000 + i)); }

// A store of 300 values, closed, so everything is in the main file.
void writeThreeHundred(const std::filesystem::path& file) {
  Store store;
  store.open(file);
  // The letter depends on the index, so a value that comes back under the wrong key shows: 0 gives
  // a's, 27 gives b's.
  for (int i = 0; i < 300; ++i) store.setString(keyOf(i), std::string(100, 'a' + i % 26));
}

// Opening for both reading and writing keeps the rest of the file; writing alone would cut it to
// nothing. The file must exist already.
void overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(at);
  io << bytes;
}

// Unlike the files above, these still hold readable rows, so the fresh store must start with them.
// The damaged original is moved aside here as well.
TEST(Store, ADamagedStoreIsSalvagedRowByRowIntoAFreshOne) {
  struct Case {
    const char* what;
    void (*damage)(const std::filesystem::path& file);
    int atLeast;
  };
  const Case cases[] = {
      // The file's mark in its header no longer says it is a save; every row is still there.
      {"header", [](const std::filesystem::path& f) { overwrite(f, 68, std::string(4, '\0')); }, 300},
      // A page in the middle of the values is overwritten: the rows on both sides of it are kept.
      {"page",
       [](const std::filesystem::path& f) {
         // Whole-number division lands the write on a page boundary: a file of 25 pages is hit at
         // 12 * 4096 = 49152.
         const auto pages = static_cast<std::streamoff>(std::filesystem::file_size(f) / 4096);
         overwrite(f, (pages / 2) * 4096, std::string(4096, '\xff'));
       },
       250},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto file = dir / "baize.db";
    writeThreeHundred(file);
    c.damage(file);
    LogLines log;
    Store store;
    ASSERT_TRUE(store.open(file)) << c.what << log.all();
    EXPECT_FALSE(store.movedAside().empty()) << c.what;
    int kept = 0;
    for (int i = 0; i < 300; ++i) {
      // The default cannot be mistaken for a stored value, which is 100 equal letters. A row may
      // be missing, but one that is there must be whole.
      const std::string value = store.getString(keyOf(i), "gone");
      if (value == "gone") continue;
      ++kept;
      EXPECT_EQ(value, std::string(100, 'a' + i % 26)) << c.what << " " << i;
    }
    EXPECT_GE(kept, c.atLeast) << c.what << log.all();
    // The number in the log must be the number of values that can really be read back.
    EXPECT_TRUE(log.contains("copied " + std::to_string(kept))) << log.all();
    store.close();
    EXPECT_EQ(integrityOf(file), "ok") << c.what;
  }
}

TEST(Store, CountersAddInTheFileAndStopAtTheEndsOfTheRange) {
  TempDir dir;
  const auto file = dir / "baize.db";
  Store first;
  Store second;
  ASSERT_TRUE(first.open(file));
  ASSERT_TRUE(second.open(file));
  // Two open stores take turns on one key and get 1, 2 and 7. Each must add to what the file holds
  // now; a remembered value would make the last result 6.
  EXPECT_EQ(first.addInt("totalGamesPlayedVsCPU", 1), 1);
  EXPECT_EQ(second.addInt("totalGamesPlayedVsCPU", 1), 2);
  EXPECT_EQ(first.addInt("totalGamesPlayedVsCPU", 5), 7);
  first.setInt("high", INT_MAX - 1);
  // INT_MAX - 1 + 5 would overflow an int, so the result stays at the end of the range.
  EXPECT_EQ(second.addInt("high", 5), INT_MAX);
  first.setInt("low", INT_MIN + 1);
  EXPECT_EQ(second.addInt("low", -5), INT_MIN);
  // A value of another type counts as none.
  first.setString("text", "12");
  // The text "12" is not read as a number: 0 + 3 gives 3, which replaces the text.
  EXPECT_EQ(second.addInt("text", 3), 3);
  EXPECT_EQ(first.getInt("text"), 3);
}

TEST(Store, AFileThatCanOnlyBeReadShowsItsValuesAndSaysOnceThatNothingIsSaved) {
  TempDir dir;
  const auto file = dir / "baize.db";
  {
    Store store;
    ASSERT_TRUE(store.open(file));
    store.setInt("totalBallsPocketed", 412);
  }
  // Neither the file nor its folder can be written (by the test's user, or by "nobody" when the
  // test runs as root, who may write anything).
  ::chmod(file.c_str(), 0444);
  ::chmod(dir.path().c_str(), 0555);
  // The block runs in a child process, so giving up root there leaves the test program's own
  // rights alone. Two writes are refused but the log must hold one line. The folder gets its write
  // permission back afterwards, since nothing can be removed from a folder that cannot be written.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(2);
        LogLines log;
        Store store;
        const bool opened = store.open(file);
        const bool ok = opened && store.readOnly() && store.getInt("totalBallsPocketed") == 412 &&
                        !store.setInt("totalBallsPocketed", 413) && !store.addInt("totalBallsPocketed", 1) &&
                        store.getInt("totalBallsPocketed") == 412 && log.lines.size() == 1 &&
                        log.contains("can only be read") && !log.contains("not an error");
        if (!ok) std::fprintf(stderr, "%s", log.all().c_str());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(dir.path().c_str(), 0755);
}

TEST(Store, AnEmptyFileBecomesAStoreInPlace) {
  TempDir dir;
  const auto file = dir / "baize.db";
  // Leaves a file of zero bytes, which holds nothing worth keeping and so is not moved aside.
  std::ofstream(file).close();
  Store store;
  ASSERT_TRUE(store.open(file));
  EXPECT_TRUE(store.movedAside().empty());
  EXPECT_TRUE(store.setString("FirstTime", "1"));
}

TEST(Store, AFolderItCannotWriteKeepsThisRunInMemoryAndSaysSo) {
  TempDir dir;
  // An ordinary file stands where the folder should be, so opening fails even for root, whom
  // permissions would not stop.
  std::ofstream(dir / "notAFolder") << "x";
  LogLines log;
  Store store;
  // False means that nothing will be kept, not that the store is unusable: it is open, takes
  // values and has an empty path.
  EXPECT_FALSE(store.open(dir / "notAFolder" / "baize.db"));
  EXPECT_TRUE(log.contains("in memory")) << log.all();
  EXPECT_TRUE(store.isOpen());
  EXPECT_TRUE(store.path().empty());
  EXPECT_TRUE(store.setInt("startupCounter", 1));
  EXPECT_EQ(store.getInt("startupCounter"), 1);
}

TEST(Store, TheDefaultFileIsInTheUsersDataFolder) {
  const char* savedData = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the pointer from getenv may no longer be good after setenv changes the
  // variable.
  const std::string saved = savedData ? savedData : "";
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(Store::defaultPath(), std::filesystem::path("/data/home/baize/baize.db"));
  ::unsetenv("XDG_DATA_HOME");
  // Without XDG_DATA_HOME the path is built from HOME, which must be set when this test runs.
  EXPECT_EQ(Store::defaultPath(), std::filesystem::path(std::getenv("HOME")) / ".local/share/baize/baize.db");
  if (savedData) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace baize
