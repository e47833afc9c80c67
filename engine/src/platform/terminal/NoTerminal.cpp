// The browser build: a page has no terminal to play in.
#include "ink/Backend.h"

namespace ink {

std::unique_ptr<VideoBackend> createTerminalVideo() { return nullptr; }

}  // namespace ink
