// The sound effects the game loads by path at start.
#pragma once

namespace baize {

class Audio;
struct AudioState;

// Loads the button click, the cue strikes, ball contacts, pocket drops, the cushion hit and the win
// jingle into `state`; a missing clip is logged once and left null, and plays as silence.
void loadGameSounds(Audio& audio, AudioState& state);

}  // namespace baize
