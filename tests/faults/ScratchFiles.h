#pragma once
// Files written and read by the fault tests in their scratch folders.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace faults {

namespace fs = std::filesystem;

// Where the build put the program and its data (beside each other).
inline const fs::path kProgram = STINKBANE_PROGRAM;
inline const fs::path kData = fs::path(STINKBANE_PROGRAM).parent_path();

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void spit(const fs::path& p, const std::string& bytes) {
  fs::remove(p);  // may be a link to the build's own file: never write through it
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file of `size` bytes that takes no room (a hole): huge sizes without filling the disk.
inline void sparse(const fs::path& p, std::uintmax_t size, const std::string& head) {
  spit(p, head);
  fs::resize_file(p, size);
}

}  // namespace faults
