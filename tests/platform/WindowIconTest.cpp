// Where the window finds its icon: the installed desktop icon for an installed program, the
// picture beside it for one run from its build folder, nothing (and no crash) otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SdlWindowIcon.h"

namespace ink::platform {
namespace {

namespace fs = std::filesystem;

TEST(WindowIconTest, FindsTheInstalledIconThenTheOneBesideTheProgram) {
  const fs::path root = fs::temp_directory_path() / ("window_icon-" + std::to_string(::getpid()));
  const fs::path installed = root / "share/icons/hicolor/128x128/apps/game.png", beside = root / "bin/game.png";
  fs::create_directories(installed.parent_path());
  fs::create_directories(beside.parent_path());
  const std::string exe = (root / "bin/game").string();
  EXPECT_EQ(findWindowIcon(exe), "");
  std::ofstream(beside) << "png";
  EXPECT_EQ(findWindowIcon(exe), beside.string());
  std::ofstream(installed) << "png";
  EXPECT_EQ(findWindowIcon(exe), installed.string());
  EXPECT_EQ(findWindowIcon((root / "bin/other").string()), "") << "another program's icon";
  EXPECT_EQ(findWindowIcon(""), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace ink::platform
