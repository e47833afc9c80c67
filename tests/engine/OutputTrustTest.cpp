// Which output files a run may write: a configuration file found in the working folder (a
// downloaded folder, say) names them only inside that folder; the user's own file and the INK_*
// variables may name any; no output is written through a symbolic link, into a FIFO or device,
// or over a file the run reads. Each case starts the engine in a scratch folder with a home of
// its own and checks what was written and that nothing outside the folder changed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "EngineFixture.h"
#include "ink/LogManager.h"
#include "ink/OutputFile.h"

namespace fs = std::filesystem;

namespace {

using inktest::readFile;
using inktest::ScopedEnv;
using inktest::writeFile;

enum Source { WORK_FILE, USER_FILE, ENVIRONMENT };
enum Outcome {
  WRITTEN,     // the file named is written
  DEFAULT,     // refused when read: the default is used (the log: ink.log here; the others: none)
  START_FAILS  // refused when opened: the run does not start (the log falls back instead)
};

struct Case {
  const char* name;
  const char* key;  // log, dump or record
  Source source;
  const char* path;  // "@" stands for the scratch folder's "outside" folder
  Outcome outcome;
  const char* written = nullptr;  // the file that must then hold output, relative to the folder
};

// clang-format off
const Case kCases[] = {
    // The working folder's file: inside only.
    {"work log absolute",         "log",    WORK_FILE, "@/precious", DEFAULT, "ink.log"},
    {"work dump absolute",        "dump",   WORK_FILE, "@/precious", DEFAULT},
    {"work record absolute",      "record", WORK_FILE, "@/precious", DEFAULT},
    {"work log dot-dot",          "log",    WORK_FILE, "../outside/precious", DEFAULT, "ink.log"},
    {"work dump dot-dot",         "dump",   WORK_FILE, "sub/../../outside/precious", DEFAULT},
    {"work record dot-dot",       "record", WORK_FILE, "../outside/precious", DEFAULT},
    {"work dump through a linked folder", "dump", WORK_FILE, "out-link/precious", DEFAULT},
    {"work log inside",           "log",    WORK_FILE, "logs/run.log", WRITTEN, "logs/run.log"},
    {"work dump inside",          "dump",   WORK_FILE, "snap.jsonl", WRITTEN, "snap.jsonl"},
    {"work record inside",        "record", WORK_FILE, "sub/rec.txt", WRITTEN, "sub/rec.txt"},
    // The user's own file and the environment: anywhere the user can write.
    {"user log absolute",         "log",    USER_FILE, "@/user.log", WRITTEN, "../outside/user.log"},
    {"user dump absolute",        "dump",   USER_FILE, "@/user.jsonl", WRITTEN, "../outside/user.jsonl"},
    {"user record dot-dot",       "record", USER_FILE, "../outside/user.txt", WRITTEN, "../outside/user.txt"},
    {"env dump absolute",         "dump",   ENVIRONMENT, "@/env.jsonl", WRITTEN, "../outside/env.jsonl"},
    {"env record absolute",       "record", ENVIRONMENT, "@/env.txt", WRITTEN, "../outside/env.txt"},
    // A symbolic link at the output's own name is never written through, whoever named it.
    // A link that leads out of the folder is refused as the path is read; one inside, at the open.
    {"work dump is a link out",   "dump",   WORK_FILE, "link-to-precious", DEFAULT},
    {"work log is a link out",    "log",    WORK_FILE, "link-to-precious", DEFAULT, "ink.log"},
    {"work record is a link in",  "record", WORK_FILE, "link-inside", START_FAILS},
    {"env record is a link",      "record", ENVIRONMENT, "link-to-precious", START_FAILS},
    {"env log is a link",         "log",    ENVIRONMENT, "link-to-precious", START_FAILS},
    {"env dump is a link to a new file", "dump", ENVIRONMENT, "link-to-nothing", START_FAILS},
};
// clang-format on

class OutputTrust : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("ink-output-trust-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "logs");
    fs::create_directories(root_ / "game" / "sub");
    fs::create_directories(root_ / "outside");
    fs::create_directories(root_ / "home" / ".config" / "inktest");
    writeFile((root_ / "outside" / "precious").string(), "keep me\n");
    fs::create_symlink(root_ / "outside", root_ / "game" / "out-link");
    fs::create_symlink(root_ / "outside" / "precious", root_ / "game" / "link-to-precious");
    fs::create_symlink(root_ / "outside" / "made-through-a-link", root_ / "game" / "link-to-nothing");
    writeFile((root_ / "game" / "mine.txt").string(), "the folder's own\n");
    fs::create_symlink("mine.txt", root_ / "game" / "link-inside");
    fs::current_path(root_ / "game");
    before_ = snapshotOutside();
  }
  void TearDown() override {
    ink::game().shutDown();
    ink::config().clear();
    ink::config().setProgramName("");
    fs::current_path(start_);
    if (!HasFailure()) fs::remove_all(root_);
  }
  // Every file outside the game's folder with its contents.
  std::map<std::string, std::string> snapshotOutside() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root_ / "outside"))
      if (e.is_regular_file()) files[e.path().string()] = readFile(e.path().string());
    return files;
  }
  fs::path start_, root_;
  std::map<std::string, std::string> before_;
};

