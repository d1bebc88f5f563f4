// The interface's words for the device: click on a desktop where a phone says tap, a computer
// shared rather than a device passed, the keys on the help screen only where there are keys, and
// the build's own version on the about screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using testing::GameFixture;

std::string textAt(GameFixture& f, const std::string& path) {
  Node* node = f.find("Canvas/AllParent/" + path);
  const Label* label = node ? node->getComponent<Label>() : nullptr;
  return label ? label->text : "<no label at " + path + ">";
}

TEST(PlatformWords, ADesktopSaysClickAndListsTheKeysAPhoneSaysTap) {
  struct Case {
    DevicePlatform platform;
    const char* hint;
    const char* opponent;
    bool keys;
  };
  for (const Case& c :
       {Case{DevicePlatform::Desktop, "Click anywhere or press Enter to continue", "Take turns at one computer", true},
        Case{DevicePlatform::Android, "Tap anywhere to continue", "Take turns on one device", false}}) {
    GameFixture f({1280, 720, {}, c.platform});
    EXPECT_EQ(textAt(f, "Help/TapHint"), c.hint);
    EXPECT_EQ(textAt(f, "ModeTypeSelect/ButtonsParent/TwoPlayerBtn/Sub"), c.opponent);
    const std::string about = textAt(f, "About/BG/Text");
    EXPECT_EQ(about.find("device") == std::string::npos, c.keys) << about;
    EXPECT_EQ(f.find("Canvas/AllParent/Help/BG/Keys")->activeSelf(), c.keys);
    EXPECT_EQ(textAt(f, "About/BG/Version"), std::string("Version ") + BAIZE_VERSION);
  }
}

}  // namespace
}  // namespace baize
