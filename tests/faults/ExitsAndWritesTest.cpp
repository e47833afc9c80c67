// How a run ends and what it leaves behind, against the real program: signals sent to it
// (stop signals, a kill, a crash), outputs that cannot be written (/dev/full, a full file
// system), an audio device that stops taking sound, and a sound that would grow too large once
// converted. Each case must end with its status and its message (said once), and lose nothing:
// the snapshots are whole JSON lines, the one taken at a stop signal says so, and the recording
// holds every input up to the end. Cases with live input type into the real window under Xvfb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFiles.h"
#include "ink/InputScript.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using faults::kProgram;
using faults::slurp;
const fs::path kSuppressions = LSAN_SUPPRESSIONS;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Waits up to `limit` for `ready`; a guard against hangs, not a measure of speed.
bool waitFor(const std::function<bool()>& ready, std::chrono::seconds limit = 60s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return ready();
}

// A display of the tests' own, for the cases that type into the real window.
struct Display {
  pid_t pid = -1;
  std::string name;  // ":N", empty when there is none
  std::string why;   // why there is none

  void start() {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
      why = "Xvfb and xdotool are needed (scripts/install-deps.sh installs them)";
      return;
    }
    // Xvfb writes the display number it took into a file of ours; under load, or when another
    // server takes the same number first, it may die before that: then start another.
    const fs::path numberFile = fs::temp_directory_path() / ("stinkbane-xvfb-" + std::to_string(::getpid()));
    for (int attempt = 0; attempt < 5 && name.empty(); ++attempt) {
      fs::remove(numberFile);
      pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the tests
        const int fd = ::open(numberFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 3) < 0) ::_exit(126);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
      }
      waitFor(
          [&] {
            const std::string text = slurp(numberFile);
            if (!text.empty() && text.back() == '\n') name = ":" + std::to_string(std::atoi(text.c_str()));
            return !name.empty() || ::waitpid(pid, nullptr, WNOHANG) == pid;
          },
          20s);
      if (name.empty()) stop();
    }
    fs::remove(numberFile);
    if (name.empty()) why = "Xvfb did not start";
  }
  void stop() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  // A shell command run against this display; its output.
  std::string run(const std::string& command) const {
    std::string out;
    if (std::FILE* p = ::popen(("export DISPLAY=" + name + "; " + command).c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out;
  }
};
Display display;

constexpr int kDiedBy = 1000;  // status kDiedBy + n: the program died of signal n
constexpr int kCrashed = -1;   // died of a crash signal (a sanitizer build aborts on its own)

struct Outcome {
  int status = 0;
  long maxMemoryKb = 0;
  std::string err, log, dump, record;
};

struct Case {
  const char* name;
  std::vector<std::string> env;            // on top of the defaults: headless, paced, dumping, recording
  int status;                              // its exit status, kDiedBy + signal, or kCrashed
  int signal = 0;                          // sent once the run is under way
  bool window = false;                     // the real window, with a key typed and a click into it
  std::vector<std::string> saidOnce = {};  // each said exactly once on stderr and once in the log
  std::vector<std::string> inLog = {};     // each exactly once in the log
  long memoryMbAtMost = 0;                 // the program's peak memory, when it matters
  std::size_t fullAt = 0;                  // bytes of the file system the snapshots fill: all that fits is kept
  std::function<std::string(const fs::path& dir)> prepare = {};  // "" or why the case cannot run here
  int signalAfterMs = 0;  // the signal is sent this long after the start, under way or not (stuck)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExitsAndWrites : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { display.start(); }
  static void TearDownTestSuite() { display.stop(); }

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stinkbane-exits-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    ::umount2((dir_ / "full").c_str(), MNT_DETACH);  // a full file system of the case's own, if any
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir_, ec);  // a failed case leaves its folder to look at
  }

  Outcome run(const Case& c) {
    // A clean environment: nothing of the caller's INK_* or SDL_* settings leaks in.
    std::map<std::string, std::string> vars = {{"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
                                               {"HOME", dir_.string()},
                                               {"INK_VIDEO", c.window ? "window" : "none"},
                                               {"INK_AUDIO", "off"},
                                               {"INK_FRAME_MS", "10"},
                                               {"INK_SPLASH", "0"},
                                               {"INK_SEED", "3"},
                                               {"INK_FRAMES", "100000"},
                                               {"INK_LOG", "ink.log"},
                                               {"INK_DUMP", "dump.jsonl"},
                                               {"INK_DUMP_AT", "1,2,3"},
                                               {"INK_RECORD", "record.txt"},
                                               {"LSAN_OPTIONS", "suppressions=" + kSuppressions.string()}};
    if (c.window) {
      vars["DISPLAY"] = display.name;
      // No GL driver in the process: its leaks, once it is unloaded, cannot be told from ours.
      vars["SDL_RENDER_DRIVER"] = "software";
      vars["SDL_FRAMEBUFFER_ACCELERATION"] = "0";
    }
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* v = std::getenv(name)) vars[name] = v;
    for (const std::string& e : c.env) vars[e.substr(0, e.find('='))] = e.substr(e.find('=') + 1);
    std::vector<std::string> env;
    for (const auto& [name, value] : vars) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::chdir(dir_.c_str()) != 0 || !std::freopen("err.txt", "w", stderr) || !std::freopen("out.txt", "w", stdout))
        ::_exit(126);
      const std::string program = kProgram.string();
      char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    if (c.window) {
      // Under load a key and a click can come before the new window takes input: type again
      // until the recording has them (each time is a whole press and release).
      for (int attempt = 0; attempt < 10; ++attempt) {
        typeIntoTheWindow();
        if (waitFor([&] { return slurp(dir_ / "record.txt").find("mouse release left") != std::string::npos; }, 5s))
          break;
      }
    }
    if (c.signal && c.signalAfterMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(c.signalAfterMs));
      ::kill(pid, c.signal);
    } else if (c.signal) {
      // Under way: the listed snapshots are out and, with a window, the input is recorded.
      const bool ready = waitFor([&] {
        return linesOf(slurp(dir_ / "dump.jsonl")).size() >= 3 &&
               (!c.window || slurp(dir_ / "record.txt").find("mouse release left") != std::string::npos);
      });
      EXPECT_TRUE(ready) << "the run did not get under way\n" << slurp(dir_ / "err.txt");
      ::kill(pid, c.signal);
    }
    Outcome r;
    int raw = 0;
    rusage use{};
    if (!waitFor([&] { return ::wait4(pid, &raw, WNOHANG, &use) == pid; })) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      ADD_FAILURE() << "hung";
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : kDiedBy + WTERMSIG(raw);
    r.maxMemoryKb = use.ru_maxrss;
    r.err = slurp(dir_ / "err.txt");
    r.log = slurp(dir_ / "ink.log");
    if (fs::is_regular_file(dir_ / vars["INK_DUMP"])) r.dump = slurp(dir_ / vars["INK_DUMP"]);  // not a device or FIFO
    r.record = slurp(dir_ / "record.txt");
    return r;
  }

  // A key and a click, as a player does them; the recording must keep both.
  void typeIntoTheWindow() {
    const std::string wid = display.run("timeout 20 xdotool search --sync --name '^Stinkbane$' | head -n 1");
    ASSERT_FALSE(wid.empty()) << "no Stinkbane window appeared";
    const std::string w = wid.substr(0, wid.find('\n'));
    display.run("xdotool windowfocus --sync " + w + " && xdotool key w && xdotool mousemove --window " + w +
                " 200 150 click 1");
  }

  fs::path dir_;
};

