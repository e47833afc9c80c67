// The configuration (file, environment, overrides, bad values) and the log file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "EngineFixture.h"
#include "ink/EchoText.h"
#include "ink/LogManager.h"

namespace {

using inktest::lines;
using inktest::readFile;
using inktest::ScopedEnv;
using inktest::writeFile;

// Counts the entries that contain `what`, each once however often it occurs inside. Comparing the
// result with 1 catches a repeated message as well as an absent one.
int countContaining(const std::vector<std::string>& list, const std::string& what) {
  int n = 0;
  for (const std::string& s : list) n += s.find(what) != std::string::npos;
  return n;
}

// ink::config() is one object shared by the tests, so it is cleared on both sides of each;
// settings would otherwise carry over into the next.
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
  // The loop compares the answers with the key table itself, so a few names and defaults are
  // pinned here by value.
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
    // The start of a table row exactly as the document must spell it, backticks and spaces
    // included, such as "| `frame_ms` | `INK_FRAME_MS` | ". The default's cell comes next.
    std::string row = "| `" + std::string(k.name) + "` | `" + ink::Config::envName(k.name) + "` | ";
    std::size_t at = doc.find(row);
    ASSERT_NE(at, std::string::npos) << k.name << " is missing from docs/CONFIGURATION.md";
    std::string rest = doc.substr(at + row.size(), doc.find('\n', at) - at - row.size());
    // A key whose default is empty needs only its row. For the others, rfind() from position 0
    // tests that the cell begins with the default.
    if (*k.fallback) {
      EXPECT_EQ(rest.rfind("`" + std::string(k.fallback) + "`", 0), 0u) << k.name << ": " << rest;
    }
  }
}

TEST_F(Config, ReadsKeyValueLinesWithComments) {
  ink::Config& c = ink::config();
  // One text covers many forms: a comment line, a comment after a value, a CRLF ending, a blank
  // line, leading spaces, an equals sign without spaces, a value of several words, and a last line
  // that just stops.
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
  // The variable is set after the text was taken in and must still win, so the environment has to
  // be looked at when a value is asked for.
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
    // "2x" is refused whole, not read as 2; the 0 is the default.
    EXPECT_EQ(c.getInt("scale", 0, 16), 0);
  }
  const std::vector<std::string>& p = c.problems();
  ASSERT_EQ(p.size(), 6u) << ::testing::PrintToString(p);
  struct Case {
    const char* where;
    const char* what;
  };
  // The two counts find each place and each offending text exactly once; the inner loop then makes
  // sure that both stand in the same message, so a line number cannot be paired with another
  // line's mistake.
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
  // For a variable the message gives its name where a file's message gives file and line.
  EXPECT_EQ(countContaining(c.problems(), "INK_VOLUME: '12abc'"), 1);
}

TEST_F(Config, AFileOfMistakesGivesAScreenfulOfProblems) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "nonsense line " + std::to_string(i) + "\n";
  ink::config().setText(text, "noisy.cfg");
  const std::vector<std::string>& p = ink::config().problems();
  // 5000 bad lines must shrink to 60 messages at most: the first line's comes first, and the last
  // message says that there were too many.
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
    // No clear() since the first load, yet volume must go back from 31 to 80: load() has to drop
    // what the earlier file set.
    ink::config().load();
    EXPECT_EQ(ink::config().getInt("volume", 0, 100), 80);
    ASSERT_EQ(ink::config().problems().size(), 1u);
    EXPECT_NE(ink::config().problems()[0].find("no-such.cfg"), std::string::npos);
  }
}

TEST_F(Config, SkipsAByteOrderMarkAndReportsRepeatedKeysAndAConfigKey) {
  ink::Config& c = ink::config();
  c.setText("\xEF\xBB\xBFvolume = 20\n"
            "config = other.cfg\n"
            "font_size = 20\n"
            "volume = 30\n",
            "mine.cfg");
  EXPECT_EQ(c.getInt("volume", 0, 100), 30);  // the later line wins, as a later file does
  EXPECT_EQ(c.getInt("font_size", 6, 96), 20);
  const std::vector<std::string>& p = c.problems();
  ASSERT_EQ(p.size(), 2u) << ::testing::PrintToString(p);
  EXPECT_EQ(p[0].rfind("mine.cfg:2: 'config' is ignored inside a configuration file", 0), 0u) << p[0];
  EXPECT_EQ(p[1], "mine.cfg:4: 'volume' given again (first on line 1); the later value is used");
}

