/*
 * Opens store pages from links in the settings and decides whether the promotion grid may show; an
 * unset link is logged and reported as false.
 */
#include "services/store_links.h"

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "services/server_address.h"

namespace baize {

bool AllGames::openStorePage(Engine& engine, int a) {
  // For example, 2 reads storeLinks.game2, while 5 or -1 reads storeLinks.publisher.
  const std::string key = a >= 0 && a <= 4 ? "storeLinks.game" + std::to_string(a) : "storeLinks.publisher";
  const std::string link = engine.settings.getString(key);
  if (link.empty()) {
    log::info("store: no page is set at " + key);
    return false;
  }
  // The opener checks the address's scheme.
  return engine.app.openUrl(link);
}

void mainScript::MoreGames() { AllGames::openStorePage(engine(), -1); }

void mainScript::showExitGrid(bool val) {
  // Without a usable promotion address the grid stays hidden even when `val` is true.
  const bool promotions = !serverAddress(engine().settings, "servers.promotion").empty();
  show(scene().find("Canvas/AllParent/MessageBox/BG/ExitGrid"), val && promotions);
}

}  // namespace baize
