// The one-time registration: on the first start with a registration server set, the game sends its
// application number and product name once, and never again, whether or not it arrived.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace baize {

class FirstTime : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FirstTime";
  std::string_view typeName() const override { return kTypeName; }

  // The path of the registration form on the registration server.
  static constexpr std::string_view REGISTRATION_PATH = "/morvex/service/dorv/tarnwick";

  // The registration created last, or null.
  static FirstTime* Instance() { return instance_; }

  // The application number sent with the registration.
  int add_id = 1008;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  static inline FirstTime* instance_ = nullptr;
};

}  // namespace baize
