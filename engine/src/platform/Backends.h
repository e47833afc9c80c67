#pragma once
// The screens the engine can start on, by the name the `video` setting gives: what start-up
// chooses from, and what the setting's description and its messages list.
#include <memory>
#include <span>
#include <string>

#include "ink/Backend.h"

namespace ink {

struct VideoMode {
  const char* name;     // the setting's value
  const char* meaning;  // follows the name in the setting's description
  std::unique_ptr<VideoBackend> (*create)();
  const char* notBuilt;     // when create gives null: this build lacks it
  const char* cannotStart;  // when it does not open; the reason follows
};

std::span<const VideoMode> videoModes();                  // the last one cannot fail: the fallback for any other name
const VideoMode* findVideoMode(const std::string& name);  // null when no mode has that name
std::string videoModeNames();                             // "a, b or c"
std::string videoModesDescribed();                        // "a, b (what it is), or c for ..."

}  // namespace ink
