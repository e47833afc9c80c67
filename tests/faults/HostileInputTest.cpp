// Hostile outside input against the real program: files that are not files (a FIFO, a folder,
// /dev/zero), files far too large, a log on a full device, settings with typos, bytes that
// would steer a terminal. Each case runs the game headless in a scratch folder of its own,
// under a time limit and, where it matters, a memory limit, and must end as its row says:
// running, or stopping with a non-zero status, never hanging or crashing, and saying what
// is wrong (the file, the limit, the real cause).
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
#include "base/FileReader.h"

namespace fs = std::filesystem;

namespace {

using faults::kData;
using faults::kProgram;
using faults::slurp;
using faults::spit;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // its shadow memory needs more address space than any limit
#else
constexpr bool kSanitized = false;
#endif

// A file of `size` bytes that takes no room on the disk.
void sparse(const fs::path& p, std::uintmax_t size) { faults::sparse(p, size, "# a huge file\n"); }

void fifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

enum Ends { RUNS, STOPS };  // status 0, or not

struct Case {
  const char* name;
  std::function<void(const fs::path& dir)> breakIt;
  std::vector<std::string> env;  // on top of the headless defaults
  Ends ends;
  std::vector<std::string> inLog;     // what the log must say
  std::vector<std::string> onStderr;  // what standard error must say (once)
  bool memoryLimit = false;           // run under 300 MB of address space
  std::function<void(const std::string& log, const std::string& err)> check = nullptr;
  bool window = false;  // in SDL's offscreen window (skipped in a build without SDL)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HostileInput : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stinkbane-hostile-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A copy of the program, so that no data is found beside it but what the case puts there.
    fs::copy_file(kProgram, dir_ / "stinkbane");
    fs::permissions(dir_ / "stinkbane", fs::perms::owner_all);
    fs::create_directory_symlink(kData / "sprites", dir_ / "sprites");
    if (fs::is_directory(kData / "sounds")) fs::create_directory_symlink(kData / "sounds", dir_ / "sounds");
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_, ec);  // a failed case leaves its folder
  }

  int run(const Case& c, std::string& log, std::string& err) {
    std::ostringstream cmd;
    cmd << "cd '" << dir_.string() << "' && ";
    if (c.memoryLimit && !kSanitized) cmd << "ulimit -v 300000 && ";
    cmd << "env -i PATH=\"$PATH\" HOME='" << dir_.string() << "'"
        << " INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 INK_SEED=1 INK_FRAMES=30";
    if (const char* asan = std::getenv("ASAN_OPTIONS")) cmd << " ASAN_OPTIONS='" << asan << "'";
    // The software renderer, as the other headless window tests use: GL drivers leak at exit.
    if (c.window)
      cmd << " INK_VIDEO=window SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";
    for (const std::string& e : c.env) cmd << " '" << e << "'";
    cmd << " timeout -k 5 60 ./stinkbane > out.txt 2> err.txt";
    const int raw = std::system(cmd.str().c_str());
    err = slurp(dir_ / "err.txt");
    log = slurp(dir_ / "ink.log");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }

  fs::path dir_;
};

TEST_P(HostileInput, EndsAsExpectedSayingWhy) {
  const Case& c = GetParam();
  if (c.window && !STINKBANE_HAS_WINDOW) GTEST_SKIP() << "a build without SDL has no window";
  if (c.breakIt) c.breakIt(dir_);
  std::string log, err;
  const int status = run(c, log, err);
  const std::string all = "status " + std::to_string(status) + "\n--- stderr:\n" + err.substr(0, 4000) +
                          "\n--- log:\n" + log.substr(0, 4000);
  ASSERT_NE(status, 124) << "hung\n" << all;
  ASSERT_LT(status, 128) << "crashed\n" << all;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << all;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << all;
  if (c.ends == RUNS) {
    EXPECT_EQ(status, 0) << all;
  } else if (c.ends == STOPS) {
    EXPECT_NE(status, 0) << all;
  }
  for (const std::string& s : c.inLog) EXPECT_NE(log.find(s), std::string::npos) << "log lacks '" << s << "'\n" << all;
  for (const std::string& s : c.onStderr) EXPECT_EQ(count(err, s), 1) << "stderr lacks '" << s << "' once\n" << all;
  if (c.check) c.check(log, err);
}