TEST_F(Config, EchoedTextIsQuotedEscapedAndCut) {
  ink::Config& c = ink::config();
  using namespace std::string_literals;
  // The s suffix keeps the NUL in "a\0b"; a plain literal turned into a string would stop there.
  // "\xff" and "ad" are separate literals because a hex escape would otherwise take in the a and
  // the d as further digits.
  c.setText("volume = \x1b]0;owned\x07\x1b[2J\n"s + "mute = a\0b\n"s + "font_size = " + std::string(100000, '9') +
                "\nb\xff"
                "ad\x7f = 1\n",
            "esc\x1b[1m.cfg");
  (void)c.getInt("volume", 0, 100);
  (void)c.getBool("mute");
  (void)c.getInt("font_size", 6, 96);
  const std::vector<std::string>& p = c.problems();
  ASSERT_EQ(p.size(), 4u) << ::testing::PrintToString(p);
  // Whatever the input held, a message has no raw escape character and stays under 200 bytes, even
  // for the value of 100,000 digits. The file's name is escaped like the values, but not quoted.
  for (const std::string& line : p) {
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_LT(line.size(), 200u) << line;
    EXPECT_EQ(line.rfind("esc\\x1b[1m.cfg:", 0), 0u) << line;
  }
  EXPECT_EQ(countContaining(p, "unknown key 'b\\xffad\\x7f' ignored"), 1);
  EXPECT_EQ(countContaining(p, "'\\x1b]0;owned\\x07\\x1b[2J' is not a whole number"), 1);
  EXPECT_EQ(countContaining(p, "'a\\x00b' is not on or off"), 1);  // a NUL no longer ends the message
  // The size in brackets is that of the whole value, before the cut.
  EXPECT_EQ(countContaining(p, "99999…' (100000 bytes) is not a whole number"), 1);
}

