// Starting the server: what it needs, and the clear refusal when something is missing or broken.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server_harness.h"

namespace baize::server::test {
namespace {

TEST(ServerStart, RefusesToStartWithoutWhatItNeeds) {
  TempDir dir;
  // The line break ends the key file as an editor would leave it; the next file has the line break
  // and nothing else, which counts as no key.
  writeFile(dir / "key", "k3y\n");
  writeFile(dir / "empty-key", "\n");
  // 4096 bytes of one letter lack the header of an SQLite file, so the file opens but cannot be
  // used as a database.
  writeFile(dir / "garbage.db", std::string(4096, 'g'));
  writeFile(dir / "broken.json", "{\"0\": [");
  // This is valid JSON with a misspelled member, so it gets past the parser and has to be caught
  // by the check of member names.
  writeFile(dir / "typo.json", R"({"0": [{"aplication_name": "x"}]})");
  const std::string key = (dir / "key").string();
  const std::string db = "sqlite:" + (dir / "scores.db").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Apart from the thing under test the arguments are good, and the message is compared as well as
  // the status, so a refusal for another reason does not pass. A host that is a directory makes
  // libpq look for a Unix socket there, and none exists. For "34,x" only the bad part is quoted;
  // "40-34" is a range that runs backwards.
  const std::vector<Case> cases = {
      {{"--db", db}, "no shared key: give --key-file"},
      {{"--db", db, "--key-file", (dir / "none").string()}, "cannot read the key file"},
      {{"--db", db, "--key-file", (dir / "empty-key").string()}, "holds no key"},
      {{"--key-file", key, "--db", "sqlite:" + (dir / "no/such/folder/x.db").string()}, "cannot open the database"},
      {{"--key-file", key, "--db", "sqlite:" + (dir / "garbage.db").string()}, "file is not a database"},
      {{"--key-file", key, "--db", "postgresql:///baize?host=" + (dir / "no-server").string()},
       "cannot open the database"},
      {{"--key-file", key, "--db", "mysql://somewhere"}, "sqlite:PATH or postgresql://"},
      {{"--key-file", key, "--db", db, "--promotions", (dir / "broken.json").string()}, "not valid JSON"},
      {{"--key-file", key, "--db", db, "--promotions", (dir / "typo.json").string()},
       "unknown member \"aplication_name\""},
      {{"--key-file", key, "--db", db, "--games", "34,x"}, "--games: \"x\""},
      {{"--key-file", key, "--db", db, "--games", "x-5"}, "--games: \"x-5\""},
      {{"--key-file", key, "--db", db, "--games", "40-34"}, "--games: \"40-34\""},
  };
  for (const Case& c : cases) {
    const Exit exit = runToExit(c.args);
    EXPECT_EQ(exit.status, 1) << c.says << ": " << exit.errors;
    EXPECT_NE(exit.errors.find(c.says), std::string::npos) << exit.errors;
  }
}

TEST(ServerStart, RefusesADatabaseItCannotWrite) {
  std::string whyNot;
  const auto db = makeDatabase("sqlite", whyNot);
  // Writes stay blocked for the whole run of the server, so it must notice this while starting and
  // not at the first submit.
  db->blockWrites();
  TempDir dir;
  writeFile(dir / "key", "k3y");
  const Exit exit = runToExit({"--key-file", (dir / "key").string(), "--db", db->location()});
  db->allowWrites();
  EXPECT_EQ(exit.status, 1);
  EXPECT_NE(exit.errors.find("cannot use the database"), std::string::npos) << exit.errors;
  EXPECT_NE(exit.errors.find("locked"), std::string::npos) << exit.errors;
}

TEST(ServerStart, SaysWhenItsPortIsTaken) {
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t length = sizeof address;
  // The address was bound with port 0, which lets the system choose a free port; getsockname reads
  // back which one it was.
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
  TempDir dir;
  writeFile(dir / "key", "k3y");
  const Exit exit = runToExit({"--key-file", (dir / "key").string(), "--db", "sqlite:" + (dir / "s.db").string(),
                               "--port", std::to_string(ntohs(address.sin_port))});
  // The socket is closed only after the server has exited, as the port has to stay taken during
  // its attempt.
  close(taken);
  EXPECT_EQ(exit.status, 1);
  EXPECT_NE(exit.errors.find("cannot listen on 127.0.0.1:"), std::string::npos) << exit.errors;
}

TEST(ServerStart, HelpNamesEveryFlag) {
  TempDir dir;
  const std::string out = (dir / "help").string();
  // std::system returns only a status, so the shell sends the help text to a file that is read
  // back below.
  const std::string command = std::string(BAIZE_SERVER_BIN) + " --help > " + out;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string help = readFile(out);
  for (const char* flag : {"--listen", "--port", "--db", "--key-file", "--threads", "--promotions", "--games",
                           "--submit-limit", "--behind-proxy"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace baize::server::test
