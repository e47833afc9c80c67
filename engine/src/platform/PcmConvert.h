#pragma once
// The sound loader's own WAV reader, apart from the device so its samples can be tested.
#include <SDL_stdinc.h>

#include <string>

namespace ink::platform {

// 16-bit PCM (any rate, one or two channels) converted to the device's 16-bit format, by
// linear interpolation when the rates differ: SDL's own resampler took some 60 ms per music
// track, most of a second of start-up. Null for anything else, which SDL_mixer converts itself.
// The samples are SDL_malloc'ed (free with SDL_free); bytesOut is their size in bytes.
Uint8* convertPcm16(const std::string& path, int rate, int channels, Uint32& bytesOut);

}  // namespace ink::platform