TEST(EchoText, QuotesEscapesAndCutsWhatAMessageEchoes) {
  struct Case {
    std::string text, quoted;
  };
  using namespace std::string_literals;
  // clang-format off
  const Case cases[] = {
      {"plain words", "'plain words'"},
      {"", "''"},
      {"it's a\\b", "'it\\'s a\\\\b'"},
      {"\x1b[2J\x07", "'\\x1b[2J\\x07'"},
      {"a\0b"s, "'a\\x00b'"},
      {"tab\there\r\n", "'tab\\x09here\\x0d\\x0a'"},
      {"\x7f \xc2\x9b", "'\\x7f \\u009b'"},             // DEL and a C1 control (CSI)
      {"abc\xe2\x80\xae" "def", "'abc\\u202edef'"},           // a right-to-left override
      {"bad \xff\xc3 byte", "'bad \\xff\\xc3 byte'"},      // malformed UTF-8
      {"fine: héllo, ☼, 漢", "'fine: héllo, ☼, 漢'"},
      {std::string(61, 'x'), "'" + std::string(60, 'x') + "…' (61 bytes)"},
      {std::string(70, 'x') + "\x1b", "'" + std::string(60, 'x') + "…' (71 bytes)"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ink::quoteText(c.text), c.quoted) << c.text;
  // Characters, not bytes, are counted: a cut never splits one.
  std::string stars;
  for (int i = 0; i < 70; ++i) stars += "☼";
  // A star takes three bytes in UTF-8, so 70 of them are 210 bytes, while the limit of 10 leaves
  // ten whole stars.
  std::string cut = ink::quoteText(stars, 10);
  EXPECT_EQ(cut, "'☼☼☼☼☼☼☼☼☼☼…' (210 bytes)");
  EXPECT_EQ(ink::printableText("dir/\x1b]0;x\x07.cfg"), "dir/\\x1b]0;x\\x07.cfg");
  EXPECT_EQ(ink::printableText("it's"), "it's");  // unquoted: a quote needs no escape
}

// Where settings come from: the user's file, then the working directory's, then INK_*; or
// INK_CONFIG's file alone. Each case runs in a scratch folder with a home of its own.
TEST(ConfigFiles, LayerUserThenWorkingDirectoryThenEnvironment) {
  // A null file is not written and a null variable is left unset. The three numbers are what the
  // getters must answer once the layers are combined.
  struct Case {
    const char* name;
    const char* xdgFile;    // $XDG_CONFIG_HOME/inktest/ink.cfg
    const char* homeFile;   // $HOME/.config/inktest/ink.cfg
    const char* workFile;   // ./ink.cfg
    bool setXdg;            // XDG_CONFIG_HOME set (else only HOME)
    const char* inkVolume;  // INK_VOLUME
    const char* inkConfig;  // INK_CONFIG, relative to the scratch folder
    int volume, scale, fontSize;
    std::vector<std::string> read;  // the files read, in order, as the log names them
  };
  // The two files share only `volume`. With both present it shows which one wins (20, the later),
  // while scale 2 and font_size 24 show that files are merged key by key, not replaced whole.
  const char* const user = "volume = 10\nscale = 2\n";
  const char* const work = "volume = 20\nfont_size = 24\n";
  // clang-format off
  const Case cases[] = {
      {"none", nullptr, nullptr, nullptr, true, nullptr, nullptr, 80, 0, 16, {}},
      {"xdg only", user, nullptr, nullptr, true, nullptr, nullptr, 10, 2, 16, {"xdg/inktest/ink.cfg"}},
      {"home only", nullptr, user, nullptr, false, nullptr, nullptr, 10, 2, 16, {"home/.config/inktest/ink.cfg"}},
      {"xdg beats home", user, "volume = 99\n", nullptr, true, nullptr, nullptr, 10, 2, 16, {"xdg/inktest/ink.cfg"}},
      {"working directory only", nullptr, nullptr, work, true, nullptr, nullptr, 20, 0, 24, {"ink.cfg"}},
      {"both", user, nullptr, work, true, nullptr, nullptr, 20, 2, 24, {"xdg/inktest/ink.cfg", "ink.cfg"}},
      {"both and INK_VOLUME", user, nullptr, work, true, "33", nullptr, 33, 2, 24, {"xdg/inktest/ink.cfg", "ink.cfg"}},
      {"INK_CONFIG alone", user, nullptr, work, true, nullptr, "named.cfg", 44, 0, 16, {"named.cfg"}},
      {"INK_CONFIG and INK_VOLUME", user, nullptr, work, true, "33", "named.cfg", 33, 0, 16, {"named.cfg"}},
  };
  // clang-format on
  const std::filesystem::path start = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ink-config-layers-" + std::to_string(::getpid()));
  // The program name is the folder looked for under the configuration home, here "inktest", so it
  // must match the paths written below.
  ink::config().setProgramName("inktest");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "xdg" / "inktest");
    std::filesystem::create_directories(dir / "home" / ".config" / "inktest");
    std::filesystem::current_path(dir);
    if (c.xdgFile) writeFile("xdg/inktest/ink.cfg", c.xdgFile);
    if (c.homeFile) writeFile("home/.config/inktest/ink.cfg", c.homeFile);
    if (c.workFile) writeFile("ink.cfg", c.workFile);
    // Written in every case, though only INK_CONFIG may bring it in; the lists of files read show
    // that it is otherwise left alone.
    writeFile("named.cfg", "volume = 44\n");
    // These four are set or unset in every case, so that the variables of whoever runs the tests
    // cannot change the results.
    ScopedEnv home("HOME", (dir / "home").c_str());
    ScopedEnv xdg("XDG_CONFIG_HOME", c.setXdg ? (dir / "xdg").c_str() : nullptr);
    ScopedEnv volume("INK_VOLUME", c.inkVolume);
    ScopedEnv named("INK_CONFIG", c.inkConfig ? (dir / c.inkConfig).c_str() : nullptr);
    // Loading waits until the files, the working directory and the variables are all in place,
    // since each of them decides what is read.
    ink::config().clear();
    ink::config().load();
    ink::Config& cfg = ink::config();
    EXPECT_EQ(cfg.getInt("volume", 0, 100), c.volume);
    EXPECT_EQ(cfg.getInt("scale", 0, 16), c.scale);
    EXPECT_EQ(cfg.getInt("font_size", 6, 96), c.fontSize);
    EXPECT_TRUE(cfg.problems().empty()) << ::testing::PrintToString(cfg.problems());
    std::vector<std::string> read;
    const std::string prefix = dir.string() + "/";
    // Paths under the scratch folder are cut down to the part after it; one that is already
    // relative, such as "ink.cfg", is kept as it is.
    for (const std::string& f : cfg.filesRead()) read.push_back(f.rfind(prefix, 0) == 0 ? f.substr(prefix.size()) : f);
    EXPECT_EQ(read, c.read);
    const std::string said = cfg.describeFiles();
    if (c.read.empty()) {
      EXPECT_EQ(said.rfind("no configuration file read (looked for ", 0), 0u) << said;
    } else {
      EXPECT_EQ(said.rfind("read ", 0), 0u) << said;
      EXPECT_NE(said.find(c.read.back()), std::string::npos) << said;
    }
    // Leaves the scratch folder before the next case deletes it. The last case's folder stays for
    // the check after the loop.
    std::filesystem::current_path(start);
  }
  // A file's value names its own file and line.
  std::filesystem::current_path(dir);
  writeFile("ink.cfg", "volume = loud\n");
  ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").c_str());
  ink::config().clear();
  ink::config().load();
  // The last case left the user's file with volume = 10 in place, and still 80 is expected: a bad
  // value in the later file does not fall back to the earlier file's good one.
  EXPECT_EQ(ink::config().getInt("volume", 0, 100), 80);  // a bad value is the default, as from INK_*
  EXPECT_EQ(countContaining(ink::config().problems(), "ink.cfg:1: volume: 'loud'"), 1);
  std::filesystem::current_path(start);
  std::filesystem::remove_all(dir);
  // Settings and program name are shared with the tests that follow, so both are put back.
  ink::config().clear();
  ink::config().setProgramName("");
}

