// Reading promotion lists and other server replies field by field: what is missing stays empty,
// what is wrong is a failure that names the field, and no text can crash the reader.
#include <gtest/gtest.h>

#include "platform/net/json_record.h"

namespace baize {
namespace {

// Feeds JSON texts to JsonRecord and checks what comes back, through two helpers and by direct
// reads. readList parses the text, walks the "data" list and has readEntry copy five string fields
// of an object into an Entry; the reason for a failure comes out through the error string. The
// record carries its first failure with it, so a read that follows a failed one fails too. The
// tests go from a good list through refused texts and wrong types to the ranges of numbers.
struct Entry {
  std::string app_id;
  std::string application_name;
  std::string application_link;
  std::string icon_link;
  std::string status;
};

// The chain stops at the first field that fails, so the error is about that field. An absent field
// counts as read and leaves its string empty, which is why an entry holding just a name still
// gives true.
bool readEntry(JsonRecord& r, Entry& e) {
  return r.read("app_id", e.app_id) && r.read("application_name", e.application_name) &&
         r.read("application_link", e.application_link) && r.read("icon_link", e.icon_link) &&
         r.read("status", e.status);
}

// Parses a promotion list; false with `error` set when the text or a field is wrong.
bool readList(std::string_view text, std::vector<Entry>& entries, std::string& error) {
  // Without a record there is nowhere else to keep the message, so parse writes it straight to the
  // caller's string; messages of later reads are kept in the record.
  auto record = JsonRecord::parse(text, error);
  if (!record) return false;
  const bool read = record->readList<Entry>("data", entries, readEntry);
  // Copied after a success too, when it is empty, so the caller's string does not keep an older
  // message.
  error = record->error();
  return read;
}

TEST(JsonRecord, APromotionListFillsEntriesAndMissingFieldsStayEmpty) {
  // The first entry also holds fields that readEntry does not ask for, one of them null and one a
  // number; they must not disturb the read. The second has a name alone.
  const char* text = R"({
    "data": [
      {"app_id": "7", "application_name": "Snooker Nights", "application_link": "https://example.org/a",
       "icon_link": "https://example.org/a.png", "banner": "ignored", "desc": null, "rating": 4.5},
      {"application_name": "Dart Club"}
    ],
    "version": 3
  })";
  std::vector<Entry> entries;
  std::string error;
  ASSERT_TRUE(readList(text, entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].application_name, "Snooker Nights");
  EXPECT_EQ(entries[0].icon_link, "https://example.org/a.png");
  EXPECT_EQ(entries[1].application_name, "Dart Club");
  EXPECT_EQ(entries[1].application_link, "");
  EXPECT_EQ(entries[1].status, "");
  EXPECT_TRUE(error.empty());

  // An object without "data" is a success with no entries, not an error.
  std::vector<Entry> none;
  ASSERT_TRUE(readList(R"({"other": []})", none, error));
  EXPECT_TRUE(none.empty());
}

TEST(JsonRecord, BrokenOrHostileTextIsAFailureNeverACrash) {
  struct Case {
    std::string text;
    std::string errorHolds;
  };
  // The first five rows are not JSON: empty, cut off, a web page, text after the end, and the
  // bytes FF FE, which are not UTF-8. The next two are good JSON with something other than an
  // object at the top. The last two are well formed and fail by depth alone.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"data\": [", "not valid JSON"},
      {"<html>502 Bad Gateway</html>", "not valid JSON"},
      {"{\"data\": []} trailing", "not valid JSON"},
      {"{\"name\": \"\xff\xfe\"}", "not valid JSON"},
      {"[{\"application_name\": \"x\"}]", "expected a JSON object, found array"},
      {"\"data\"", "expected a JSON object, found string"},
      {std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
      {[] {
         std::string deep;
         // Gives {"a":{"a": and so on, 5000 deep around a 1, with as many closing braces added
         // below.
         for (int i = 0; i < 5000; ++i) deep += "{\"a\":";
         return deep + "1" + std::string(5000, '}');
       }(),
       "nests deeper"},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    std::string error;
    // The message shows 40 characters at most, as one of the texts is 200000 long.
    EXPECT_FALSE(readList(c.text, entries, error)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.errorHolds), std::string::npos) << c.text.substr(0, 40) << " gave: " << error;
    EXPECT_TRUE(entries.empty());
  }
}

