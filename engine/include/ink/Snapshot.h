#pragma once
// One snapshot line of the running game (JSON): frame, step, view, readouts, objects, music
// and the screen as text.
#include <cstdint>
#include <string>

namespace ink {

// interruptedBy names what stopped the run there (the line gains "interrupted"); null otherwise.
std::string makeSnapshot(std::int64_t frame, std::int64_t step, const char* interruptedBy = nullptr);

}  // namespace ink