TEST(ConfigAtStartUp, ProblemsReachTheLogOnceEach) {
  writeFile("startup.cfg", "volume = loud\nwhatever = 3\n");
  inktest::headlessConfig();
  // Set directly, `config` names the file just as INK_CONFIG does.
  ink::config().set("config", "startup.cfg");
  ink::config().set("log", "config-problems.log");
  ASSERT_EQ(ink::game().startUp(), 0);
  ink::game().shutDown();
  ink::config().clear();
  std::vector<std::string> log = lines(readFile("config-problems.log"));
  // Nothing in this test asks for `volume`, so start-up itself has to bring the bad value to
  // light.
  EXPECT_EQ(countContaining(log, "startup.cfg:1:"), 1) << readFile("config-problems.log");
  EXPECT_EQ(countContaining(log, "startup.cfg:2:"), 1);
  EXPECT_EQ(countContaining(log, "whatever"), 1);
  EXPECT_EQ(countContaining(log, "config: read startup.cfg"), 1);
}

// A mistyped screen is said on standard error and in the log, naming where the value came
// from, and the default window is opened (here SDL's offscreen one).
TEST(ConfigAtStartUp, TheVideoSettingListsEveryScreenAndAnUnknownOneOpensTheWindow) {
  const ink::Config::Key* video = nullptr;
  for (const ink::Config::Key& k : ink::Config::keys())
    if (std::string(k.name) == "video") video = &k;
  ASSERT_NE(video, nullptr);
  EXPECT_STREQ(video->fallback, "window");
  EXPECT_STREQ(video->meaning, "window, terminal (the one the game runs in), or none for a headless run");

  writeFile("video-typo.cfg", "# mine\nvideo = Window\n");
  struct Case {
    const char* env;     // INK_VIDEO, or null: from the file
    const char* source;  // as the message names it
  } cases[] = {{"Window", "INK_VIDEO: 'Window'"}, {nullptr, "video-typo.cfg:2: video: 'Window'"}};
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv accel("SDL_FRAMEBUFFER_ACCELERATION", "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ink::config().clear();  // as headless, but the screen is the file's or the variable's
    // `video` is left out because a value given through set() would outrank both the file and the
    // variable and hide the typo. The first pair is spelled out so that the list's type can be
    // deduced; the bare braces after it have no type of their own.
    for (auto [key, value] : {std::pair{"audio", "off"},
                              {"frame_ms", "0"},
                              {"splash", "0"},
                              {"seed", "1"},
                              {"log", "video-typo.log"},
                              {"config", "video-typo.cfg"}})
      ink::config().set(key, value);
    // The file holds the same typo in both cases, so when the variable is set the message must
    // name the variable, which outranks the file.
    ScopedEnv env("INK_VIDEO", c.env);
    testing::internal::CaptureStderr();
    const int started = ink::game().startUp();
    // Asked before shutDown(), while the video object can still answer, and only if start-up
    // succeeded and there is one.
    const bool window = started == 0 && ink::game().video() && ink::game().video()->hasWindow();
    ink::game().shutDown();
    const std::string err = testing::internal::GetCapturedStderr();
    ink::config().clear();
    // The same sentence is expected in two places, after "ink: " on standard error and after
    // "config: " in the log.
    const std::string said = std::string(c.source) + " is not window, terminal or none; using window";
    EXPECT_NE(err.find("ink: " + said), std::string::npos) << err;
    EXPECT_EQ(countContaining(lines(readFile("video-typo.log")), "config: " + said), 1) << readFile("video-typo.log");
    // Where SDL has no window support no window can open; the messages are still checked, only the
    // window is not.
    if (ink::game().lastError().find("no window support") == std::string::npos) {
      EXPECT_TRUE(window) << err;
    }
  }
}