// clang-format off
const Case kCases[] = {
    // Files that are not files, and files too large, as the configuration.
    {"config-fifo", [](const fs::path& d) { fifo(d / "ink.cfg"); }, {}, RUNS,
     {"config: ink.cfg: cannot read the configuration (it is a named pipe (FIFO), not a regular file); using defaults"},
     {}},
    {"config-dev-zero", nullptr, {"INK_CONFIG=/dev/zero"}, RUNS,
     {"config: /dev/zero: cannot read the configuration (it is a character device, not a regular file)"}, {}, true},
    {"config-link-to-dev-zero", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "ink.cfg"); }, {}, RUNS,
     {"config: ink.cfg: cannot read the configuration (it is a character device"}, {}, true},
    {"config-sparse-4gb", [](const fs::path& d) { sparse(d / "ink.cfg", 4ull << 30); }, {}, RUNS,
     {"config: ink.cfg: configuration file too large (4294967296 bytes; the limit is 1 MB); ignored"}, {}, true},
    {"config-folder-in-xdg",
     [](const fs::path& d) { fs::create_directories(d / ".config" / "stinkbane" / "ink.cfg"); }, {}, RUNS,
     {"/.config/stinkbane/ink.cfg: cannot read the configuration (it is a folder, not a regular file)"}, {}},
    // The same as the input script, which stops the run: a replay that cannot be read is no replay.
    {"input-fifo", [](const fs::path& d) { fifo(d / "in.script"); }, {"INK_INPUT=in.script"}, STOPS,
     {"cannot read the input script 'in.script': it is a named pipe (FIFO), not a regular file"},
     {"cannot read the input script 'in.script': it is a named pipe (FIFO)"}},
    {"input-dev-zero", nullptr, {"INK_INPUT=/dev/zero"}, STOPS, {},
     {"cannot read the input script '/dev/zero': it is a character device, not a regular file"}, true},
    {"input-folder", [](const fs::path& d) { fs::create_directory(d / "replays"); }, {"INK_INPUT=replays"}, STOPS,
     {}, {"cannot read the input script 'replays': it is a folder, not a regular file"}},
    {"input-sparse-4gb", [](const fs::path& d) { sparse(d / "in.script", 4ull << 30); }, {"INK_INPUT=in.script"},
     STOPS, {}, {"cannot read the input script 'in.script': file too large (4294967296 bytes; the limit is 16 MB)"}, true},
    {"input-missing", nullptr, {"INK_INPUT=no-such.script"}, STOPS, {},
     {"cannot read the input script 'no-such.script': no such file"}},
    {"input-bom", [](const fs::path& d) { spit(d / "in.script", "\xEF\xBB\xBF" "0 key press P\n5 key release P\n"); },
     {"INK_INPUT=in.script"}, RUNS, {}, {}},
    // Bytes that would steer the terminal, a first word of 20 MB, a NUL: quoted, escaped, cut.
    {"input-escape-sequences",
     [](const fs::path& d) { spit(d / "in.script", "0 key press \x1b]0;owned\x07\x1b[2J\n"); }, {"INK_INPUT=in.script"},
     STOPS, {}, {"input script in.script:1: unknown key '\\x1b]0;owned\\x07\\x1b[2J'"},
     false, [](const std::string& log, const std::string& err) {
       EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
       EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
     }},
    {"input-huge-first-word",
     [](const fs::path& d) { spit(d / "in.script", std::string(15u << 20, 'x') + " key press A\n"); },
     {"INK_INPUT=in.script"}, STOPS, {}, {"input script in.script:1: 'xxxxx", "…' (15728640 bytes) is not a frame number"},
     false, [](const std::string&, const std::string& err) { EXPECT_LT(err.size(), 1000u); }},
    {"input-nul", [](const fs::path& d) { spit(d / "in.script", std::string("0 key press A\0B\n", 16)); },
     {"INK_INPUT=in.script"}, STOPS, {}, {"input script in.script:1: unknown key 'A\\x00B'"}},
    // Settings with typos.
    {"frames-empty", nullptr, {"INK_FRAMES="}, STOPS, {},
     {"INK_FRAMES: '' is not a whole number from 0 to 1073741824"}},
    {"frames-letters", nullptr, {"INK_FRAMES=abc"}, STOPS, {},
     {"INK_FRAMES: 'abc' is not a whole number from 0 to 1073741824"}},
    {"frames-too-many", nullptr, {"INK_FRAMES=99999999999"}, STOPS, {},
     {"INK_FRAMES: '99999999999' is not a whole number"}},
    {"seed-letters", nullptr, {"INK_SEED=seven"}, RUNS,
     {"config: INK_SEED: 'seven' is not a whole number from 0 to 2147483647; using "}, {}, false,
     [](const std::string& log, const std::string&) {
       // The clock's seed, named so the run can be replayed; not a silent 0.
       const std::string said = "is not a whole number from 0 to 2147483647; using ";
       const std::size_t at = log.find(said);
       ASSERT_NE(at, std::string::npos);
       const std::string seed = log.substr(at + said.size(), log.find('\n', at) - at - said.size());
       EXPECT_NE(seed, "0");
       EXPECT_NE(log.find("ink: seed " + seed + " (INK_SEED=" + seed + " replays this run)"), std::string::npos) << log;
     }},
    {"config-file-names-another-and-repeats",
     [](const fs::path& d) { spit(d / "ink.cfg", "\xEF\xBB\xBFvolume = 20\nconfig = other.cfg\nvolume = 30\n"); }, {},
     RUNS,
     {"config: read ink.cfg", "config: ink.cfg:2: 'config' is ignored inside a configuration file",
      "config: ink.cfg:3: 'volume' given again (first on line 1); the later value is used"},
     {}, false, [](const std::string& log, const std::string&) { EXPECT_EQ(log.find("ink.cfg:1:"), std::string::npos); }},
    // The log itself.
    {"log-on-a-full-device", nullptr, {"INK_LOG=/dev/full"}, RUNS, {},  // a device is no log: refused at once
     {"ink: cannot open the log file '/dev/full' (is a device, not a file); logging to standard error"},
     false, [](const std::string&, const std::string& err) {
       EXPECT_NE(err.find("ink: seed 1 (INK_SEED=1 replays this run)"), std::string::npos) << err;  // not lost
     }},
    {"log-fifo", [](const fs::path& d) { fifo(d / "log.fifo"); }, {"INK_LOG=log.fifo"}, RUNS, {},
     {"cannot write 'log.fifo' here (is a FIFO nobody reads); the log is ", "/.local/state/stinkbane/log.fifo"}},
    {"log-name-empty", nullptr, {"INK_LOG="}, RUNS, {},
     {"ink: the log file name is empty (INK_LOG); logging to standard error"}},
    {"log-nowhere-to-go",
     [](const fs::path& d) {
       fs::create_directory(d / "ink.log");
       spit(d / ".local", "a file where the state folder would go");
     },
     {}, RUNS, {},
     {"cannot open the log file 'ink.log' (Is a directory), nor in the state folder (", "Not a directory"}, false,
     [](const std::string&, const std::string& err) { EXPECT_EQ(err.find("No such file"), std::string::npos) << err; }},
    {"log-rotation-blocked",
     [](const fs::path& d) {
       fs::create_directory(d / "ink.log.1");
       spit(d / "in.script", "0 key press P\n3 key release P\n");
     },
     {"INK_LOG_MAX_BYTES=4096", "INK_FRAMES=600", "INK_INPUT=in.script"}, RUNS,
     {"ink: seed 1"}, {"cannot rotate the log 'ink.log' (ink.log.1 is a folder); it is kept as it is"}},
    // The window's settings: each does what the documentation says, or says why not.
    {"font-not-a-font", [](const fs::path& d) { spit(d / "font.ttf", "not a font at all\n"); }, {"INK_FONT=font.ttf"},
     RUNS, {"window: font.ttf is not a font file; using DejaVu Sans Mono", "DejaVuSansMono"}, {}, false, nullptr, true},
    {"font-unknown-family", nullptr, {"INK_FONT=Comic Nonsense"}, RUNS,
     {"no font family 'Comic Nonsense', fontconfig offers", "is not monospaced"}, {}, false, nullptr, true},
    // A scale is a cap: one past what the desktop (or SDL's 16384 pixels) can hold is cut down.
    {"scale-past-the-desktop", nullptr, {"INK_SCALE=16"}, RUNS, {"window: 160x48 cells of", ", scale 1, "}, {}, false,
     nullptr, true},
    // Sprites that cannot be reached say why, not "no such file".
    {"sprites-link-loop",
     [](const fs::path& d) {
       fs::remove(d / "sprites");
       fs::create_directory_symlink("sprites", d / "sprites");
     },
     {}, RUNS, {"loadSprite: sprites/skunk-spr.txt: Too many levels of symbolic links"}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (ch == '-') ch = '_';
  return n;
});