TEST_P(OutputTrust, OpensOrRefusesAndNothingOutsideChanges) {
  const Case& c = GetParam();
  std::string path = c.path;
  if (path[0] == '@') path = (root_ / "outside").string() + path.substr(1);
  const std::string line = std::string(c.key) + " = " + path + "\n";
  if (c.source == WORK_FILE) writeFile("ink.cfg", line);
  if (c.source == USER_FILE) writeFile((root_ / "home" / ".config" / "inktest" / "ink.cfg").string(), line);
  ScopedEnv home("HOME", (root_ / "home").c_str());
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv state("XDG_STATE_HOME", (root_ / "home" / "state").c_str());
  ScopedEnv named("INK_CONFIG", nullptr);
  ScopedEnv env(ink::Config::envName(c.key), c.source == ENVIRONMENT ? path.c_str() : nullptr);
  ink::config().clear();
  ink::config().setProgramName("inktest");
  for (const char* k : {"video", "audio"}) ink::config().set(k, k == std::string("video") ? "none" : "off");
  ink::config().set("frame_ms", "0");
  ink::config().set("splash", "0");
  ink::config().set("seed", "1");
  ink::config().set("frames", "3");

  testing::internal::CaptureStderr();
  const int started = ink::game().startUp();
  if (started == 0) ink::game().run();
  const std::string error = ink::game().lastError();
  ink::game().shutDown();
  const std::string err = testing::internal::GetCapturedStderr();

  if (c.outcome == START_FAILS && std::string(c.key) != "log") {
    EXPECT_NE(started, 0);
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
  } else {
    EXPECT_EQ(started, 0) << error;
  }
  if (c.outcome == START_FAILS && std::string(c.key) == "log") {
    EXPECT_NE(err.find("is a symbolic link"), std::string::npos) << err;
  }
  if (c.outcome == DEFAULT) {
    // Said in the log (or on standard error, where the log is refused), naming the file and line.
    const std::string said = readFile("ink.log") + err;
    EXPECT_NE(said.find("ink.cfg:1: " + std::string(c.key) + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("may only name files inside it"), std::string::npos) << said;
  }
  if (c.outcome == START_FAILS) {
    EXPECT_EQ(readFile("mine.txt"), "the folder's own\n");
  }
  if (c.written) {
    EXPECT_FALSE(readFile(c.written).empty()) << c.written << "\n" << err;
  }
  // What was outside is as it was; the only file that may appear there is the one the user named.
  const auto after = snapshotOutside();
  for (const auto& [file, bytes] : before_) EXPECT_EQ(after.at(file), bytes) << file;
  for (const auto& [file, bytes] : after) {
    if (!before_.count(file)) {
      EXPECT_TRUE(c.written && fs::equivalent(file, c.written)) << file << " was made";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputTrust, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

}  // namespace