const char* stopSignalName(int sig) {
  return sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : nullptr;
}

// Whole JSON objects, one a line, and the file ends on a line end.
void expectWholeSnapshots(const std::string& dump) {
  if (dump.empty()) return;
  EXPECT_EQ(dump.back(), '\n') << "the snapshots end in a half line";
  for (const std::string& l : linesOf(dump))
    EXPECT_TRUE(l.rfind("{\"frame\": ", 0) == 0 && l.back() == '}') << "a half snapshot: " << l.substr(0, 80) << "...";
}

TEST_P(ExitsAndWrites, EndsWithItsStatusAndMessageAndLosesNothing) {
  const Case& c = GetParam();
  if (c.window && display.name.empty()) GTEST_SKIP() << display.why;
  if (c.prepare)
    if (const std::string why = c.prepare(dir_); !why.empty()) GTEST_SKIP() << why;
  const Outcome r = run(c);
  const std::string all = "status " + std::to_string(r.status) + "\n--- stderr:\n" + r.err + "\n--- log:\n" + r.log;

  if (c.status == kCrashed) {
    EXPECT_GT(r.status, kDiedBy) << "did not die of the crash\n" << all;
  } else {
    EXPECT_EQ(r.status, c.status) << all;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << all;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << all;
  }
  for (const std::string& s : c.saidOnce) {
    EXPECT_EQ(count(r.err, s), 1u) << "stderr should say '" << s << "' once\n" << all;
    EXPECT_EQ(count(r.log, s), 1u) << "the log should say '" << s << "' once\n" << all;
  }
  for (const std::string& s : c.inLog)
    EXPECT_EQ(count(r.log, s), 1u) << "the log should say '" << s << "' once\n" << all;
  if (c.memoryMbAtMost) {
    EXPECT_LE(r.maxMemoryKb / 1024, c.memoryMbAtMost) << "MB at the peak";
  }

  expectWholeSnapshots(r.dump);
  // A stop signal is no end of the run: the snapshot it leaves says so, and no other does.
  const std::vector<std::string> snapshots = linesOf(r.dump);
  const char* stop = stopSignalName(c.signal);
  if (stop && !c.signalAfterMs) {  // a run stuck before its first frame has nothing to snapshot
    ASSERT_FALSE(snapshots.empty());
  }
  for (std::size_t i = 0; i < snapshots.size(); ++i) {
    if (stop && i + 1 == snapshots.size()) {
      const std::string mark = std::string(", \"interrupted\": \"") + stop + "\"}";
      EXPECT_TRUE(snapshots[i].ends_with(mark)) << "the snapshot at the signal is not marked " << mark;
    } else {
      EXPECT_EQ(snapshots[i].find("\"interrupted\""), std::string::npos)
          << "snapshot " << i << " is marked interrupted";
    }
  }
  if (c.fullAt) {
    ASSERT_FALSE(snapshots.empty()) << "no snapshot kept";
    EXPECT_GT(r.dump.size() + snapshots.back().size() + 1, c.fullAt) << "another snapshot would have fit";
  }
  // The recording is a whole script, to the input before the end, whatever the end was.
  if (!r.record.empty()) {
    EXPECT_EQ(r.record.back(), '\n') << r.record;
    const ink::InputScript script = ink::parseInputScript(r.record);
    EXPECT_TRUE(script.ok()) << script.errorLine << ": " << script.error << "\n" << r.record;
  }
  if (c.window) {
    for (const char* line : {"key press W", "key release W", "mouse press left", "mouse release left"})
      EXPECT_NE(r.record.find(line), std::string::npos) << "the recording lost '" << line << "'\n" << r.record;
  }
}

