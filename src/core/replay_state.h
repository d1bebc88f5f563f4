// The replay of the last shot: its recording, and what a replay in progress has borrowed from the
// table and the interface to give back when it ends.
#pragma once

#include <array>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

#include "core/engine_types.h"
#include "core/shot_recording.h"

namespace baize {

struct ReplayState {
  // Frames a recording keeps: 30 seconds at 60 frames a second. A longer shot keeps its end.
  static constexpr std::size_t kReplayFrames = 1800;
  // The cue's stroke before the strike that the replay shows: up to a second of frames.
  static constexpr std::size_t kCueStrokeFrames = 60;
  static constexpr double kCueStrokeSeconds = 1.0;

  // The sounds a recording keeps.
  static constexpr std::size_t kReplaySounds = 256;

  // A sound of the shot: its clip and volume, and for a cushion's knock, where it was heard.
  struct ShotSound {
    double time = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 0;
    bool cushion = false;
    glm::vec3 position{0.0f};
  };

  // The cue as it stood while the player aimed, at a game time.
  struct CueAt {
    double time = 0;
    DrawnPose cue;
  };

  // The last shot, from the cue's stroke to the frame its balls came to rest.
  BoundedRecord<ShotFrame> shotRecording{kReplayFrames};
  // The shot's sounds, in the order they played.
  BoundedRecord<ShotSound> shotSounds{kReplaySounds};
  // The cue in the frames of aiming just before the strike.
  BoundedRecord<CueAt> cueStrokeRecording{kCueStrokeFrames};
  // Game time of the strike being recorded.
  double shotRecordingStart = 0;
  // Frames are being added: from the strike until every ball stands.
  bool shotRecordingOpen = false;
  // The recording is whole and the table is still as that shot left it.
  bool shotReplayReady = false;
  // The view of the strike: the cue's heading at the orbit's pitch.
  glm::quat shotRecordingView{1, 0, 0, 0};
  // The cue model out at the strike.
  int shotRecordingCue = 0;

  // A replay is being played, how far into the recording (seconds from its first frame's time),
  // and the frame shown.
  bool replayPlaying = false;
  double replayTime = 0;
  std::size_t replayFrame = 0;
  // The next of the shot's sounds to play.
  std::size_t replaySound = 0;
  // Where the follow view looks: the replayed cue ball.
  glm::vec3 replayFocus{0.0f};

  // A node the replay moves about, with where it hung and how, to be put back exactly.
  struct Borrowed {
    Node* node = nullptr;
    Node* parent = nullptr;
    int siblingIndex = 0;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    bool active = true;
  };
  // The balls' meshes by the recording's ball order, then the cue models' holder.
  std::array<Borrowed, ShotFrame::kBalls + 1> replayBorrowed{};
  // Which cue models were shown before the replay showed the one of the shot.
  std::array<bool, 6> replayCueModelsShown{};
  // The interface the replay put away, each with whether it was shown.
  std::array<std::pair<Node*, bool>, 7> replayHidden{};
  bool replayPowerMeterWasShown = false;
  bool replayGuideWasShown = false;
  // The bottom hint and its text before the replay's own.
  bool replayHintWasShown = false;
  std::string replayHintText;
  // The camera's anchor before the replay.
  Node* replayCameraAnchor = nullptr;
  // The node the borrowed meshes and the cue hang under while the replay plays.
  Node* replayStage = nullptr;
};

}  // namespace baize
