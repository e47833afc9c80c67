// The options written back into a configuration file: the other lines and comments kept, the
// file replaced by a rename, and a place that cannot be written (a read-only file system, a full
// one, a folder that is a file) reported with the old file as it was and no temporary file left.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ink/AtomicFile.h"
#include "ink/Config.h"

namespace {

namespace fs = std::filesystem;
using Settings = std::vector<std::pair<std::string, std::string>>;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Every file in a folder but the named one: a temporary file left behind shows here.
std::vector<std::string> othersIn(const fs::path& dir, const std::string& except) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != except) names.push_back(e.path().filename().string());
  return names;
}

class ConfigWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("config-writer-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (const char* m : {"ro", "full"}) ::umount((dir_ / m).c_str());
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A tiny tmpfs at dir_/name; "" when it is up, else why not (the case is skipped then).
  std::string mountTmpfs(const char* name, const char* options, unsigned long flags = 0) {
    fs::create_directories(dir_ / name);
    if (::mount("tmpfs", (dir_ / name).c_str(), "tmpfs", flags, options) != 0)
      return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return "";
  }
  fs::path dir_;
};

TEST_F(ConfigWriter, KeepsCommentsUnknownLinesAndLineEndsAndAddsNewKeysAtTheEnd) {
  const std::string before =
      "# my settings\n"
      "volume = 40   # quiet at night\n"
      "colour_scheme = dusk\n"  // not a key of ours: kept as it is
      "\n"
      "  music_volume=30\r\n"
      "music_volume = 20\n"  // given twice: both lines get the value, so the later one still wins
      "no equals sign here\n";
  const std::string after = ink::Config::withSettings(
      before, Settings{{"music_volume", "70"}, {"volume", "55"}, {"bind_walk_up", "I UP"}, {"mute", "0"}});
  EXPECT_EQ(after,
            "# my settings\n"
            "volume = 55 # quiet at night\n"
            "colour_scheme = dusk\n"
            "\n"
            "  music_volume= 70\r\n"
            "music_volume = 70\n"
            "no equals sign here\n"
            "# set in the game's options\n"
            "bind_walk_up = I UP\n"
            "mute = 0\n");
  // A file with no last newline and an empty one.
  EXPECT_EQ(ink::Config::withSettings("scale = 2", Settings{{"scale", "3"}}), "scale = 3\n");
  EXPECT_EQ(ink::Config::withSettings("", Settings{{"scale", "3"}}), "# set in the game's options\nscale = 3\n");
}

TEST_F(ConfigWriter, WritesByRenameIntoAFolderMadeForIt) {
  const fs::path file = dir_ / "stinkbane" / "ink.cfg";
  std::string error;
  ASSERT_TRUE(ink::config().saveSettings(file.string(), Settings{{"volume", "10"}}, error)) << error;
  EXPECT_EQ(slurp(file), "# set in the game's options\nvolume = 10\n");
  // A second save replaces the file (a new inode: renamed over, not rewritten in place).
  struct stat first {};
  ASSERT_EQ(::stat(file.c_str(), &first), 0);
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(ink::config().saveSettings(file.string(), Settings{{"volume", "20"}}, error)) << error;
  struct stat second {};
  ASSERT_EQ(::stat(file.c_str(), &second), 0);
  EXPECT_NE(first.st_ino, second.st_ino);
  EXPECT_EQ(second.st_mode & 0777, 0600u) << "a private file stays private";
  EXPECT_EQ(slurp(file), "# set in the game's options\nvolume = 20\n");
  EXPECT_TRUE(othersIn(file.parent_path(), "ink.cfg").empty()) << "a temporary file was left";
  // What it wrote reads back as settings.
  ink::config().clear();
  ink::config().setText(slurp(file), "ink.cfg");
  EXPECT_EQ(ink::config().getInt("volume", 0, 100), 20);
  EXPECT_TRUE(ink::config().problems().empty());
  ink::config().clear();
}

TEST_F(ConfigWriter, APlaceThatCannotBeWrittenIsReportedAndTheOldFileStaysAsItWas) {
  const std::string old = "# mine\nvolume = 40\n";
  struct Case {
    const char* name;
    std::function<std::string(fs::path&)> prepare;  // puts the old file in place; "" or why it cannot
    const char* reason;                              // in the message
    std::vector<std::string> alsoThere = {};         // files of the case beside the old one
  };
  const std::vector<Case> cases = {
      {"read-only file system",
       [&](fs::path& file) {
         if (std::string why = mountTmpfs("ro", "size=64k"); !why.empty()) return why;
         file = dir_ / "ro" / "ink.cfg";
         spit(file, old);
         if (::mount("tmpfs", (dir_ / "ro").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
           return std::string("cannot make it read-only: ") + std::strerror(errno);
         return std::string();
       },
       "Read-only file system"},
      {"full disk",
       [&](fs::path& file) {
         if (std::string why = mountTmpfs("full", "size=16k"); !why.empty()) return why;
         file = dir_ / "full" / "ink.cfg";
         spit(file, old);
         spit(dir_ / "full" / "filler", std::string(64 * 1024, 'x'));  // cut short where the disk ends
         return std::string();
       },
       "No space left on device",
       {"filler"}},
      {"a folder that is a file",
       [&](fs::path& file) {
         spit(dir_ / "plain", old);
         file = dir_ / "plain" / "ink.cfg";
         return std::string();
       },
       "Not a directory"},
  };
  for (const Case& c : cases) {
    fs::path file;
    if (std::string why = c.prepare(file); !why.empty()) {
      std::printf("%s: skipped (%s)\n", c.name, why.c_str());
      continue;
    }
    std::string error;
    // More than the room left, so the full disk fails on the write itself.
    const std::string big(32 * 1024, '#');
    EXPECT_FALSE(ink::config().saveSettings(file.string(), Settings{{"volume", "90"}, {"note", big}}, error))
        << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": the message names the file: " << error;
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(slurp(file), old) << c.name;
      EXPECT_EQ(othersIn(file.parent_path(), "ink.cfg"), c.alsoThere) << c.name << ": a temporary file was left";
    }
  }
}

TEST_F(ConfigWriter, AFileThatCannotBeReadIsNotOverwritten) {
  // A FIFO where the file should be: its lines cannot be kept, so nothing is written.
  const fs::path file = dir_ / "ink.cfg";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(ink::config().saveSettings(file.string(), Settings{{"volume", "90"}}, error));
  EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(file));
}

}  // namespace