TEST(JsonRecord, AFieldOfTheWrongTypeFailsAndNamesWhereItIs) {
  struct Case {
    const char* text;
    const char* errorHolds;
  };
  // List positions count from 0, so data[1] is the second entry. In the last row the fields asked
  // for before icon_link are absent, which is no failure, so the read gets as far as the list
  // standing where a string should be.
  const Case cases[] = {
      {R"({"data": [{"application_name": "a"}, {"application_name": 5}]})",
       "\"data[1].application_name\" is number, expected a string"},
      {R"({"data": {"application_name": "a"}})", "\"data\" is object, expected a list"},
      {R"({"data": ["a", "b"]})", "\"data[0]\" is string, expected an object"},
      {R"({"data": [{"icon_link": ["x"]}]})", "\"data[0].icon_link\" is array"},
  };
  for (const Case& c : cases) {
    // Starts with an entry in the list to show that a failure does not touch it. In the first row
    // entry 0 is good and entry 1 fails, so entries must not reach the caller's list one by one.
    std::vector<Entry> entries = {Entry{.application_name = "kept"}};
    std::string error;
    EXPECT_FALSE(readList(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.errorHolds), std::string::npos) << c.text << " gave: " << error;
    ASSERT_EQ(entries.size(), 1u) << "a failed list leaves the old one as it was";
    EXPECT_EQ(entries[0].application_name, "kept");
  }
}

TEST(JsonRecord, NumbersFlagsAndNestedRecordsReadWithTheirRanges) {
  std::string error;
  auto record = JsonRecord::parse(
      R"({"score": 1250, "whole": 3.0, "ratio": 0.35, "on": true, "nested": {"count": -4}, "empty": null})", error);
  ASSERT_TRUE(record) << error;
  int score = 0;
  int whole = 0;
  double ratio = 0;
  bool on = false;
  int count = 0;
  // Neither null nor an absent field writes to its target, so 99 must survive both reads.
  int untouched = 99;
  EXPECT_TRUE(record->read("score", score));
  EXPECT_TRUE(record->read("whole", whole));
  EXPECT_TRUE(record->read("ratio", ratio));
  EXPECT_TRUE(record->read("on", on));
  EXPECT_TRUE(record->readRecord("nested", [&](JsonRecord& n) { return n.read("count", count); }));
  EXPECT_TRUE(record->read("empty", untouched));
  EXPECT_TRUE(record->read("absent", untouched));
  EXPECT_EQ(score, 1250);
  EXPECT_EQ(whole, 3);
  EXPECT_DOUBLE_EQ(ratio, 0.35);
  EXPECT_TRUE(on);
  EXPECT_EQ(count, -4);
  EXPECT_EQ(untouched, 99);

  // None of these may become an int: 2.5 has a fraction, 3000000000 and its negative lie outside
  // the 32-bit range that ends at 2147483647, and a string or a flag is not converted.
  for (const char* text :
       {R"({"n": 2.5})", R"({"n": 3000000000})", R"({"n": -3000000000})", R"({"n": "12"})", R"({"n": true})"}) {
    auto bad = JsonRecord::parse(text, error);
    ASSERT_TRUE(bad);
    int n = 7;
    EXPECT_FALSE(bad->read("n", n)) << text;
    EXPECT_EQ(n, 7) << text;
    EXPECT_NE(bad->error().find("\"n\""), std::string::npos) << bad->error();
    // Once a read failed, the record reads nothing more.
    int later = 1;
    // An absent field reads as true on a record that has not failed, so false here can come from
    // the earlier failure alone.
    EXPECT_FALSE(bad->read("absent", later));
  }
}

}  // namespace
}  // namespace baize
