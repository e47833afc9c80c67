#pragma once
// The sound loader's own WAV reader, apart from the device so its samples can be tested.
#include <SDL_stdinc.h>

#include <cstdint>
#include <string>

namespace ink::platform {

// The most a sound may take once converted for the mixer: as much as the largest file the
// loader reads, so a file stored small (4 kHz mono, say) cannot grow to a gigabyte. At the
// mixer's 22,050 Hz stereo that is about 12 minutes.
constexpr std::uint64_t kMaxDecodedBytes = 64u * 1024 * 1024;

// 16-bit PCM (any rate, one or two channels) converted to the device's 16-bit format, by
// linear interpolation when the rates differ: SDL's own resampler took some 60 ms per music
// track, most of a second of start-up. Null for anything else, which SDL reads and converts,
// with `refused` left empty; null with the reason in `refused` for a sound of any format that
// would take more than kMaxDecodedBytes once converted, which must not be loaded at all.
// The samples are SDL_malloc'ed (free with SDL_free); bytesOut is their size in bytes.
Uint8* convertPcm16(const std::string& path, int rate, int channels, Uint32& bytesOut, std::string& refused);
// The same for a file already read whole (`wav`: its bytes), so the loader reads each file once.
Uint8* convertPcm16Data(const std::string& wav, int rate, int channels, Uint32& bytesOut, std::string& refused);

}  // namespace ink::platform
