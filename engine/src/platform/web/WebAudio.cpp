#include "WebAudio.h"

#include <emscripten.h>

namespace ink::web {
namespace {

// The page's audio object; 0 when the page has none (then the game runs silent).
// clang-format off
EM_JS(int, jsAudioOpen, (), { return (typeof inkAudio !== 'undefined' && inkAudio.available()) ? 1 : 0; });
// clang-format on
// A handle >= 0, or -1 when the page fetched no copy of this file.
// clang-format off
EM_JS(int, jsAudioLoad, (const char* path, int music), { return inkAudio.load(UTF8ToString(path), !!music); });
EM_JS(void, jsAudioPlay, (int handle, int loop), { inkAudio.play(handle, !!loop); });
EM_JS(void, jsAudioStop, (int handle), { inkAudio.stop(handle); });
EM_JS(void, jsAudioVolume, (int percent), { inkAudio.setVolume(percent); });
EM_JS(void, jsAudioBuses, (int music, int effects), { inkAudio.setBusVolumes(music, effects); });
EM_JS(void, jsAudioMuted, (int muted), {
  inkAudio.setMuted(!!muted);
  if (typeof inkPage !== 'undefined' && inkPage.showMuted) inkPage.showMuted(!!muted);  // the Mute button
});
EM_JS(void, jsAudioDucked, (int ducked), { inkAudio.setMusicDucked(!!ducked); });
EM_JS(void, jsAudioClose, (), { inkAudio.stopAll(); });
// clang-format on

}  // namespace

int WebAudio::open(std::string& error) {
  if (jsAudioOpen()) return 0;
  error = "the page has no Web Audio";
  return -1;
}

int WebAudio::load(const std::string& path, const std::string&, bool music, std::string& error) {
  const int handle = jsAudioLoad(path.c_str(), music ? 1 : 0);
  if (handle < 0) error = "no such file (the page has no compressed copy of it)";
  return handle;
}

void WebAudio::play(int handle, bool loop) {
  if (handle >= 0) jsAudioPlay(handle, loop ? 1 : 0);
}

void WebAudio::stop(int handle) {
  if (handle >= 0) jsAudioStop(handle);
}

void WebAudio::setVolume(int percent) { jsAudioVolume(percent); }
void WebAudio::setMuted(bool muted) { jsAudioMuted(muted ? 1 : 0); }
void WebAudio::setBusVolumes(int music, int effects) { jsAudioBuses(music, effects); }
void WebAudio::setMusicDucked(bool ducked) { jsAudioDucked(ducked ? 1 : 0); }
void WebAudio::close() { jsAudioClose(); }

}  // namespace ink::web
