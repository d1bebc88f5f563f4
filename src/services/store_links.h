// The store pages of the publisher's other games and of the publisher, from the settings
// ("storeLinks.game0" to "game4", "storeLinks.publisher").
#pragma once

#include "platform/scene/behaviour.h"

namespace baize {

class Engine;

class AllGames : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AllGames";
  std::string_view typeName() const override { return kTypeName; }

  // Opens the store page of game `a` (0 to 4), or the publisher's page for any other value.
  void NewGames(int a) { openStorePage(engine(), a); }

  // The same for any caller; false when the link is unset or refused.
  static bool openStorePage(Engine& engine, int a);
};

}  // namespace baize