// The reader on its own, where the program cannot show it: a file that says it is empty but is
// not (as /proc's are, or a file still being written) is read no further than the limit.
TEST(BoundedReader, ReadsNoFurtherThanTheLimitWhateverTheSizeSays) {
  std::string bytes, why;
  ASSERT_EQ(fs::file_size("/proc/self/maps"), 0u);
  EXPECT_FALSE(ink::readBoundedFile("/proc/self/maps", 64, bytes, why));
  EXPECT_EQ(why, "file too large (it grew past the limit of 64 bytes while being read)");
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ink::readBoundedFile("/proc/self/maps", 16u << 20, bytes, why)) << why;
  EXPECT_NE(bytes.find("[stack]"), std::string::npos);
  // Exactly the limit is read; one byte more is not.
  const fs::path f = fs::temp_directory_path() / ("bounded-" + std::to_string(::getpid()));
  spit(f, std::string(100, 'x'));
  EXPECT_TRUE(ink::readBoundedFile(f, 100, bytes, why)) << why;
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(ink::readBoundedFile(f, 99, bytes, why));
  EXPECT_EQ(why, "file too large (100 bytes; the limit is 99 bytes)");
  fs::remove(f);
  EXPECT_FALSE(ink::readBoundedFile("", 99, bytes, why));
  EXPECT_EQ(why, "no file name given");
}

