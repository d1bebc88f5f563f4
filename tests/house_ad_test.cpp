// House advertisements drawn in the interface: a card over the game that holds back its buttons
// until the player closes it, and the banner strip.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/ui_fixture.h"
#include "ui/house_ad_presenter.h"

namespace baize::testing {
namespace {

class HouseAds : public ::testing::Test {
 protected:
  // `ui` is declared further down but is already built when this body runs, so the presenter can
  // be installed on its engine here.
  HouseAds() {
    installHouseAdPresenter(ui.app.engine());
    // Adverts become ready after 0.1 seconds, so the 0.3 seconds the tests run after `load` are
    // enough.
    ui.app.engine().ads.network.fillDelay = 0.1f;
    // The button sits at the centre of the canvas, where the card will cover it. Its press count
    // shows who received a tap.
    Button& play = ui.button("Play", {640, 360}, {300, 100});
    play.onClick.addListener([this](const OperationArgument&) { ++playPresses; });
  }

  Node* find(const std::string& path) { return ui.app.scene().find(path); }
  glm::vec2 centre() const { return ui.pixels({640, 360}); }

  UiFixture ui;
  int playPresses = 0;
};

TEST_F(HouseAds, ACardCoversTheGameUntilItsCloseButtonIsPressed) {
  auto interstitial = ui.app.engine().ads.createInterstitial("house-interstitial");
  bool closed = false;
  interstitial->onClosed = [&] { closed = true; };
  interstitial->load({});
  ui.app.runFor(0.3);
  ASSERT_TRUE(interstitial->isLoaded());
  interstitial->show();
  ui.app.step();

  Node* card = find("HouseAds/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->find("Panel/Title")->getComponent<Label>()->text.empty());
  // The game's button under the card does not take the tap.
  ui.app.tap(centre());
  EXPECT_EQ(playPresses, 0);

  Node* close = card->find("Panel/CloseBtn");
  // Lays the canvas out first so that the close button's bounds are up to date when read. They are
  // in canvas units, and the scale turns them into the pixels a tap needs.
  ui.app.engine().ui.layout(*find("HouseAds")->getComponent<Canvas>());
  const glm::vec2 closeAt = frameOf(*close).canvasBounds().center() * ui.canvas->scale();
  ui.app.tap(closeAt);
  EXPECT_TRUE(closed);
  EXPECT_EQ(find("HouseAds/Card"), nullptr);

  // The same tap as before now reaches the button, which shows that the card left nothing behind
  // that still blocks it.
  ui.app.tap(centre());
  EXPECT_EQ(playPresses, 1);
}

TEST_F(HouseAds, ABannerSitsOnItsEdgeUntilHidden) {
  auto banner = ui.app.engine().ads.createBanner("house-banner", AdSize::Standard, AdPosition::Top);
  banner->load({});
  ui.app.runFor(0.3);
  banner->show();
  ui.app.step();
  Node* strip = find("HouseAds/Banner");
  ASSERT_NE(strip, nullptr);
  const Rect bounds = frameOf(*strip).canvasBounds();
  // The canvas is 720 high and y grows upward, so a top banner ends at exactly 720.
  EXPECT_FLOAT_EQ(bounds.yMax(), 720.0f);
  EXPECT_FALSE(strip->find("Text")->getComponent<Label>()->text.empty());

  banner->hide();
  ui.app.step();
  EXPECT_EQ(find("HouseAds/Banner"), nullptr);
}

}  // namespace
}  // namespace baize::testing
