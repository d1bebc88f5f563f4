/*
 * Fills a table of SDL_mixer function pointers from the shared library at run time. mixerLibrary
 * hands loadOnce the file name and fill, which looks up each function by its exported name;
 * callers then go through the table.
 */
#include "platform/audio/mixer_library.h"

#include "platform/app/loaded_library.h"

namespace baize {

namespace {

bool fill(const LoadedLibrary& library, MixerLibrary& m, std::string& error) {
  bool ok = library.resolve("Mix_OpenAudio", m.openAudio, error);
  // The lookup stands left of `&& ok` so it runs even after an earlier one failed; swapped, the
  // first missing name would skip the rest. One failure is enough to make the result false.
  ok = library.resolve("Mix_CloseAudio", m.closeAudio, error) && ok;
  ok = library.resolve("Mix_Init", m.init, error) && ok;
  ok = library.resolve("Mix_Quit", m.quit, error) && ok;
  ok = library.resolve("Mix_AllocateChannels", m.allocateChannels, error) && ok;
  ok = library.resolve("Mix_LoadWAV", m.loadWav, error) && ok;
  ok = library.resolve("Mix_FreeChunk", m.freeChunk, error) && ok;
  ok = library.resolve("Mix_LoadMUS", m.loadMusic, error) && ok;
  ok = library.resolve("Mix_FreeMusic", m.freeMusic, error) && ok;
  ok = library.resolve("Mix_PlayChannel", m.playChannel, error) && ok;
  ok = library.resolve("Mix_Playing", m.playing, error) && ok;
  ok = library.resolve("Mix_HaltChannel", m.haltChannel, error) && ok;
  ok = library.resolve("Mix_Volume", m.volume, error) && ok;
  ok = library.resolve("Mix_SetPanning", m.setPanning, error) && ok;
  ok = library.resolve("Mix_PlayMusic", m.playMusic, error) && ok;
  ok = library.resolve("Mix_PlayingMusic", m.playingMusic, error) && ok;
  ok = library.resolve("Mix_HaltMusic", m.haltMusic, error) && ok;
  ok = library.resolve("Mix_VolumeMusic", m.volumeMusic, error) && ok;
  return ok;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
  return loadOnce<MixerLibrary>("libSDL2_mixer-2.0.so.0", fill, error);
}

}  // namespace baize