// --- Log ----------------------------------------------------------------------------------

class Log : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended a test early, so the next one does not start with this
  // one's log open.
  void TearDown() override { ink::logger().shutDown(); }
};

TEST_F(Log, WritesPrintfStyleLines) {
  // The second argument is the size at which the log rotates; 1 MiB is far more than is written
  // here, so all lines stay in one file.
  ASSERT_EQ(ink::logger().startUp("printf.log", 1 << 20), 0);
  // The file is read while the log is still open, so lines must not wait in a buffer.
  ink::logger().setFlush(true);
  EXPECT_GT(ink::logger().writeLog("%s has %d lives, %.1f%%", "warrior", 3, 99.5), 0);
  // The text brings its own newline and must not get a second one, which would show as an empty
  // line in the list below.
  ink::logger().writeLog("already ends\n");
  std::string big(5000, 'x');
  ink::logger().writeLog("%s", big.c_str());  // longer than any fixed buffer
  // From here on a line starts with the frame number, right-aligned in six columns, and a space.
  ink::logger().setFrame(12);
  ink::logger().writeLog("framed");
  EXPECT_EQ(lines(readFile("printf.log")),
            (std::vector<std::string>{"warrior has 3 lives, 99.5%", "already ends", big, "    12 framed"}));
}

// remove_all() also takes a folder, which one test puts in a log's place, and does not mind a name
// that is not there. ".4" is on the list so that a leftover cannot upset the check that no fourth
// file is kept.
void removeLogs(const std::string& path) {
  for (const char* suffix : {"", ".1", ".2", ".3", ".4"}) std::filesystem::remove_all(path + std::string(suffix));
}

TEST_F(Log, RotatesKeepingThreePreviousFilesEachStartingWithTheRunsHeader) {
  removeLogs("rotate.log");
  ASSERT_EQ(ink::logger().startUp("rotate.log", 4096), 0);
  // These two lines come before any frame is set. They are the header that each later file must
  // repeat at its top.
  ink::logger().writeLog("ink: seed 77 (INK_SEED=77 replays this run)");
  ink::logger().writeLog("config: ink.cfg:3: volume: 'loud' is not a whole number from 0 to 100; using 80");
  std::string line(94, 'a');
  for (int i = 0; i < 300; ++i) {  // about 30,000 bytes: seven rotations
    ink::logger().setFrame(i);
    ink::logger().writeLog("%03d %s", i, line.c_str());
  }
  // Flushing with this last line also pushes out those still buffered before it, so the files can
  // be read while the log is open.
  ink::logger().setFlush(true);
  ink::logger().writeLog("last");
  // Seven rotations make more files than are kept, so the oldest must have been dropped.
  EXPECT_FALSE(std::filesystem::exists("rotate.log.4"));
  std::vector<std::string> newer;
  // Newest first, so that each file can be compared with the one that followed it.
  for (const std::string name : {"rotate.log", "rotate.log.1", "rotate.log.2", "rotate.log.3"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(name));
    // A file ends at the first line that takes it past the limit.
    EXPECT_LE(std::filesystem::file_size(name), 4096u + 104);
    std::vector<std::string> l = lines(readFile(name));
    // Three header lines and at least one of the run's own, the one read as newer[3] on the next
    // pass.
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "ink: seed 77 (INK_SEED=77 replays this run)");
    EXPECT_EQ(l[1].rfind("config: ink.cfg:3:", 0), 0u);
    EXPECT_EQ(l[2].rfind("(the run's header, repeated; the log goes on from rotate.log.1)", 0), 0u);
    // The files follow on from each other, the numbered ones older.
    if (!newer.empty()) {
      // Characters 7 to 9 are the counter, after six columns of frame number and a space. If this
      // file ends at 100, the newer one must go on at 101 after its three header lines. The first
      // pass skips this, and must: its final line is "last", which has no counter.
      EXPECT_EQ(std::stoi(l.back().substr(7, 3)) + 1, std::stoi(newer[3].substr(7, 3)));
    }
    newer = l;
  }
  EXPECT_EQ(lines(readFile("rotate.log")).back(), "   299 last");
  removeLogs("rotate.log");
}