// A tmpfs of 64 KB, where the snapshots of the case fill it.
std::string mountFullFileSystem(const fs::path& dir) {
  fs::create_directory(dir / "full");
  if (::mount("tmpfs", (dir / "full").c_str(), "tmpfs", 0, "size=64k") != 0)
    return std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
           "); the /dev/full cases cover the same writes";
  return "";
}

// A 4 kHz mono WAV of 40 MB (inside the 64 MB file limit; a hole, so it takes no room), which
// the mixer's 22,050 Hz stereo would make some 440 MB.
std::string slowWav(const fs::path& dir) {
  const std::uint32_t dataBytes = 40u << 20;
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  const std::string head = "RIFF" + le32(36 + dataBytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(4000) +
                           le32(8000) + le16(2) + le16(16) + "data" + le32(dataBytes);
  fs::create_directory(dir / "sounds");
  faults::sparse(dir / "sounds" / "skunk-hurt.wav", head.size() + dataBytes, head);
  return "";
}

std::string needsSdl(const fs::path&) { return STINKBANE_HAS_SDL ? "" : "a build without SDL has no audio device"; }

const char* const kFullDevice = "No space left on device";

// A FIFO in the case's folder; with a reader, one held open by this process for the run.
std::string makeFifo(const fs::path& p, bool reader = false) {
  if (::mkfifo(p.c_str(), 0600) != 0) return std::string("cannot make a FIFO here: ") + std::strerror(errno);
  if (reader && ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) < 0) return "cannot open the FIFO to read it";
  return "";
}

