// The sprite check must catch the faults an artist actually makes: a pose not mirrored, a
// colour forgotten on one side, a file misnamed or resized, an end screen that lingers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Check.h"
#include "Mirror.h"
#include "SpriteRules.h"

namespace {

namespace fs = std::filesystem;

// Parses text that a test expects to be valid. A failure is recorded with its line and message but
// does not stop the test, so callers check for null before using the result.
std::unique_ptr<ink::Sprite> parse(const std::string& text) {
  auto parsed = ink::parseSprite(text);
  EXPECT_TRUE(parsed.sprite) << parsed.line << ": " << parsed.error;
  return std::move(parsed.sprite);
}

// Builds a 3 by 2 sprite that repeats one picture in every frame. `rows` and `colors` each need
// two lines, both ending in a newline; an empty `colors` leaves that section out.
std::string sprite(const std::string& rows, const std::string& colors = "", int frames = 1) {
  std::string s = "ink-sprite 1\nsize 3 2\nframes " + std::to_string(frames) + "\nslowdown 4\nkey r red\nkey g green\n";
  for (int f = 0; f < frames; ++f) {
    s += "frame\n" + rows;
    if (!colors.empty()) s += "colors\n" + colors;
    s += "end\n";
  }
  return s;
}

// A sprite file of the given size whose frames are all a single '*'.
std::string sized(int w, int h, int frames, int slowdown) {
  std::string s = "ink-sprite 1\nsize " + std::to_string(w) + " " + std::to_string(h) + "\nframes " +
                  std::to_string(frames) + "\nslowdown " + std::to_string(slowdown) + "\n";
  for (int f = 0; f < frames; ++f) {
    s += "frame\n*\n";
    // Row 0 is the star, so the loop starts at 1: h = 4 gives the star's row and three blank ones.
    for (int row = 1; row < h; ++row) s += "\n";
    s += "end\n";
  }
  return s;
}

// One matching problem is enough, and an empty list gives false.
bool mentions(const std::vector<art::Problem>& problems, const std::string& word) {
  for (const auto& p : problems)
    if (p.text().find(word) != std::string::npos) return true;
  return false;
}

TEST(Mirror, EveryMirrorImageMirrorsBack) {
  // A character listed in two pairs, or both as a pair and as symmetric, breaks this.
  for (char32_t ch = 0x20; ch < 0x10000; ++ch) {
    auto m = art::mirrorChar(ch);
    if (!m) continue;
    auto back = art::mirrorChar(*m);
    ASSERT_TRUE(back.has_value()) << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(*back, ch) << std::hex << static_cast<unsigned>(ch);
  }
}

TEST(Mirror, KnownPairsAndLopsidedCharacters) {
  // Read two at a time: the character at index 0 must mirror to the one at index 1, and so on, so
  // the length must stay even.
  const std::u32string pairs = U"/\\()<>[]{}◄►▌▐╱╲┌┐└┘▛▜";
  for (std::size_t i = 0; i < pairs.size(); i += 2) EXPECT_EQ(art::mirrorChar(pairs[i]), pairs[i + 1]);
  EXPECT_EQ(art::mirrorChar(U'█'), U'█');
  EXPECT_EQ(art::mirrorChar(U' '), U' ');
  EXPECT_FALSE(art::mirrorChar(U'J').has_value());  // no mirror image exists in the font
}

struct MirrorCase {
  const char* name;
  std::string right, rev;
  const char* expected;  // a word of the problem, or "" for a true mirror
};

TEST(CheckMirror, CellByCell) {
  // A true mirror reverses each row and swaps each character for its mirror image: "/█(" becomes
  // ")█\" and "<o " becomes " o>". Colours are only reversed, so "rg." becomes ".gr".
  const std::string right = sprite("/█(\n<o \n", "rg.\n.r.\n");
  const std::vector<MirrorCase> cases = {
      {"true mirror", right, sprite(")█\\\n o>\n", ".gr\n.r.\n"), ""},
      {"characters copied, not mirrored", right, sprite("(█/\n o<\n", ".gr\n.r.\n"), "mirror of its pair is"},
      {"colour left on the wrong side", right, sprite(")█\\\n o>\n", "rg.\n.r.\n"), "foreground differs"},
      {"a frame short", sprite("/█(\n<o \n", "rg.\n.r.\n", 2), sprite(")█\\\n o>\n", ".gr\n.r.\n"), "frames"},
      {"a lopsided character", sprite("J  \n   \n"), sprite("  J\n   \n"), "no mirror image"},
  };
  for (const auto& c : cases) {
    auto a = parse(c.right), b = parse(c.rev);
    ASSERT_TRUE(a && b) << c.name;
    auto problems = art::checkMirror(*a, *b, "x-rev-spr.txt");
    // The message may use problems.front() because it is built only when the check fails, and then
    // the list is not empty.
    if (*c.expected == '\0') EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front().text();
    else EXPECT_TRUE(mentions(problems, c.expected)) << c.name;
  }
}

TEST(CheckMirror, BackgroundMustMirrorToo) {
  auto a = parse("ink-sprite 1\nsize 2 1\nframes 1\nslowdown 1\nkey r red\nframe\n  \nbackground\nr.\nend\n");
  // The same background as above, where its mirror would be ".r". The characters are blanks, which
  // mirror to themselves, so only the background can differ.
  auto b = parse("ink-sprite 1\nsize 2 1\nframes 1\nslowdown 1\nkey r red\nframe\n  \nbackground\nr.\nend\n");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(mentions(art::checkMirror(*a, *b, "x"), "background differs"));
}

// The real art folder, copied so that each case can break one file.
class SpriteFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so tests of this fixture do not share one.
    dir_ =
        fs::temp_directory_path() / ("art-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(ART_SPRITES_DIR)) fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // check reads it.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file, std::ios::binary) << text; }
  fs::path dir_;
};

TEST_F(SpriteFolder, TheGamesArtPasses) {
  auto problems = art::checkSprites(dir_);
  // One failure for each problem, so a single run lists them together.
  for (const auto& p : problems) ADD_FAILURE() << p.text();
}

struct BreakCase {
  const char* name;
  const char* file;
  std::string text;      // the new contents; empty: the file is deleted
  const char* expected;  // a word of the expected problem
};

TEST_F(SpriteFolder, EachFaultIsReportedAgainstItsFile) {
  const std::string tiny = sized(2, 1, 1, 1);
  // For the end screens the number looked for is frames times slowdown: 2 x 200 is 400 and 5 x 2
  // is 10.
  const std::vector<BreakCase> cases = {
      {"missing file", "cloud-spr.txt", "", "missing"},
      {"unreadable file", "grass-spr.txt", "ink-sprite 2\n", "grass-spr.txt:1: unsupported"},
      {"hero too small", "wizard-spr.txt", tiny, "expected 5..7 x 3..4"},
      {"hero without a walk", "cleric-spr.txt", sized(7, 4, 1, 5), "1 frames, expected 2"},
      {"hero with a longer walk", "warrior-spr.txt", sized(7, 4, 3, 5), "3 frames, expected 2"},
      {"still fireball", "fireball-spr.txt", sized(1, 1, 1, 1), "1 frames, expected 2..64"},
      {"end screen lingers", "win-spr.txt", sized(20, 5, 2, 200), "is 400"},
      {"end screen too brief", "gameover-spr.txt", sized(20, 5, 5, 2), "is 10"},
      {"animation that never plays", "flame-spr.txt", sized(1, 1, 3, 0), "slowdown 0"},
      {"misspelt extra file", "warrior-w-spr.txt", tiny, "not a file of the catalogue"},
      {"disguise of another size", "snow-spr.txt", sized(14, 7, 2, 5), "must equal skunk-king"},
      {"rev drawn at another size", "rogue-rev-spr.txt", sized(6, 4, 1, 1), "differs from its pair"},
  };
  for (const auto& c : cases) {
    // The framework calls SetUp() once for the whole test. Calling it again gives each case a
    // fresh copy of the art; without it the file broken by one case would still be broken in the
    // next.
    SetUp();
    if (c.text.empty()) fs::remove(dir_ / c.file);
    else write(c.file, c.text);
    auto problems = art::checkSprites(dir_);
    bool found = false;
    // One problem must carry both the file's name and the expected words. Other problems beside it
    // do not fail the case.
    for (const auto& p : problems)
      found = found || (p.file == c.file && p.text().find(c.expected) != std::string::npos);
    EXPECT_TRUE(found) << c.name;
  }
}

}  // namespace
