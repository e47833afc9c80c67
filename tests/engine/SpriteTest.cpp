// The sprite file reader and loader: good files read as drawn, bad ones refused with a line.
#include <filesystem>

#include "EngineFixture.h"
#include "ink/LogManager.h"
#include "ink/Sprite.h"

namespace {

const std::string kHeader = "ink-sprite 1\nsize 3 2\nframes 1\nslowdown 4\n";

// One file with the format's optional parts: comments, a default colour, a legend with a key
// outside ASCII, colour and background blocks, and lines shorter than the sprite. The second frame
// has art alone.
TEST(SpriteFile, ReadsArtColoursAndBackgrounds) {
  ink::SpriteParse p = ink::parseSprite("# a torch\n"
                                        "ink-sprite 1\n"
                                        "size 3 2\n"
                                        "frames 2\n"
                                        "slowdown 4\n"
                                        "color green\n"
                                        "key r red\n"
                                        "key ☼ bright-yellow\n"
                                        "frame\n"
                                        " ^\n"
                                        "|█|\n"
                                        "colors\n"
                                        ".r\n"
                                        "☼ ☼\n"
                                        "background\n"
                                        "r\n"
                                        "\n"
                                        "end\n"
                                        "# between frames\n"
                                        "\n"
                                        "frame\n"
                                        "ab\n"
                                        "cde\n"
                                        "end\n");
  // Must be an ASSERT, since the next line dereferences the sprite, which is null when parsing
  // fails.
  ASSERT_TRUE(p.sprite) << p.line << ": " << p.error;
  const ink::Sprite& s = *p.sprite;
  EXPECT_EQ(s.getWidth(), 3);
  EXPECT_EQ(s.getHeight(), 2);
  EXPECT_EQ(s.getFrameCount(), 2);
  EXPECT_EQ(s.getSlowdown(), 4);
  const ink::Rgb green = *ink::paletteColor("green"), red = *ink::paletteColor("red");
  const ink::Rgb yellow = *ink::paletteColor("bright-yellow");
  const ink::Frame& f = s.getFrame(0);
  // Cells are read as at(column, row). Row 0 of the first frame has the art " ^", the colours ".r"
  // and the background "r": column 0 is a space on red, column 1 a red '^' without a background,
  // and column 2 has nothing at all.
  EXPECT_EQ(f.at(0, 0).ch, U' ');
  EXPECT_FALSE(f.at(0, 0).transparent());  // a space with a background is opaque
  EXPECT_EQ(f.at(0, 0).bg, red);
  EXPECT_EQ(f.at(1, 0).ch, U'^');
  EXPECT_EQ(f.at(1, 0).fg, red);
  EXPECT_FALSE(f.at(1, 0).hasBg);
  EXPECT_TRUE(f.at(2, 0).transparent());  // a short line is padded
  EXPECT_EQ(f.at(1, 1).ch, U'█');
  EXPECT_EQ(f.at(0, 1).fg, yellow);
  EXPECT_EQ(f.at(1, 1).fg, green);  // a space key keeps the default colour
  EXPECT_EQ(f.at(2, 1).fg, yellow);
  EXPECT_EQ(s.getFrame(1).at(2, 1).ch, U'e');
  EXPECT_TRUE(s.getFrame(1).at(2, 0).transparent());
}

// The mark must be skipped before the first line is compared with "ink-sprite 1", and the carriage
// returns must go with the line ends. One kept in the art row would make it three cells wide in a
// sprite of width 2.
TEST(SpriteFile, AcceptsCrlfAndAByteOrderMark) {
  ink::SpriteParse p = ink::parseSprite("\xEF\xBB\xBFink-sprite 1\r\nsize 2 1\r\nframes 1\r\nslowdown 0\r\n"
                                        "frame\r\nab\r\nend\r\n");
  ASSERT_TRUE(p.sprite) << p.line << ": " << p.error;
  EXPECT_EQ(p.sprite->getFrame(0).at(1, 0).ch, U'b');
  // 0 is a valid slowdown; the table below has -1 refused.
  EXPECT_EQ(p.sprite->getSlowdown(), 0);
}

// Each case breaks one rule in an otherwise plausible file. The limits are tried just outside
// their range: 201 columns, 101 rows, 0 and 65 frames, a slowdown of -1 and 1001.
TEST(SpriteFile, RefusesMalformedFilesWithTheLineAndReason) {
  struct Case {
    // Some literals are split after a hex escape, as in "\x01" "c". A hex escape takes in every
    // hex digit that follows, so without the split the letter c would become part of the number.
    std::string text;
    int line;
    // A fragment looked for anywhere in the message, so the wording around it may change.
    const char* reason;
  };
  const std::string frame = "frame\nabc\nabc\nend\n";
  // clang-format off
  const Case cases[] = {
      {"", 0, "end of file"},
      {"# only a comment\n", 1, "end of file"},
      {"sprite 1\n", 1, "not a sprite file"},
      {"ink-sprite 2\n", 1, "version"},
      {"ink-sprite 1\nsize 3\n", 2, "size"},
      {"ink-sprite 1\nsize 0 2\n", 2, "out of range"},
      {"ink-sprite 1\nsize 201 2\n", 2, "out of range"},
      {"ink-sprite 1\nsize 3 101\n", 2, "out of range"},
      {"ink-sprite 1\nsize -3 2\n", 2, "out of range"},
      {"ink-sprite 1\nsize 99999999999 2\n", 2, "size"},
      {"ink-sprite 1\nsize 3 2\nframes 0\n", 3, "frames"},
      {"ink-sprite 1\nsize 3 2\nframes 65\n", 3, "frames"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1001\n", 4, "slowdown"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown -1\n", 4, "slowdown"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown x\n", 4, "slowdown"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\ncolor chartreuse-ish\n", 5, "colour"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nkey ab red\n", 5, "key"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nkey . red\n", 5, "key"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nkey r nocolour\n", 5, "colour"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nwobble 3\n", 5, "wobble"},
      {"ink-sprite 1\nframes 1\nslowdown 1\n" + frame, 4, "size"},
      {"ink-sprite 1\nsize 3 2\nslowdown 1\n" + frame, 4, "frames"},
      {"ink-sprite 1\nsize 3 2\nframes 1\n" + frame, 4, "slowdown"},
      {kHeader + "frame\nabcd\nabc\nend\n", 6, "wide"},
      {kHeader + "frame\na\tc\nabc\nend\n", 6, "tab"},
      {kHeader + "frame\na\x01" "c\nabc\nend\n", 6, "column 2: control character U+0001"},
      {kHeader + "frame\nab\x7f\nabc\nend\n", 6, "column 3: control character U+007F"},
      {kHeader + "frame\nabc\n\xc2\x9b" "bc\nend\n", 7, "column 1: control character U+009B"},
      {kHeader + "frame\na漢\nabc\nend\n", 6, "column 2: '漢' (U+6F22) is two cells wide"},
      {kHeader + "frame\n😀\nabc\nend\n", 6, "column 1: '😀' (U+1F600) is two cells wide"},
      {kHeader + "frame\nａ\nabc\nend\n", 6, "two cells wide"},  // a fullwidth letter
      {kHeader + "frame\nabc\nae\xcc\x81\nend\n", 7, "column 3: U+0301 takes no cell"},
      {"ink-sprite 1\rsize 3 2\rframes 1\rslowdown 4\r", 1, "carriage return alone (old Mac line ends)"},
      {kHeader + "frame\nabc\r\nabc\rend\r\n", 7, "carriage return alone"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nkey \x7f red\n", 5, "printable"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\nkey 漢 red\n", 5, "one cell wide"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\ncolor \x1b[31mred\n", 5, "unknown colour '\\x1b[31mred'"},
      {"ink-sprite 1\nsize 3 2\nframes 1\nslowdown 1\n" + std::string(5000, 'w') + "\n", 5,
       "unknown header line 'wwwww"},
      {kHeader + "frame\na\xff" "c\nabc\nend\n", 6, "UTF-8"},
      {kHeader + "frame\nabc\n", 6, "end of file"},
      {kHeader + "frame\nabc\nabc\n", 7, "end"},
      {kHeader + "frame\nabc\nabc\nfin\n", 8, "end"},
      {kHeader + "frame\nabc\nabc\ncolors\nq\n\nend\n", 9, "legend"},
      {kHeader + "frame\nabc\nabc\ncolors\n....\n\nend\n", 9, "wider"},
      {kHeader + "frame\nabc\nabc\ncolors\n", 8, "end of file"},
      {kHeader + "frame\nabc\nabc\nbackground\n\n\ncolors\n\n\nend\n", 11, "colors"},
      {kHeader + frame + "frame\nabc\nabc\nend\n", 9, "after the last frame"},
      {"ink-sprite 1\nsize 3 2\nframes 2\nslowdown 1\n" + frame, 8, "2 frames"},
      {"ink-sprite 1\nsize 3 2\nframes 2\nslowdown 1\n" + frame + "art\n", 9, "frame"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ink::SpriteParse p = ink::parseSprite(c.text);
    // Expectations and not assertions, so one failing case does not hide those after it; each
    // prints its text, as the table has no names.
    EXPECT_EQ(p.sprite, nullptr) << c.text;
    EXPECT_EQ(p.line, c.line) << c.text << " -> " << p.error;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.text << " -> " << p.error;
    EXPECT_EQ(p.error.find('\x1b'), std::string::npos) << p.error;  // echoed text is escaped, and cut
    // The case with 5000 letters in a header line is the one that tests this: an error that echoed
    // the whole line would be far longer.
    EXPECT_LT(p.error.size(), 200u) << p.error;
  }
}

TEST(SpriteFile, BoundsTheFileSize) {
  // The padding alone is as long as the limit, so with the header in front the text is over it.
  // The reason must be the size, although the art line is also too wide.
  std::string huge = kHeader + "frame\n" + std::string(ink::kMaxSpriteFileBytes, ' ');
  ink::SpriteParse p = ink::parseSprite(huge);
  EXPECT_EQ(p.sprite, nullptr);
  EXPECT_NE(p.error.find("too large"), std::string::npos);
  // The largest sprite allowed reads.
  std::string art;
  // A newline goes between rows and not after the last one, hence the test for r < 99.
  for (int r = 0; r < 100; ++r) art += std::string(200, '#') + (r < 99 ? "\n" : "");
  std::vector<std::string> frames(64, art);
  // 200 x 100 cells in 64 frames are 1,280,000 bytes of art before line ends and header, so the
  // byte limit cannot go below that without refusing a sprite the other limits allow.
  ink::SpriteParse big = ink::parseSprite(inktest::spriteText(200, 100, frames));
  ASSERT_TRUE(big.sprite) << big.line << ": " << big.error;
  EXPECT_EQ(big.sprite->getFrameCount(), 64);
}

class SpriteLoading : public inktest::Engine {
  void configure() override { ink::config().set("log", "sprite-loading.log"); }
};

TEST_F(SpriteLoading, ABadFileIsLoggedOnceWithFileLineAndReasonAndTheGameGoesOn) {
  // The log is read back while the engine is still running, so its lines must reach the disk as
  // they are written.
  ink::logger().setFlush(true);
  inktest::writeFile("bad-sprite.txt", kHeader + "frame\nabcd\nabc\nend\n");
  EXPECT_EQ(ink::resources().loadSprite("bad-sprite.txt", "bad"), -1);
  EXPECT_EQ(ink::resources().getSprite("bad"), nullptr);
  EXPECT_EQ(ink::resources().loadSprite("missing-sprite.txt", "missing"), -1);
  EXPECT_TRUE(inktest::loadSprite("good", kHeader + "frame\nabc\nabc\nend\n"));
  // Refused for its label, which "good" already holds. The sprite loaded first stays, and the bad
  // line in the file is not reported a second time: the count of 1 below depends on that.
  EXPECT_EQ(ink::resources().loadSprite("bad-sprite.txt", "good"), -1);  // a label is loaded once
  EXPECT_NE(ink::resources().getSprite("good"), nullptr);
  auto* o = new inktest::Probe("o");
  // A label whose load failed is unknown to objects as well. The object simply stays without a
  // sprite, and the frames that follow must run with it.
  EXPECT_EQ(o->setSprite("bad"), -1);
  ink::game().runFrames(2);
  std::vector<std::string> log = inktest::lines(inktest::readFile("sprite-loading.log"));
  int bad = 0, missing = 0;
  for (const std::string& l : log) {
    // The place and the reason must stand on the same log line; two separate lines would not
    // count.
    if (l.find("bad-sprite.txt:6:") != std::string::npos && l.find("wide") != std::string::npos) ++bad;
    if (l.find("missing-sprite.txt") != std::string::npos && l.find("no such file") != std::string::npos) ++missing;
  }
  EXPECT_EQ(bad, 1) << inktest::readFile("sprite-loading.log");
  EXPECT_EQ(missing, 1);
}

}  // namespace
