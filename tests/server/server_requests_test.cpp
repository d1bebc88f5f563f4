// The registration form and the promotion lists on the running server.
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace baize::server::test {
namespace {

constexpr const char* kRegisterPath = "/morvex/service/dorv/tarnwick";

using RegistrationTest = ServerTest;

TEST_P(RegistrationTest, StoresTheFormWithItsTime) {
  start();
  // The two clock readings enclose both posts. The lambda below cuts them to whole seconds, so a
  // row stamped 10 still passes when the first reading was 10.9.
  const auto before = std::chrono::system_clock::now();
  const auto res = post(kRegisterPath, {{"app_id", "1008"}, {"device_token", "Baize"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "Registered\n");
  // A multipart form is the same form.
  const auto multipart = server_->client().Post(
      kRegisterPath, httplib::MultipartFormDataItems{{"app_id", "7", "", ""}, {"device_token", "Other\nGame", "", ""}});
  ASSERT_TRUE(multipart);
  EXPECT_EQ(multipart->status, 200);
  const auto after = std::chrono::system_clock::now();
  const auto rows = db_->registrations();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].appId, 1008);
  EXPECT_EQ(rows[0].deviceToken, "Baize");
  // The newline inside the posted token is dropped; it neither becomes a space nor gets the form
  // refused.
  EXPECT_EQ(rows[1].deviceToken, "OtherGame");
  const auto seconds = [](auto t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  EXPECT_GE(rows[0].receivedAt, seconds(before));
  EXPECT_LE(rows[0].receivedAt, seconds(after));
}

TEST_P(RegistrationTest, RefusesBadForms) {
  start();
  // Each form has one fault: no app_id, an app_id with a letter in it, no token, and a token made
  // only of control characters.
  const std::vector<httplib::Params> forms = {
      {{"device_token", "Baize"}},
      {{"app_id", "10x8"}, {"device_token", "Baize"}},
      {{"app_id", "1008"}},
      {{"app_id", "1008"}, {"device_token", "\x01\x02"}},
  };
  for (const auto& form : forms) {
    const auto res = post(kRegisterPath, form);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << res->body;
  }
  // Looked at once after the loop, so a row left behind by a single refused form is enough to fail
  // the test.
  EXPECT_TRUE(db_->registrations().empty());
}

INSTANTIATE_TEST_SUITE_P(Databases, RegistrationTest, ::testing::Values("sqlite", "postgresql"), nameOf);

// The promotion lists need no database of their own: SQLite serves.
class PromotionTest : public ServerTest {
 protected:
  // The base SetUp is not called: TEST_F supplies no test parameter, so the database kind is named
  // here instead.
  void SetUp() override {
    std::string whyNot;
    db_ = makeDatabase("sqlite", whyNot);
  }
};

TEST_F(PromotionTest, AnswersEachListOnBothPaths) {
  // In nlohmann's brace lists a group of pairs that each begin with a string becomes an object and
  // other groups become arrays, so list 0 is an array of two objects.
  const nlohmann::json lists = {
      {"0",
       {{{"app_id", "1"},
         {"application_name", "Darts"},
         {"application_link", "https://example.org/darts"},
         {"banner", ""},
         {"icon_link", "https://example.org/darts.png"},
         {"desc", "Throw"},
         {"status", "1"}},
        {{"application_name", "Bowls"}}}},
      {"7", nlohmann::json::array()},
  };
  // The file has to be written before start(), whose arguments hand its path to the server.
  writeFile(dir_ / "promotions.json", lists.dump());
  start({"--promotions", (dir_ / "promotions.json").string()});
  for (const std::string path :
       {"/morvex/service/app_link/tarnwick_splash/", "/bristane/service/app_link/quellmark_splash/"}) {
    const auto zero = server_->client().Get(path + "0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->status, 200);
    const auto data = nlohmann::json::parse(zero->body).at("data");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0], lists["0"][0]);
    EXPECT_EQ(data[1].at("application_name"), "Bowls");
    EXPECT_EQ(data[1].at("icon_link"), "") << "absent members are sent empty";
    // List 7 is in the file without entries and list 5 is not in it at all; both must give the
    // same bytes.
    for (const std::string empty : {"7", "5"}) {
      EXPECT_EQ(server_->client().Get(path + empty)->body, R"({"data":[]})");
    }
    EXPECT_EQ(server_->client().Get(path + "abc")->status, 400);
  }
}

}  // namespace
}  // namespace baize::server::test
