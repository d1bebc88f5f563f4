// Label texts: colour and bold tags, malformed tags shown as typed, escaping, wrapping heights.
#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"
#include "support/ui_fixture.h"

namespace baize {
namespace {

using testing::UiFixture;

// The runs as "text|#rrggbbaa|b" strings, for short expectations.
std::vector<std::string> describe(const std::vector<TextRun>& runs) {
  std::vector<std::string> out;
  for (const TextRun& r : runs) {
    std::string s = r.text;
    if (r.color) {
      char hex[16];
      // Rounding undoes the division by 255: 0.6 * 255 gives 153, printed as 99. With channels
      // from 0 to 1 the text takes ten characters and a terminator, so 16 bytes are enough.
      std::snprintf(hex, sizeof hex, "|#%02x%02x%02x%02x", static_cast<int>(std::lround(r.color->r * 255)),
                    static_cast<int>(std::lround(r.color->g * 255)), static_cast<int>(std::lround(r.color->b * 255)),
                    static_cast<int>(std::lround(r.color->a * 255)));
      s += hex;
    }
    // Bold comes after the colour whichever tag was the outer one, so nested tags have a single
    // expected spelling.
    if (r.bold) s += "|b";
    out.push_back(s);
  }
  return out;
}

struct RichCase {
  const char* text;
  std::vector<std::string> runs;
};

// Three-digit colours double each digit, so #f90 becomes ff9900, and a colour written without
// alpha is opaque. Closing an inner colour brings the outer one back, which is why c is red again
// after the blue b.
TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
  const RichCase cases[] = {
      {"plain", {"plain"}},
      {"<color=#f90>NEW</color> table", {"NEW|#ff9900ff", " table"}},
      {"<color=#ff000080>half</color>", {"half|#ff000080"}},
      {"<color=\"#00ff00\">quoted</color>", {"quoted|#00ff00ff"}},
      {"<b>Pot</b> the <color=white>8</color>", {"Pot|b", " the ", "8|#ffffffff"}},
      {"<color=red>a<color=#00f>b</color>c</color>", {"a|#ff0000ff", "b|#0000ffff", "c|#ff0000ff"}},
      {"<b><color=#fff>x</color></b>", {"x|#ffffffff|b"}},
  };
  for (const RichCase& c : cases) EXPECT_EQ(describe(parseRichText(c.text)), c.runs) << c.text;
}

// A tag that cannot be used must not split the text either, so it stays inside the run around it.
// The empty string gives no runs at all, not one empty run.
TEST(RichText, MalformedTagsStayAsTyped) {
  const RichCase cases[] = {
      {"<color=#zz>x</color>", {"<color=#zz>x</color>"}},
      {"<color=#f90>never closed", {"<color=#f90>never closed"}},
      {"</color>stray close", {"</color>stray close"}},
      {"a < b > c", {"a < b > c"}},
      {"<color=#f90", {"<color=#f90"}},
      {"<size=40>big</size>", {"<size=40>big</size>"}},
      // Crossed tags: the inner pair holds, the stray one is shown.
      {"<b>crossed<color=red>tags</b></color>", {"<b>crossed", "tags</b>|#ff0000ff"}},
      {"<<b>x</b>", {"<", "x|b"}},
      {"<>", {"<>"}},
      {"", {}},
  };
  for (const RichCase& c : cases) EXPECT_EQ(describe(parseRichText(c.text)), c.runs) << c.text;
}

// The name holds a real tag, a bare ampersand and text that already looks like an escape. All
// three must survive the round trip, in one unstyled run.
TEST(RichText, EscapedNamesShowAsTyped) {
  const std::string name = "<b>Al & Bo</b> &lt;";
  EXPECT_EQ(describe(parseRichText("Winner: " + escapeRichText(name))), (std::vector<std::string>{"Winner: " + name}));
}

TEST(RichText, ColoursInEveryWrittenForm) {
  EXPECT_EQ(parseColor("#F90"), glm::vec4(1, 0.6f, 0, 1));
  EXPECT_EQ(parseColor("#1F7A4D"), glm::vec4(31 / 255.0f, 122 / 255.0f, 77 / 255.0f, 1));
  // Transparent black is still a parsed colour; the rejected inputs below give an empty result
  // instead.
  EXPECT_EQ(parseColor("#00000000"), glm::vec4(0));
  EXPECT_FALSE(parseColor("#12345"));
  EXPECT_FALSE(parseColor("1F7A4D"));
  EXPECT_FALSE(parseColor("purple-ish"));
}

TEST(LabelLayout, PreferredHeightGrowsWithWrappedLines) {
  UiFixture ui;
  RectTransform& rt = ui.element("Message", {0.5f, 0.5f}, {0, 0}, {400, 100});
  Label& label = rt.node().addComponent<Label>();
  label.text = "Pot";
  const float oneLine = label.preferredHeight(400);
  ASSERT_GT(oneLine, 24);
  EXPECT_LT(oneLine, 40);

  label.text = "Player 1 fouled: the cue ball went in a pocket, so Player 2 has the ball in hand.";
  EXPECT_GE(label.preferredHeight(400), 2 * oneLine);
  EXPECT_GE(label.preferredHeight(150), 5 * oneLine);
  // Without an argument the height is measured at the element's own width, 400 here. The preferred
  // width ignores wrapping, so it exceeds the box.
  EXPECT_FLOAT_EQ(label.preferredHeight(), label.preferredHeight(400));
  EXPECT_GT(label.preferredWidth(), 400);

  // Nothing needs wrapping at 1000, so the second line comes from the newline alone.
  label.text = "Break\nagain";
  EXPECT_FLOAT_EQ(label.preferredHeight(1000), 2 * oneLine);
  label.wrap = false;
  label.text = "Player 1 fouled: the cue ball went in a pocket.";
  EXPECT_FLOAT_EQ(label.preferredHeight(100), oneLine);
}

TEST(LabelLayout, TagsTakeNoSpace) {
  UiFixture ui;
  RectTransform& rt = ui.element("Title", {0.5f, 0.5f}, {0, 0}, {400, 100});
  Label& label = rt.node().addComponent<Label>();
  label.text = "NEW";
  const float plain = label.preferredWidth();
  label.text = "<color=#f90>NEW</color>";
  EXPECT_FLOAT_EQ(label.preferredWidth(), plain);
  label.richText = false;
  // With rich text off the tags are measured as letters: 23 characters against 3.
  EXPECT_GT(label.preferredWidth(), 2 * plain);
}

}  // namespace
}  // namespace baize
