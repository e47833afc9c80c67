#pragma once
// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old
// file or the new one, never a torn one: the records of a game, its saved settings.
#include <string>

namespace ink {

// Writes `contents` to a temporary file beside `path`, flushes it to the disk, then renames it
// over `path`. False, with the reason in `error` ("cannot write <path>: No space left on
// device"), when any step fails: then the old file is untouched and no temporary file is left.
bool replaceFile(const std::string& path, const std::string& contents, std::string& error);

}  // namespace ink
