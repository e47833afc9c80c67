// The program itself, run as a player runs it: a failed engine start, quitting, a normal end.
#include <sys/wait.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// A folder of this test's own for the files the runs write, removed afterwards, so nothing is
// left beside the game in the build folder.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::filesystem::absolute("stinkbane").string();
    char pattern[] = "/tmp/stinkbane-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string at(const std::string& name) const { return dir_ + "/" + name; }

  // Runs the game from the scratch folder with these settings.
  int runGame(const std::string& settings, const std::string& tag) const {
    const std::string cmd = "cd '" + dir_ +
                            "' && env -u DISPLAY INK_AUDIO=off INK_SPLASH=0 INK_FRAME_MS=0 INK_LOG=" + tag + ".log " +
                            settings + " '" + game_ + "' > " + tag + ".out 2> " + tag + ".err";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string game_, dir_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(StartUp, AFailedEngineStartSaysSoAndExitsWithStatusOne) {
  std::ofstream(at("bad-script.txt")) << "0 key press NOSUCHKEY\n";
  struct Case {
    const char* why;
    const char* settings;
    const char* said;  // the reason, the last thing said on standard error (no vaguer line after it)
  } cases[] = {
      {"no window", "INK_VIDEO=window SDL_VIDEODRIVER=no-such-driver", "cannot open the window"},
      {"unreadable input script", "INK_VIDEO=none INK_INPUT=no-such-dir/in.txt", "no-such-dir/in.txt"},
      {"malformed input script", "INK_VIDEO=none INK_INPUT=bad-script.txt", "NOSUCHKEY"},
      {"unwritable dump", "INK_VIDEO=none INK_DUMP=no-such-dir/out.jsonl", "cannot write snapshots"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string tag = "startup-fail-" + std::to_string(n++);
    EXPECT_EQ(runGame(c.settings, tag), 1) << c.why;
    const std::string err = readFile(at(tag + ".err"));
    const std::size_t last = err.rfind("ink: ");
    ASSERT_NE(last, std::string::npos) << c.why << "\n" << err;
    EXPECT_NE(err.find(c.said, last), std::string::npos) << c.why << "\n" << err;
    EXPECT_EQ(err.find("Error starting"), std::string::npos) << err;
    EXPECT_NE(readFile(at(tag + ".log")).find(c.said), std::string::npos) << c.why;
  }
}

// A reader that goes away mid-run (`| head`) is a write error like any other: the program
// says so and ends with status 1, instead of dying of SIGPIPE (141) without a word.
TEST_F(StartUp, AClosedPipeIsAWriteErrorNotASilentDeath) {
  const std::string cmd = "cd '" + dir_ +
                          "' && (env -u DISPLAY INK_VIDEO=none INK_AUDIO=off INK_SPLASH=0 INK_FRAME_MS=10 "
                          "INK_FRAMES=100 INK_LOG=/dev/stdout '" +
                          game_ + "' 2> pipe.err; echo $? > pipe.status) | head -c 100 > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(readFile(at("pipe.status")), "1\n") << readFile(at("pipe.err"));
  EXPECT_NE(readFile(at("pipe.err")).find("ink: cannot write the log '/dev/stdout' (Broken pipe)"), std::string::npos)
      << readFile(at("pipe.err"));
}

// The log is emptied as it opens: named as the replay (or a settings file read), the run does
// not start, and the file is left as it was.
TEST_F(StartUp, ALogNamedAsAFileTheRunReadsIsNotStarted) {
  const std::string script = "5 key press W\n9 key release W\n";
  std::ofstream(at("play.txt")) << script;
  std::ofstream(at("mine.cfg")) << "volume = 40\n";
  for (const char* settings : {"INK_VIDEO=none INK_INPUT=play.txt INK_LOG=./play.txt",
                               "INK_VIDEO=none INK_CONFIG=mine.cfg INK_LOG=mine.cfg"}) {
    SCOPED_TRACE(settings);
    EXPECT_EQ(runGame(settings, "log-clash"), 1);
    EXPECT_NE(readFile(at("log-clash.err")).find("; not started, so that it is not emptied"), std::string::npos)
        << readFile(at("log-clash.err"));
  }
  EXPECT_EQ(readFile(at("play.txt")), script);
  EXPECT_EQ(readFile(at("mine.cfg")), "volume = 40\n");
}

TEST_F(StartUp, QOnTheTitleEndsTheProgramWithStatusZero) {
  std::ofstream(at("quit-script.txt")) << "3 key press Q\n";
  EXPECT_EQ(runGame("INK_VIDEO=none INK_FRAMES=500 INK_INPUT=quit-script.txt INK_DUMP=quit.jsonl", "quit"), 0);
  const std::string dump = readFile(at("quit.jsonl"));
  EXPECT_NE(dump.find("{\"frame\": 3,"), std::string::npos) << "the last snapshot is of frame 3";
  EXPECT_EQ(dump.find("{\"frame\": 4,"), std::string::npos);
  EXPECT_EQ(readFile(at("quit.log")).find("Error starting"), std::string::npos);
}

TEST_F(StartUp, AFrameLimitEndsTheRunWithStatusZero) { EXPECT_EQ(runGame("INK_VIDEO=none INK_FRAMES=5", "frames"), 0); }

}  // namespace
