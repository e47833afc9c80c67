// Start-up faults against the real program: each case gets a folder of its own with a copy of
// the binary and its data, breaks one thing, and runs the game headless for 30 frames under a
// time limit. Every case must end in one of two ways: the game runs (status 0) or it stops with
// a non-zero status; never a crash, a hang or a silent failure. What the player needs to know
// must be said: in the log, and on standard error where nothing else would show it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

using faults::kData;
using faults::kProgram;
using faults::slurp;
using faults::sparse;
using faults::spit;

std::string wavHeader(std::uint32_t dataBytes) {
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  return "RIFF" + le32(36 + dataBytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(2) + le32(44100) +
         le32(44100 * 4) + le16(4) + le16(16) + "data" + le32(dataBytes);
}

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  bool timedOut = false;
  std::string out, err, log;
};

struct Case {
  const char* name;
  std::function<void(const fs::path& dir)> breakIt;  // what goes wrong
  std::vector<std::string> env;                      // on top of the headless defaults
  bool runs;                                         // true: status 0; false: non-zero
  std::vector<std::string> inLog;                    // what the log must say
  std::vector<std::string> onStderr;                 // what standard error must say
  std::vector<std::string> notInLog = {};            // what must not be logged
  const char* workDir = ".";                         // where it is started, inside the folder
  const char* logName = "ink.log";                   // where its log lands, inside the folder
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StartUpFault : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kData / "sounds")) GTEST_SKIP() << "this build made no sounds/ (tools/synth left out)";
    dir_ = fs::temp_directory_path() / ("stinkbane-fault-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sounds");
    fs::copy_file(kProgram, dir_ / "stinkbane");
    fs::permissions(dir_ / "stinkbane", fs::perms::owner_all);
    fs::copy(kData / "sprites", dir_ / "sprites", fs::copy_options::recursive);
    // The sounds are large: links to the build's own, replaced (never written through) by a case.
    for (const auto& f : fs::directory_iterator(kData / "sounds"))
      fs::create_symlink(fs::absolute(f.path()), dir_ / "sounds" / f.path().filename());
  }
  void TearDown() override {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::permissions(dir_ / "ink.cfg", fs::perms::owner_all, ec);
    if (!HasFailure()) fs::remove_all(dir_, ec);  // a failed case leaves its folder to look at
  }

  Outcome run(const Case& c) {
    std::ostringstream cmd;
    // A clean environment: nothing of the caller's INK_* or SDL_* settings leaks in, and a home
    // of the case's own, where a log that falls back to the user's state folder lands.
    cmd << "cd '" << (dir_ / c.workDir).string() << "' && env -i PATH=\"$PATH\" HOME='" << dir_.string() << "'"
        << " INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 INK_SEED=1 INK_FRAMES=30";
    if (const char* asan = std::getenv("ASAN_OPTIONS")) cmd << " ASAN_OPTIONS='" << asan << "'";
    for (const std::string& e : c.env) cmd << " '" << e << "'";
    cmd << " timeout -k 5 60 '" << (dir_ / "stinkbane").string() << "' > '" << (dir_ / "out.txt").string() << "' 2> '"
        << (dir_ / "err.txt").string() << "'";
    const int raw = std::system(cmd.str().c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.timedOut = r.status == 124 || r.status == 137;
    r.out = slurp(dir_ / "out.txt");
    r.err = slurp(dir_ / "err.txt");
    r.log = slurp(dir_ / c.workDir / c.logName);
    return r;
  }

  fs::path dir_;
};

TEST_P(StartUpFault, SaysWhatIsWrongAndRunsOrStops) {
  const Case& c = GetParam();
  if (!STINKBANE_HAS_WINDOW && std::string(c.name) == "no-display")
    GTEST_SKIP() << "a build without SDL has no window to fail to open";
  if (c.breakIt) c.breakIt(dir_);
  const Outcome r = run(c);
  const std::string both = "status " + std::to_string(r.status) + "\n--- stderr:\n" + r.err + "\n--- log:\n" + r.log;
  ASSERT_FALSE(r.timedOut) << "hung\n" << both;
  // The shell reports death by a signal as 128 + its number; a sanitizer report is an abort.
  ASSERT_LT(r.status, 128) << "crashed\n" << both;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << both;
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << both;
  if (c.runs) {
    EXPECT_EQ(r.status, 0) << both;
  } else {
    EXPECT_NE(r.status, 0) << both;
  }
  for (const std::string& s : c.inLog)
    EXPECT_NE(r.log.find(s), std::string::npos) << "log lacks '" << s << "'\n" << both;
  for (const std::string& s : c.onStderr)
    EXPECT_NE(r.err.find(s), std::string::npos) << "stderr lacks '" << s << "'\n" << both;
  for (const std::string& s : c.notInLog)
    EXPECT_EQ(r.log.find(s), std::string::npos) << "log has '" << s << "'\n" << both;
  // A run that stops must say so where the player looks.
  if (!c.runs) {
    EXPECT_FALSE(r.err.empty()) << "stopped without a word\n" << both;
  }
}

const fs::path kSprite = "sprites/skunk-spr.txt";
const fs::path kWav = "sounds/skunk-hurt.wav";

