/*
 * Holds the one table of screens the engine can start on and answers the rest from it: the lookup
 * by name and both text lists, so a new row reaches them all.
 */
#include "Backends.h"

namespace ink {

// The table is static, so the span and pointers into it stay valid after the call.
std::span<const VideoMode> videoModes() {
  static const VideoMode modes[] = {
      {"window", "", createWindowVideo, "this build has no window support", "cannot open the window"},
      {"terminal", " (the one the game runs in)", createTerminalVideo, "this build has no terminal support",
       "cannot play in the terminal"},
      {"none", " for a headless run", createHeadlessVideo, "this build cannot run headless", "cannot run headless"},
  };
  return modes;
}

const VideoMode* findVideoMode(const std::string& name) {
  for (const VideoMode& m : videoModes())
    if (name == m.name) return &m;
  return nullptr;
}

namespace {

// The modes as a list, each as `item` gives it, the last after `lastJoin`.
template <typename Item>
std::string listModes(const char* lastJoin, Item item) {
  const std::span<const VideoMode> modes = videoModes();
  std::string out;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    if (i > 0) out += i + 1 == modes.size() ? lastJoin : ", ";
    out += item(modes[i]);
  }
  return out;
}

}  // namespace

std::string videoModeNames() {
  return listModes(" or ", [](const VideoMode& m) { return std::string(m.name); });
}

// Each meaning brings its own leading space: 'window, terminal (the one the game runs in), or none
// for a headless run'.
std::string videoModesDescribed() {
  return listModes(", or ", [](const VideoMode& m) { return std::string(m.name) + m.meaning; });
}

}  // namespace ink
