// The stand-in advertising network's house cards and banner, drawn with the interface toolkit on a
// canvas of their own above the game's, so a card shields the game's buttons until it is closed.
#pragma once

#include <functional>

#include "platform/ads/ad_presenter.h"

namespace baize {

class Engine;
class Node;
class Scene;

class HouseAdPresenter : public AdPresenter {
 public:
  explicit HouseAdPresenter(Scene& scene);

  void showCard(const AdCard& card) override;
  void hideCard() override;
  void showBanner(const AdBanner& banner) override;
  void hideBanner() override;

 private:
  // The overlay canvas, built the first time it is needed and again after a new scene.
  Node& overlay();

  Scene& scene_;
  std::function<void()> onClose_;
};

// Draws the network's house advertisements in the game's interface from now on.
void installHouseAdPresenter(Engine& engine);

}  // namespace baize