TEST_F(Log, ARotationThatCannotRenameKeepsTheLiveLogAndSaysSoOnce) {
  removeLogs("blocked.log");
  std::filesystem::create_directory("blocked.log.1");  // in the way of the previous file
  ASSERT_EQ(ink::logger().startUp("blocked.log", 4096), 0);
  ink::logger().setFlush(true);
  testing::internal::CaptureStderr();
  // With the counter, a space and the newline a line is 104 bytes, so the fortieth takes the file
  // past 4096, to 4160.
  std::string line(99, 'b');
  for (int i = 0; i < 100; ++i) ink::logger().writeLog("%03d %s", i, line.c_str());
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> said = lines(err);
  EXPECT_EQ(countContaining(said, "cannot rotate the log 'blocked.log' (blocked.log.1 is a folder); it is kept"), 1)
      << err.substr(0, 400);
  EXPECT_EQ(countContaining(said, "the rest of the log goes to standard error"), 1);
  // Nothing lost: the file holds every line up to the limit, standard error the rest.
  std::vector<std::string> kept = lines(readFile("blocked.log"));
  ASSERT_FALSE(kept.empty());
  // The line starts with its counter, not with a frame number, although an earlier test may have
  // set one: startUp() has to begin without it.
  EXPECT_EQ(kept.front().substr(0, 3), "000");
  EXPECT_GE(std::filesystem::file_size("blocked.log"), 4096u);
  // The two places together must hold all 100 lines: with 40 kept in the file, 60 are heard on
  // standard error.
  EXPECT_EQ(countContaining(said, line), 100 - static_cast<int>(kept.size()));
  EXPECT_EQ(said.back().substr(0, 3), "099");
  EXPECT_TRUE(std::filesystem::is_directory("blocked.log.1"));
  EXPECT_FALSE(ink::logger().writeFailed());  // nothing failed to be written
  removeLogs("blocked.log");
}

TEST_F(Log, APipeOrADeviceIsWrittenOnAndNeverRotated) {
  const std::string pipe = "log-reader.fifo";
  removeLogs(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opened before the log opens its end, and without blocking: a plain open for reading would wait
  // for a writer, which this same thread has yet to start.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // someone reads it
  ASSERT_GE(reader, 0);
  ASSERT_EQ(ink::logger().startUp(pipe, 4096), 0);
  ink::logger().setFlush(true);
  // 99 letters and a newline make 100 bytes a line, so 100 lines are 10,000 bytes, more than twice
  // the limit.
  std::string line(99, 'p'), heard;
  char buf[65536];
  for (int i = 0; i < 100; ++i) {
    ink::logger().writeLog("%s", line.c_str());
    // Takes whatever has arrived. On an empty pipe the non-blocking read returns -1, which ends
    // the loop instead of waiting.
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) heard.append(buf, n);
  }
  ink::logger().shutDown();
  ::close(reader);
  EXPECT_EQ(heard.size(), 100u * 100);  // every line, past the limit many times over
  EXPECT_FALSE(std::filesystem::exists(pipe + ".1"));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  removeLogs(pipe);
}