// clang-format off
const Case kCases[] = {
    {"intact", nullptr, {}, true, {"ink: seed 1"}, {}, {"loadSprite", "loadSound", "loadMusic"}},
    {"no-sprites-folder", [](const fs::path& d) { fs::remove_all(d / "sprites"); }, {}, true,
     {"loadSprite: sprites/skunk-spr.txt: no such file", "no sprite could be found"},
     {"no sprite could be found", "searched", "make play", "build/bin"}},
    {"no-sounds-folder", [](const fs::path& d) { fs::remove_all(d / "sounds"); }, {}, true,
     {"loadMusic: sounds/forest-bgm.wav: no such file", "no sound could be found"}, {"no sound could be found"}},
    {"one-missing-sprite", [](const fs::path& d) { fs::remove(d / kSprite); }, {}, true,
     {"loadSprite: sprites/skunk-spr.txt: no such file"}, {}},
    {"empty-sprite", [](const fs::path& d) { spit(d / kSprite, ""); }, {}, true, {"loadSprite: sprites/skunk-spr.txt"}, {}},
    {"truncated-sprite",
     [](const fs::path& d) {
       const std::string s = slurp(d / kSprite);
       spit(d / kSprite, s.substr(0, s.size() / 2));
     },
     {}, true, {"loadSprite: sprites/skunk-spr.txt"}, {}},
    {"corrupt-sprite",
     [](const fs::path& d) {
       std::string junk;
       for (int i = 0; i < 3000; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
       spit(d / kSprite, junk);
     },
     {}, true, {"loadSprite: sprites/skunk-spr.txt"}, {}},
    {"huge-sprite", [](const fs::path& d) { sparse(d / kSprite, 5u << 20, slurp(d / kSprite)); }, {}, true,
     {"loadSprite: sprites/skunk-spr.txt: file too large"}, {}},
    {"crlf-sprites",
     [](const fs::path& d) {
       for (const auto& f : fs::directory_iterator(d / "sprites")) {
         std::string s = slurp(f.path()), crlf;
         for (char ch : s) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         spit(f.path(), crlf);
       }
     },
     {}, true, {}, {}, {"loadSprite"}},
    {"empty-wav", [](const fs::path& d) { spit(d / kWav, ""); }, {}, true, {"loadSound: sounds/skunk-hurt.wav: too short"}, {}},
    {"truncated-wav",
     [](const fs::path& d) { spit(d / kWav, slurp(kData / kWav).substr(0, 100)); },
     {}, true, {"loadSound: sounds/skunk-hurt.wav: chunk 'data' runs past the end"}, {}},
    {"corrupt-wav", [](const fs::path& d) { spit(d / kWav, std::string(4096, '\x5a')); }, {}, true,
     {"loadSound: sounds/skunk-hurt.wav: not a RIFF/WAVE file"}, {}},
    {"absurd-wav-chunk", [](const fs::path& d) { spit(d / kWav, wavHeader(0xFFFFFFF0u) + std::string(64, '\0')); },
     {"INK_AUDIO=on", "SDL_AUDIODRIVER=dummy"}, true, {"loadSound: sounds/skunk-hurt.wav: chunk 'data' runs past the end"}, {}},
    {"huge-wav", [](const fs::path& d) { sparse(d / kWav, 100u << 20, wavHeader(100u << 20)); }, {}, true,
     {"loadSound: sounds/skunk-hurt.wav: file too large"}, {}},
    {"broken-config",
     [](const fs::path& d) { spit(d / "ink.cfg", "particles = sometimes\nthis is not a setting\n\x01\x02\xff = \n"); },
     {}, true, {"config: ink.cfg:1: particles: 'sometimes' is not on or off", "config: ink.cfg:2", "config: ink.cfg:3"}, {}},
    {"unreadable-config",
     [](const fs::path& d) {
       if (::geteuid() == 0) {
         fs::create_directory(d / "ink.cfg");  // root reads any file: a folder cannot be read by anyone
       } else {
         spit(d / "ink.cfg", "seed = 5\n");
         fs::permissions(d / "ink.cfg", fs::perms::none);
       }
     },
     {}, true, {"ink.cfg: cannot read the configuration"}, {}},
    {"huge-config", [](const fs::path& d) { spit(d / "ink.cfg", std::string(2u << 20, '#')); }, {}, true,
     {"ink.cfg: configuration file too large (2097152 bytes; the limit is 1 MB); ignored"}, {}},
    {"log-is-a-folder", [](const fs::path& d) { fs::create_directory(d / "logs"); }, {"INK_LOG=logs"}, true, {},
     {"cannot write 'logs' here (Is a directory); the log is", ".local/state/stinkbane/logs"}},
    {"unwritable-log", nullptr, {"INK_LOG=no-such-folder/ink.log"}, true, {}, {"cannot open the log file 'no-such-folder/ink.log'"}},
    {"no-audio-device", nullptr, {"INK_AUDIO=on", "SDL_AUDIODRIVER=nonexistent"}, true, {"no audio device"}, {}},
    {"no-display", nullptr, {"INK_VIDEO=window"}, false, {"cannot open the window", "no display found"},
     {"cannot open the window", "no display found", "INK_VIDEO=none"}},
    {"bad-input-script", [](const fs::path& d) { spit(d / "in.script", "5 key press 1\n3 kick the skunk\n"); },
     {"INK_INPUT=in.script"}, false, {"in.script:2"}, {"in.script:2"}},
    {"unwritable-dump", nullptr, {"INK_DUMP=no-such-folder/dump.jsonl"}, false, {"no-such-folder/dump.jsonl"},
     {"no-such-folder/dump.jsonl"}},
    // Started from another folder: the data beside the binary is found all the same.
    {"elsewhere-with-data-beside-binary",
     [](const fs::path& d) { fs::create_directory(d / "elsewhere"); }, {}, true, {}, {}, {"loadSprite", "loadSound"},
     "elsewhere"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFault, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (ch == '-') ch = '_';
  return n;
});

}  // namespace