// clang-format off
const Case kCases[] = {
    // Stop signals: a clean shut-down, the signal logged, 128 + signal, the last snapshot marked.
    {"sigterm", {}, 143, SIGTERM, false, {}, {"ink: stopped by SIGTERM after", "exit status 143"}},
    {"sigint", {}, 130, SIGINT, false, {}, {"ink: stopped by SIGINT after", "exit status 130"}},
    {"sighup", {}, 129, SIGHUP, false, {}, {"ink: stopped by SIGHUP after", "exit status 129"}},
    // With live input: the recording is on disk, whole, whatever ends the run.
    {"sighup_window", {}, 129, SIGHUP, true, {}, {"ink: stopped by SIGHUP"}},
    {"sigkill_window", {}, kDiedBy + SIGKILL, SIGKILL, true},
    {"crash_window", {}, kCrashed, SIGSEGV, true},
    // Outputs that cannot be written: said once, the run goes on (or stops first), status non-zero.
    // Outputs that are not files (a device, a FIFO, with or without a reader): refused at once.
    {"snapshots_to_dev_full", {"INK_DUMP=/dev/full", "INK_FRAMES=30", "INK_FRAME_MS=0"}, 1, 0, false,
     {"INK_DUMP: cannot write snapshots to '/dev/full': is a device, not a file"}},
    {"recording_to_dev_full", {"INK_RECORD=/dev/full"}, 1, 0, false,
     {"INK_RECORD: cannot write the recording '/dev/full': is a device, not a file"}},
    {"recording_to_a_fifo", {"INK_RECORD=rec.fifo"}, 1, 0, false,
     {"INK_RECORD: cannot write the recording 'rec.fifo': is a FIFO (a named pipe), not a file"}, {}, 0, 0,
     [](const fs::path& d) { return makeFifo(d / "rec.fifo"); }},
    {"snapshots_to_a_fifo", {"INK_DUMP=dump.fifo"}, 1, 0, false,
     {"INK_DUMP: cannot write snapshots to 'dump.fifo': is a FIFO (a named pipe), not a file"}, {}, 0, 0,
     [](const fs::path& d) { return makeFifo(d / "dump.fifo"); }},
    {"snapshots_to_a_read_fifo", {"INK_DUMP=dump.fifo"}, 1, 0, false,
     {"INK_DUMP: cannot write snapshots to 'dump.fifo': is a FIFO (a named pipe), not a file"}, {}, 0, 0,
     [](const fs::path& d) { return makeFifo(d / "dump.fifo", true); }},
    // The replay being read is never emptied by the recording of the same run (by any name).
    {"recording_over_its_own_input", {"INK_INPUT=play.txt", "INK_RECORD=./play.txt"}, 1, 0, false,
     {"INK_RECORD: cannot record to './play.txt': it is the input script (INK_INPUT) ('play.txt')"}, {}, 0, 0,
     [](const fs::path& d) {
       faults::spit(d / "play.txt", "5 key press W\n");
       return "";
     }},
    // One stop signal ends a run that is stuck: SDL's disk audio opening a FIFO nobody reads.
    {"sigterm_while_the_audio_device_blocks",
     {"INK_AUDIO=on", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=audio.fifo"}, kDiedBy + SIGTERM, SIGTERM, false,
     {}, {}, 0, 0, [](const fs::path& d) { return !needsSdl(d).empty() ? needsSdl(d) : makeFifo(d / "audio.fifo"); },
     500},
    {"snapshots_fill_the_file_system",
     {"INK_DUMP=full/dump.jsonl", "INK_FRAMES=60", "INK_FRAME_MS=0",
      "INK_DUMP_AT=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"},
     1, 0, false, {std::string("cannot write snapshots to 'full/dump.jsonl' (") + kFullDevice + ")"}, {}, 0, 64 * 1024,
     mountFullFileSystem},
    // Sound: a device that stops taking it is logged once; a sound too large once converted is refused.
    // A second of play: long enough for SDL's audio thread to have tried to write, even under load.
    {"audio_device_lost", {"INK_AUDIO=on", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/full", "INK_FRAMES=100"}, 0,
     0, false, {}, {"ink: the audio device stopped taking sound; playing on silent"}, 0, 0, needsSdl},
    {"slow_wav_grows_past_the_limit", {"INK_AUDIO=on", "SDL_AUDIODRIVER=dummy", "INK_FRAMES=30", "INK_FRAME_MS=0"}, 0,
     0, false, {}, {"loadSound: sounds/skunk-hurt.wav: the sound would take", "MB limit for one sound"}, 400, 0,
     [](const fs::path& d) { return !needsSdl(d).empty() ? needsSdl(d) : slowWav(d); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ExitsAndWrites, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