// A reader that goes away (a closed pipe) is a write error like any other: said once, the
// lines go on to standard error, and the run remembers it.
TEST_F(Log, AWriteErrorIsReportedOnceAndRemembered) {
  const std::string pipe = "log-closed.fifo";
  removeLogs(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The reader is still there at this point, so the open succeeds and the first write is what
  // fails.
  ASSERT_EQ(ink::logger().startUp(pipe, 1 << 20), 0);
  ::close(reader);  // gone before the first line
  ink::logger().setFlush(true);
  // Writing to a pipe that has no reader raises SIGPIPE, which by default ends the process.
  // Ignored, it lets the write fail with "Broken pipe", the reason expected below. The former
  // handler is put back afterwards.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the game manager runs
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) ink::logger().writeLog("line %d", i);
  std::string err = testing::internal::GetCapturedStderr();
  std::signal(SIGPIPE, previous);
  EXPECT_TRUE(ink::logger().writeFailed());
  std::vector<std::string> said = lines(err);
  // One notice and then the three lines; a notice for each failed write would make more.
  ASSERT_EQ(said.size(), 4u) << err;
  EXPECT_EQ(said[0], "ink: cannot write the log 'log-closed.fifo' (Broken pipe); the rest of the log goes to "
                     "standard error");
  EXPECT_EQ(said[1], "line 0");  // the line that failed is not lost
  EXPECT_EQ(said[3], "line 2");
  ink::logger().shutDown();
  EXPECT_TRUE(ink::logger().writeFailed());  // until the next start-up
  ASSERT_EQ(ink::logger().startUp("after-full.log", 1 << 20), 0);
  EXPECT_FALSE(ink::logger().writeFailed());
  removeLogs(pipe);
}

// Devices other than the null one, sockets and links are no log: refused at the open.
TEST_F(Log, ADeviceOrALinkIsRefusedAndTheNullDeviceTaken) {
  std::filesystem::remove("log-link.log");
  std::filesystem::create_symlink("elsewhere.log", "log-link.log");
  for (const char* path : {"/dev/full", "/dev/zero", "log-link.log"}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    // With this program name and neither HOME nor XDG_STATE_HOME there is no state folder to turn
    // to, so a refused path must end in -1.
    ink::config().setProgramName("inktest-no-state");
    ScopedEnv home("HOME", nullptr);
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(ink::logger().startUp(path, 1 << 20), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path[0] == '/' ? "is a device, not a file" : "is a symbolic link"), std::string::npos) << err;
    ink::logger().shutDown();
  }
  // Opening through the link would have created its target, so its absence shows that the link was
  // not followed.
  EXPECT_FALSE(std::filesystem::exists("elsewhere.log"));
  std::filesystem::remove("log-link.log");
  EXPECT_EQ(ink::logger().startUp("/dev/null", 1 << 20), 0);
  ink::config().setProgramName("");
}

TEST_F(Log, AnEmptyNameOrAnUnwritableFallbackSayWhatIsWrong) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ink::logger().startUp("", 1 << 20), -1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "ink: the log file name is empty (INK_LOG); logging to standard error\n");
  // A log that is a folder, and a home where no state folder can be made (HOME is a file).
  std::filesystem::create_directories("log-folder.log");
  writeFile("home-is-a-file", "");
  // No folder can be made beneath a regular file, so the fallback fails too, and the message has
  // to give both reasons.
  ScopedEnv home("HOME", (std::filesystem::current_path() / "home-is-a-file").c_str());
  ScopedEnv state("XDG_STATE_HOME", nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ink::logger().startUp("log-folder.log", 1 << 20), -1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot open the log file 'log-folder.log' (Is a directory), nor in the state folder ("),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
  // The reason must be the folder that could not be made, not a later attempt to open a file
  // inside it.
  EXPECT_EQ(err.find("No such file"), std::string::npos) << err;
}

TEST_F(Log, AnUnopenableLogFallsBackToStandardErrorSayingSoOnce) {
  testing::internal::CaptureStderr();
  // -1 does not end the logging: the next line is still written, to standard error, after a single
  // notice that names the path.
  EXPECT_EQ(ink::logger().startUp("no-such-folder/x.log", 1 << 20), -1);
  ink::logger().writeLog("still %s", "heard");
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> out = lines(err);
  ASSERT_EQ(out.size(), 2u) << err;
  EXPECT_NE(out[0].find("no-such-folder/x.log"), std::string::npos);
  EXPECT_EQ(out[1], "still heard");
}

}  // namespace
