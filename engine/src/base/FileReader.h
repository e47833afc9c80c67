#pragma once
// The one way the engine reads a text or data file it did not write: regular files only, the
// size checked before reading, and never more than the limit read, even from a file that grows.
#include <cstddef>
#include <string>

namespace ink {

// Reads the whole file at `path`, at most `limit` bytes. False, with the reason in `why` (the
// real cause: "no such file", "it is a folder, not a regular file", "file too large (...)",
// strerror's text), when it cannot. Never blocks on a FIFO or a device.
bool readBoundedFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& why);

// The limit as a reader sees it: "1 MB", "16 MB", "4096 bytes".
std::string describeBytes(std::size_t bytes);

}  // namespace ink
