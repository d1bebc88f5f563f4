// SDL_mixer, loaded by the worker thread that opens the sound device: the library and the
// codec libraries it links (a score of them) are then mapped beside the game's start instead of
// in front of its first frame.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace baize {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_LoadWAV) loadWav;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_LoadMUS) loadMusic;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_PlayChannel) playChannel;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_SetPanning) setPanning;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_PlayingMusic) playingMusic;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_VolumeMusic) volumeMusic;
};

// The library, loaded on the first call; null when it cannot be, with the reason in `error`
// (the same on every later call).
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace baize
