// What the player saw of a shot, frame by frame: every ball's mesh where it was drawn and the cue,
// kept in a bounded record that holds the latest frames once it is full.
#pragma once

#include <array>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace baize {

// A drawn thing's world pose, and whether it was drawn at all.
struct DrawnPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  bool shown = false;
  bool operator==(const DrawnPose&) const = default;
};

// One frame of a shot.
struct ShotFrame {
  // The object balls by index (0..20), then the cue ball.
  static constexpr std::size_t kBalls = 22;
  static constexpr std::size_t kCueBall = kBalls - 1;
  // Seconds of game time from the strike; the cue's stroke before it is negative.
  double time = 0;
  std::array<DrawnPose, kBalls> balls{};
  // The holder of the cue models, shown while the player's cue was out.
  DrawnPose cue;
};

// The latest `capacity` items added, oldest first. Room for all of them is taken at the first
// add, so a shot being recorded allocates nothing frame by frame.
template <class T>
class BoundedRecord {
 public:
  explicit BoundedRecord(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  void clear() {
    start_ = 0;
    count_ = 0;
  }
  // Adds `item`; once full, the oldest item goes.
  void add(const T& item) {
    if (items_.empty()) items_.resize(capacity_);
    items_[(start_ + count_) % capacity_] = item;
    if (count_ < capacity_) {
      ++count_;
    } else {
      start_ = (start_ + 1) % capacity_;
    }
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t capacity() const { return capacity_; }
  // Item `i`, oldest first.
  const T& operator[](std::size_t i) const { return items_[(start_ + i) % capacity_]; }
  const T& back() const { return (*this)[count_ - 1]; }

 private:
  std::size_t capacity_;
  std::vector<T> items_;
  std::size_t start_ = 0;
  std::size_t count_ = 0;
};

}  // namespace baize
