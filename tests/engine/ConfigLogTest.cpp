// The configuration (file, environment, overrides, bad values) and the log file.
#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "ink/LogManager.h"

namespace {

using inktest::lines;
using inktest::readFile;
using inktest::writeFile;

// Sets an environment variable for one scope (the keys used here are not among the
// INK_* variables the test run itself sets).
struct ScopedEnv {
  std::string name;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) { ::setenv(name.c_str(), value, 1); }
  ~ScopedEnv() { ::unsetenv(name.c_str()); }
};

int countContaining(const std::vector<std::string>& list, const std::string& what) {
  int n = 0;
  for (const std::string& s : list) n += s.find(what) != std::string::npos;
  return n;
}

class Config : public ::testing::Test {
 protected:
  void SetUp() override { ink::config().clear(); }
  void TearDown() override { ink::config().clear(); }
};

TEST_F(Config, EveryKeyHasADefaultAndAnEnvironmentName) {
  ink::Config& c = ink::config();
  for (const ink::Config::Key& k : ink::Config::keys()) {
    if (std::getenv(ink::Config::envName(k.name).c_str())) continue;  // set by the test run
    EXPECT_EQ(c.getString(k.name), k.fallback) << k.name;
    EXPECT_FALSE(c.isSet(k.name)) << k.name;
    EXPECT_NE(std::string(k.meaning), "") << k.name;
  }
  EXPECT_EQ(ink::Config::envName("frame_ms"), "INK_FRAME_MS");
  EXPECT_EQ(c.getInt("volume", 0, 100), 80);
  EXPECT_TRUE(c.getBool("particles"));
  EXPECT_FALSE(c.getBool("mute"));
  EXPECT_TRUE(c.problems().empty());
}

TEST_F(Config, EveryKeyIsDocumentedWithItsVariableAndDefault) {
  std::string doc = readFile(std::string(INK_SOURCE_DIR) + "/docs/CONFIGURATION.md");
  ASSERT_FALSE(doc.empty());
  for (const ink::Config::Key& k : ink::Config::keys()) {
    std::string row = "| `" + std::string(k.name) + "` | `" + ink::Config::envName(k.name) + "` | ";
    std::size_t at = doc.find(row);
    ASSERT_NE(at, std::string::npos) << k.name << " is missing from docs/CONFIGURATION.md";
    std::string rest = doc.substr(at + row.size(), doc.find('\n', at) - at - row.size());
    if (*k.fallback) {
      EXPECT_EQ(rest.rfind("`" + std::string(k.fallback) + "`", 0), 0u) << k.name << ": " << rest;
    }
  }
}

TEST_F(Config, ReadsKeyValueLinesWithComments) {
  ink::Config& c = ink::config();
  c.setText("# settings\n"
            "volume = 55   # quieter\r\n"
            "\n"
            "   font_size=24\n"
            "font = Some Mono Font\n"
            "mute = on\n"
            "scale = 3",  // no final newline
            "test.cfg");
  EXPECT_TRUE(c.problems().empty()) << c.problems()[0];
  EXPECT_EQ(c.getInt("volume", 0, 100), 55);
  EXPECT_EQ(c.getInt("font_size", 6, 96), 24);
  EXPECT_EQ(c.getString("font"), "Some Mono Font");
  EXPECT_TRUE(c.getBool("mute"));
  EXPECT_EQ(c.getInt("scale", 0, 16), 3);
  EXPECT_TRUE(c.isSet("volume"));
  EXPECT_FALSE(c.isSet("fullscreen"));
}

TEST_F(Config, EnvironmentBeatsTheFileAndASettingBeatsBoth) {
  ink::Config& c = ink::config();
  c.setText("volume = 55\nfont_size = 20\n", "test.cfg");
  ScopedEnv env("INK_VOLUME", "66");
  EXPECT_EQ(c.getInt("volume", 0, 100), 66);
  EXPECT_EQ(c.getInt("font_size", 6, 96), 20);
  c.set("volume", "77");
  EXPECT_EQ(c.getInt("volume", 0, 100), 77);
}

TEST_F(Config, UnknownKeysAndBadValuesGiveOneLineEachAndTheDefault) {
  ink::Config& c = ink::config();
  c.setText("volume = loud\n"
            "bogus = 1\n"
            "just some words\n"
            "mute = perhaps\n"
            "font_size = 500\n"
            "scale = 2x\n",
            "my.cfg");
  for (int i = 0; i < 3; ++i) {  // asking again does not repeat the message
    EXPECT_EQ(c.getInt("volume", 0, 100), 80);
    EXPECT_FALSE(c.getBool("mute"));
    EXPECT_EQ(c.getInt("font_size", 6, 96), 16);
    EXPECT_EQ(c.getInt("scale", 0, 16), 0);
  }
  const std::vector<std::string>& p = c.problems();
  ASSERT_EQ(p.size(), 6u) << ::testing::PrintToString(p);
  struct Case {
    const char* where;
    const char* what;
  };
  for (const Case& k : {Case{"my.cfg:1:", "loud"}, Case{"my.cfg:2:", "bogus"}, Case{"my.cfg:3:", "key = value"},
                        Case{"my.cfg:4:", "perhaps"}, Case{"my.cfg:5:", "500"}, Case{"my.cfg:6:", "2x"}}) {
    EXPECT_EQ(countContaining(p, k.where), 1) << k.where;
    EXPECT_EQ(countContaining(p, k.what), 1) << k.what;
    for (const std::string& line : p) {
      if (line.find(k.where) != std::string::npos) {
        EXPECT_NE(line.find(k.what), std::string::npos) << line;
      }
    }
  }
  // A bad value from the environment names its variable.
  ScopedEnv env("INK_VOLUME", "12abc");
  EXPECT_EQ(c.getInt("volume", 0, 100), 80);
  EXPECT_EQ(countContaining(c.problems(), "INK_VOLUME: '12abc'"), 1);
}

