// Whether the internet can be reached, as the game asks before every advertising or online request.
#pragma once

namespace baize {

// How the device reaches the internet, if at all.
enum class NetworkReachability {
  NotReachable,
  ViaMobileData,
  ViaLocalNetwork,
};

// The device's reachability as last reported; this build has no platform probe, so it reports a
// local-area network until told otherwise (tests switch it off).
class Reachability {
 public:
  NetworkReachability state() const { return state_; }
  // True unless the internet is known to be unreachable.
  bool isReachable() const { return state_ != NetworkReachability::NotReachable; }
  void set(NetworkReachability state) { state_ = state; }

 private:
  NetworkReachability state_ = NetworkReachability::ViaLocalNetwork;
};

}  // namespace baize
