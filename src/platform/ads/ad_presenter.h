// Puts the stand-in network's house advertisements on screen: a full-screen card with a close
// button, and a banner strip. The headless presenter only remembers them, for tests to read and close.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace baize {

// Banner sizes; only the standard one, 320 x 50 points.
enum class AdSize { Standard };
// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A full-screen house card.
struct AdCard {
  std::string title;
  std::string body;
  std::string closeLabel = "Close";
  // Called once when the player presses the close button.
  std::function<void()> onClose;
};

// A banner strip.
struct AdBanner {
  std::string text;
  AdSize size = AdSize::Standard;
  AdPosition position = AdPosition::Bottom;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Covers the screen with `card` until `hideCard`.
  virtual void showCard(const AdCard& card) = 0;
  virtual void hideCard() = 0;
  // Shows `banner` until `hideBanner`; a second banner replaces the first.
  virtual void showBanner(const AdBanner& banner) = 0;
  virtual void hideBanner() = 0;
};

// A presenter that draws nothing: it keeps what would be on screen and lets a test press close.
class HeadlessAdPresenter : public AdPresenter {
 public:
  void showCard(const AdCard& card) override { card_ = card; }
  void hideCard() override { card_.reset(); }
  void showBanner(const AdBanner& banner) override { banner_ = banner; }
  void hideBanner() override { banner_.reset(); }

  // The card on screen, if any.
  const std::optional<AdCard>& card() const { return card_; }
  // The banner on screen, if any.
  const std::optional<AdBanner>& banner() const { return banner_; }
  // Presses the card's close button; false when no card is showing.
  bool pressClose();

 private:
  std::optional<AdCard> card_;
  std::optional<AdBanner> banner_;
};

}  // namespace baize