TEST_F(Config, AFileOfMistakesGivesAScreenfulOfProblems) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "nonsense line " + std::to_string(i) + "\n";
  ink::config().setText(text, "noisy.cfg");
  const std::vector<std::string>& p = ink::config().problems();
  ASSERT_LE(p.size(), 60u);
  EXPECT_EQ(p.front().rfind("noisy.cfg:1:", 0), 0u);
  EXPECT_NE(p.back().find("too many"), std::string::npos);
}

TEST_F(Config, LoadsTheFileNamedByInkConfigAndAMissingFileMeansDefaults) {
  writeFile("named.cfg", "volume = 31\n");
  {
    ScopedEnv env("INK_CONFIG", "named.cfg");
    ink::config().load();
    EXPECT_EQ(ink::config().getInt("volume", 0, 100), 31);
    EXPECT_TRUE(ink::config().problems().empty());
  }
  {
    ScopedEnv env("INK_CONFIG", "no-such.cfg");
    ink::config().load();
    EXPECT_EQ(ink::config().getInt("volume", 0, 100), 80);
    ASSERT_EQ(ink::config().problems().size(), 1u);
    EXPECT_NE(ink::config().problems()[0].find("no-such.cfg"), std::string::npos);
  }
}

TEST(ConfigAtStartUp, ProblemsReachTheLogOnceEach) {
  writeFile("startup.cfg", "volume = loud\nwhatever = 3\n");
  inktest::headlessConfig();
  ink::config().set("config", "startup.cfg");
  ink::config().set("log", "config-problems.log");
  ASSERT_EQ(ink::game().startUp(), 0);
  ink::game().shutDown();
  ink::config().clear();
  std::vector<std::string> log = lines(readFile("config-problems.log"));
  EXPECT_EQ(countContaining(log, "startup.cfg:1:"), 1) << readFile("config-problems.log");
  EXPECT_EQ(countContaining(log, "startup.cfg:2:"), 1);
  EXPECT_EQ(countContaining(log, "whatever"), 1);
}

// --- Log ----------------------------------------------------------------------------------

class Log : public ::testing::Test {
 protected:
  void TearDown() override { ink::logger().shutDown(); }
};

TEST_F(Log, WritesPrintfStyleLines) {
  ASSERT_EQ(ink::logger().startUp("printf.log", 1 << 20), 0);
  ink::logger().setFlush(true);
  EXPECT_GT(ink::logger().writeLog("%s has %d lives, %.1f%%", "warrior", 3, 99.5), 0);
  ink::logger().writeLog("already ends\n");
  std::string big(5000, 'x');
  ink::logger().writeLog("%s", big.c_str());  // longer than any fixed buffer
  ink::logger().setFrame(12);
  ink::logger().writeLog("framed");
  EXPECT_EQ(lines(readFile("printf.log")),
            (std::vector<std::string>{"warrior has 3 lives, 99.5%", "already ends", big, "    12 framed"}));
}

TEST_F(Log, RotatesToOnePreviousFilePastTheLimit) {
  std::filesystem::remove("rotate.log");
  std::filesystem::remove("rotate.log.1");
  ASSERT_EQ(ink::logger().startUp("rotate.log", 4096), 0);
  std::string line(99, 'a');
  for (int i = 0; i < 100; ++i) ink::logger().writeLog("%03d %s", i, line.c_str());  // 10,400 bytes
  ink::logger().setFlush(true);
  ink::logger().writeLog("last");
  ASSERT_TRUE(std::filesystem::exists("rotate.log.1"));
  // A file ends at the first line that takes it past the limit.
  EXPECT_LE(std::filesystem::file_size("rotate.log"), 4096u + 104);
  EXPECT_LE(std::filesystem::file_size("rotate.log.1"), 4096u + 104);
  EXPECT_FALSE(std::filesystem::exists("rotate.log.2"));
  std::vector<std::string> now = lines(readFile("rotate.log"));
  std::vector<std::string> previous = lines(readFile("rotate.log.1"));
  ASSERT_GE(now.size(), 2u);
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(now.back(), "last");
  // The two files follow on from each other.
  EXPECT_EQ(std::stoi(previous.back().substr(0, 3)) + 1, std::stoi(now[0].substr(0, 3)));
}

TEST_F(Log, AnUnopenableLogFallsBackToStandardErrorSayingSoOnce) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ink::logger().startUp("no-such-folder/x.log", 1 << 20), -1);
  ink::logger().writeLog("still %s", "heard");
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> out = lines(err);
  ASSERT_EQ(out.size(), 2u) << err;
  EXPECT_NE(out[0].find("no-such-folder/x.log"), std::string::npos);
  EXPECT_EQ(out[1], "still heard");
}

}  // namespace
