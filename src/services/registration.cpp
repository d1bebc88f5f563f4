#include "services/registration.h"

#include "persistence/stored_keys.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "services/server_address.h"
#include "services/server_text.h"

namespace baize {

void FirstTime::awake() { instance_ = this; }

void FirstTime::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void FirstTime::start() {
  Store& store = engine().store;
  const StoredKey& key = stored_keys::kFirstTime;
  if (readKeyInt(store, key) != 0) return;
  // With no registration server there is nothing to start; a server set later still gets the
  // registration.
  const std::string server = serverAddress(engine().settings, "servers.registration");
  if (server.empty()) return;
  const FormFields fields = {{"app_id", std::to_string(add_id)},
                             {"device_token", engine().settings.getString("product.name")}};
  engine().http.postForm(server + std::string(REGISTRATION_PATH), fields, [](const HttpResponse& response) {
    if (response.ok()) {
      log::info("Token Success!");
    } else {
      log::warning("registration: " + cleanServerText(response.error, 200));
    }
  });
  // Stored before the answer: a registration that fails is not sent again.
  store.setInt(key.name, 1);
}

}  // namespace baize
