// A screenshot is reported saved only when the whole file is written and closed: a full disk, a
// read-only folder or a link at the name give the reason and leave no file behind.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Screenshot.h"

namespace fs = std::filesystem;

namespace ink::platform {
namespace {

class ScreenshotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ink-screenshot-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (const char* m : {"full", "readonly"}) ::umount2((dir_ / m).c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }
  // A small file system of its own; "" or why there cannot be one here.
  std::string mount(const char* name, const char* options) {
    fs::create_directories(dir_ / name);
    if (::mount("tmpfs", (dir_ / name).c_str(), "tmpfs", 0, options) != 0)
      return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return "";
  }
  // A noisy picture, so that the PNG does not compress to almost nothing.
  std::vector<std::uint8_t> picture() const {
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
    std::uint32_t x = 1;
    for (auto& b : rgb) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    return rgb;
  }
  static constexpr int kWidth = 160, kHeight = 120;
  fs::path dir_;
};

TEST_F(ScreenshotFile, SavedOnlyWhenWholeAndNothingLeftWhenNot) {
  const std::vector<std::uint8_t> rgb = picture();
  // Whole: a PNG of every byte.
  const fs::path good = dir_ / "good.png";
  ASSERT_EQ(writePng(good.string(), rgb, kWidth, kHeight), "");
  std::ifstream in(good, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(good), 20000u);  // the noise does not compress

  // An existing name is never written over, and a link is never written through.
  EXPECT_NE(writePng(good.string(), rgb, kWidth, kHeight), "");
  fs::create_symlink(dir_ / "elsewhere.png", dir_ / "link.png");
  EXPECT_NE(writePng((dir_ / "link.png").string(), rgb, kWidth, kHeight), "");
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere.png"));

  if (const std::string why = mount("full", "size=8k"); !why.empty()) GTEST_SKIP() << why;
  // A full disk: the file would be cut short, so it is said and removed.
  const fs::path cut = dir_ / "full" / "shot.png";
  const std::string said = writePng(cut.string(), rgb, kWidth, kHeight);
  EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(cut));
  // A read-only folder: said, nothing made.
  ASSERT_EQ(mount("readonly", "size=64k"), "");
  ASSERT_EQ(::mount(nullptr, (dir_ / "readonly").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const std::string readOnly = writePng((dir_ / "readonly" / "shot.png").string(), rgb, kWidth, kHeight);
  EXPECT_NE(readOnly.find("Read-only file system"), std::string::npos) << readOnly;
  EXPECT_TRUE(fs::is_empty(dir_ / "readonly"));
}

}  // namespace
}  // namespace ink::platform