// A name with an escape sequence, a newline that would forge a log line, and a bell, through
// every message that echoes a path or a value: the folder the game is started from (the
// missing-data advice), the recording's and the snapshots' paths, the screen's name, the font,
// the log's name and the configuration file's. None of the three bytes may come out raw.
TEST(EscapedMessages, NoPathOrValueReachesTheTerminalOrTheLogRaw) {
  const std::string evil = "x\x1b[2J\nink: seed 1 FAKE\a";
  const fs::path dir = fs::temp_directory_path() / ("stinkbane-escapes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path folder = dir / evil;  // no sprites or sounds in it: the advice names it
  fs::create_directories(folder);
  fs::create_directories(folder / (evil + ".jsonl"));  // a folder where the snapshots would go
  spit(folder / "ink.cfg", "volume = loud\n");
  fs::copy_file(kProgram, dir / "stinkbane");  // with no data beside it
  fs::permissions(dir / "stinkbane", fs::perms::owner_all);
  struct Run {
    const char* what;
    std::vector<std::string> env;
  } runs[] = {
      {"the working folder", {}},
      {"the recording's path", {"INK_RECORD=" + evil + "/r.txt"}},
      {"the snapshots' path", {"INK_DUMP=" + evil + ".jsonl"}},
      {"the screen's name", {"INK_VIDEO=" + evil}},
      {"the font", {"INK_VIDEO=window", "SDL_VIDEODRIVER=offscreen", "INK_FONT=" + evil + "/f.ttf"}},
      {"the log's name", {"INK_LOG=" + evil + "/no/ink.log"}},
      {"the configuration file's name", {"INK_CONFIG=" + (folder / "ink.cfg").string()}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    std::vector<std::string> env = r.env;  // first: the first of two settings of a name is the one read
    for (const char* e : {"PATH=/usr/bin:/bin", "INK_AUDIO=off", "INK_SPLASH=0", "INK_FRAME_MS=0", "INK_FRAMES=5",
                          "INK_VIDEO=none", "INK_SEED=1"})
      env.push_back(e);
    env.push_back("HOME=" + dir.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    fs::remove(folder / "ink.log");
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(folder.c_str()) != 0 || !std::freopen("err.txt", "w", stderr)) ::_exit(126);
      const std::string program = (dir / "stinkbane").string();
      char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) < 126) << raw;
    const std::string said = slurp(folder / "err.txt") + slurp(folder / "ink.log");
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\a'), std::string::npos) << said;
    EXPECT_EQ(said.find("\nink: seed 1 FAKE"), std::string::npos) << said;
    EXPECT_NE(said.find("x\\x1b[2J\\x0aink: seed 1 FAKE\\x07"), std::string::npos) << said;  // said, escaped
  }
  fs::remove_all(dir);
}

}  // namespace
