#pragma once
// Reading a file the game keeps for itself (its records, a kept run) the way the engine reads
// its own: a regular file only, its size checked first, never more than the limit read.
#include <cstddef>
#include <string>

namespace ink {

// The whole file at `path`, at most `limit` bytes. False, with the reason in `why` ("no such
// file", "it is a folder, not a regular file", "file too large (...)", the system's words).
bool readBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why);

}  // namespace ink
