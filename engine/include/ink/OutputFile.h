#pragma once
// Opening a file the run writes (the log, snapshots, the recording, a screenshot, a settings or
// records file): never through a symbolic link at the path's last part, never waiting (a FIFO
// with nobody reading it fails at once), and only a regular file or the null device, so that no
// setting can make the game write into a device, a pipe or a file a link points at.
#include <string>

namespace ink {

enum class OutputMode { TRUNCATE, APPEND, CREATE_NEW };  // empty it, write on at its end, or only a new file
// FILE: a regular file or the null device (snapshots, recordings, screenshots, saved settings).
// FILE_OR_STREAM: also a pipe or FIFO someone reads and a terminal, as a log is watched; there
// /dev/stdout and /dev/stderr mean the program's own standard output and error.
enum class OutputTarget { FILE, FILE_OR_STREAM };

// The descriptor (close-on-exec, blocking writes), or -1 with the reason in `error` ("is a
// symbolic link", "is a FIFO (a named pipe), not a file", "Permission denied", ...). A regular
// file is emptied only once it is known to be one.
int openOutputFile(const std::string& path, OutputMode mode, std::string& error,
                   OutputTarget target = OutputTarget::FILE);

// Whether a and b name the same existing regular file (through links, other names, hard links);
// the null device may be shared by any number of outputs.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace ink
