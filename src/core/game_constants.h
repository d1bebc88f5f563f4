// The game's fixed numbers: lengths in scene units (a ball's radius is 0.5), speeds in units per
// second, angles in degrees, times in seconds.
#pragma once

namespace baize {

struct GameConstants {
  // Reference screen width in pixels; the screen scale is the screen width divided by it.
  static constexpr int SCREEN_REF_WIDTH = 480;
  // Divisor of touch movement after the screen scale (aim drag, pinch zoom).
  static constexpr float touchDeviderPlatformWise = 15;
  // The aim's rate while turned finely (a drag along the top strip, an arrow key with Shift).
  static constexpr float FINE_AIM_MULTIPLIER = 0.15f;
  // Object balls of the pool games; balls 1..15 carry the mesh variants.
  static constexpr int TOTAL_POOL_BALLS_COUNT = 15;
  // Size of every per-ball array: 15 reds and 6 colours in snooker.
  static constexpr int TOTAL_SNOOKER_BALLS_COUNT = 21;
  // Mesh variants per pool ball: pool, UK eight-ball, snooker red.
  static constexpr int TOTAL_BALL_TYPES = 3;
  // Pockets.
  static constexpr int TOTAL_HOLES_COUNT = 6;
  // Speed below which a ball counts as standing.
  static constexpr float BALL_STANDING_VEL = 0.1f;
  // Degrees of visual rolling of a ball's mesh per unit of speed per physics step.
  static constexpr float BALL_ROT_SPEED = 2;
  // Speed multipliers of a rolling ball per physics step above 4, above 2 and above 0.
  static constexpr float BALL_STOPPER_A = 0.993f;
  static constexpr float BALL_STOPPER_B = 0.99f;
  static constexpr float BALL_STOPPER_C = 0.96f;
  // The speed thresholds of those multipliers.
  static constexpr float BALL_STOPPER_CHECK_A = 4;
  static constexpr float BALL_STOPPER_CHECK_B = 2;
  // Sphere-sweep radii: some CPU path tests; the strike, guide and most CPU tests; the re-spot test.
  static constexpr float S_CAST_RADIUS_SM = 0.48f;
  static constexpr float S_CAST_RADIUS_BIG = 0.49f;
  static constexpr float S_CAST_RADIUS_FULL = 0.5f;
  // Height to which the cue-ball mesh lifts while the ball is in hand.
  static constexpr float cueBallVerticalAnimTopVal = 1;
  // Orbit pitch limits, degrees.
  static constexpr float CAMERA_Y_MIN = 10;
  static constexpr float CAMERA_Y_MAX = 70;
  // Pinch-zoom distance limits.
  static constexpr float CAMERA_DISTANCE_MIN = 10;
  static constexpr float CAMERA_DISTANCE_MAX = 45;
  // Projection of the top view: near and far planes and the orthographic half-height.
  static constexpr float near = 5;
  static constexpr float far = 1000;
  static constexpr float orthoSize = 20;
  // Seconds on the time-trial clock.
  static constexpr int TIME_TRIAL_TOTAL_TIME = 240;
  // Lives at the start of a matrix game.
  static constexpr int MATRIX_DEFAULT_LIVES = 1;
  // Index of the empty-ring picture among the ball pictures.
  static constexpr int guiBallEmptyRingIndex = 23;
  // Radius of the spin thumb's travel, interface units.
  static constexpr float spinSetVectorMaxDistance = 100;
  // Length of each break-force array.
  static constexpr int BREAK_FORCE_BALL_COUNT = 4;
  // Cue models.
  static constexpr int TOTAL_CUE_COUNT = 6;
};

}  // namespace baize
