// A behaviour that writes every lifecycle call and invoked name into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace baize::testing {

// Instances given the same journal append to one vector in call order, each entry reading
// label:event, so "a:awake" can be compared with "b:awake". The journal is held by reference and
// must outlive each instance, as onDestroy still writes to it.
class RecordingBehaviour : public Behaviour {
 public:
  RecordingBehaviour(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  std::string_view typeName() const override { return "RecordingBehaviour"; }
  void runInvoked(const std::string& name) override { note(name); }
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void start() override { note("start"); }
  void update() override {
    // The post-increment lets only the first call through: three updates leave the counter at 3
    // and one entry.
    if (updates++ == 0) note("update");
  }
  void fixedUpdate() override {
    if (fixedUpdates++ == 0) note("fixedUpdate");
  }

 private:
  void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace baize::testing
