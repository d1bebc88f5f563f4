// The game's enumerations. Each keeps the 32-bit integer values stored files, scene bindings and
// the per-player arrays rely on.
#pragma once

#include <cstdint>
#include <type_traits>

namespace baize {

// The game being played.
enum class GAME_MODE : std::int32_t {
  EIGHT_BALL = 0,
  NINE_BALL = 1,
  UK_EIGHT_BALL = 2,
  TIME_TRIAL = 3,
  MATRIX = 4,
  PRACTICE = 5,
  SNOOKER = 6,
};

// The opponent: the CPU (player 2), a second person on the same device, nobody (solo games), or
// the computer on both sides while the person watches.
enum class MODE_TYPE : std::int32_t { SINGLE_PLAYER = 0, TWO_PLAYER = 1, SOLO = 2, WATCH = 3 };

// The CPU's level.
enum class AI_DIFFICULTY : std::int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

// The camera's view.
enum class CAMERA_MODE : std::int32_t { MAIN_MENU = 0, NORMAL = 1, TOP = 2, AI = 3, FREE = 4 };

// The two object-ball groups of eight-ball and UK eight-ball.
enum class BALLS : std::int32_t { SOLID = 0, STRIPES = 1 };

// The side of the cue ball on which a hit-with-cue drag started.
enum class MOUSE_CLICK_AREA : std::int32_t { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };

// The aiming guide's length.
enum class GUIDE_TYPE : std::int32_t { NO = 0, MED = 1, FULL = 2, LONG = 3 };

// A player's power-control scheme.
enum class CONTROLS : std::int32_t { SET_POWER = 0, POWER_FLICK = 1, DRAG_CUE = 2 };

// A player's right- or left-handed screen layout.
enum class HAND_MODE : std::int32_t { Right = 0, Left = 1 };

// Whose turn it is; also the index of every per-player array.
enum class TURN : std::int32_t { PLAYER_1 = 0, PLAYER_2 = 1 };

// The message box's kind.
enum class MESSAGE_TYPE : std::int32_t { OK = 0, CANCEL_YES = 1 };

// The stored integer value of one of the game's enumerations, for indexing and saving.
template <class E>
requires std::is_enum_v<E>
constexpr int toInt(E value) { return static_cast<int>(value); }

}  // namespace baize
