// Replacing a file whole: the new contents or the old, never a torn file, and no temporary
// file left behind either way.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ink/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    ::umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }
  const fs::path dir_ = fs::absolute("atomic-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
  const std::string path = (dir_ / "records.cfg").string();
  std::string error;
  ASSERT_TRUE(ink::replaceFile(path, "a = 1\n", error)) << error;
  ASSERT_TRUE(ink::replaceFile(path, "a = 2\nb = 3\n", error)) << error;
  EXPECT_EQ(readAll(path), "a = 2\nb = 3\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(names(dir_), std::vector<std::string>{"records.cfg"});
  ASSERT_TRUE(ink::replaceFile(path, "", error)) << error;  // empty is a content like any other
  EXPECT_EQ(readAll(path), "");
}

// Where it cannot write, it says why and the old file is as it was.
TEST_F(AtomicFile, AFailureKeepsTheOldFileAndSaysWhy) {
  std::string error;
  // A folder that is a regular file.
  std::ofstream(dir_ / "plain") << "x";
  EXPECT_FALSE(ink::replaceFile((dir_ / "plain" / "records.cfg").string(), "a = 1\n", error));
  EXPECT_NE(error.find("records.cfg: Not a directory"), std::string::npos) << error;

  if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno) << "); run as root";
  const std::string path = (dir_ / "records.cfg").string();
  ASSERT_TRUE(ink::replaceFile(path, "old = 1\n", error)) << error;
  // Full: the new contents do not fit beside the old.
  EXPECT_FALSE(ink::replaceFile(path, std::string(64 * 1024, 'n'), error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(readAll(path), "old = 1\n");
  EXPECT_EQ(names(dir_), std::vector<std::string>{"records.cfg"});
  // Read-only.
  ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  EXPECT_FALSE(ink::replaceFile(path, "new = 1\n", error));
  EXPECT_NE(error.find("Read-only file system"), std::string::npos) << error;
  EXPECT_EQ(readAll(path), "old = 1\n");
  EXPECT_EQ(names(dir_), std::vector<std::string>{"records.cfg"});
}
