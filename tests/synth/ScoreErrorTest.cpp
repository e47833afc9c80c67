// Mistakes in a score are reported as file:line:column: message.
#include <gtest/gtest.h>

#include "SynthTestUtil.h"

namespace inksynth::test {
namespace {

// One malformed score and the error it must give. The text is only pointed to, not owned, so it
// has to outlive the run of the parameterized tests.
struct BadScore {
  const char* text;
  // Both count from 1: in "tempo fast" the bad value starts at the seventh character, so its
  // column is 7.
  int line, column;
  const char* message;  // a part of the message
};

class ScoreErrorTest : public ::testing::TestWithParam<BadScore> {};

// Shared by the Directives, Notes and Structure suites below. It checks the position and text
// through the accessors, then the same position again in what().
TEST_P(ScoreErrorTest, ReportsLineAndColumn) {
  const BadScore& c = GetParam();
  try {
    parseScore(c.text, "bad.mml");
    // Without this, a score that parses cleanly would pass the test, since the expectations sit
    // only in the catch block.
    FAIL() << "accepted: " << c.text;
  } catch (const ScoreError& e) {
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_EQ(e.column(), c.column) << e.what();
    // A substring match, so the cases pin the telling words and leave the rest of the wording
    // free.
    EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    std::string prefix = "bad.mml:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
    // Searching backwards from position 0 can match only at the very start, so 0 means what()
    // begins with the prefix; a miss gives npos.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
  }
}

const char* kA = "instrument a sine\n";  // most cases start with this line

std::string withA(const char* rest) { return std::string(kA) + rest; }

// Errors about a directive as a whole point at column 1, while errors about one part point at that
// part. In "env=1,2,3" the count is wrong, so the column is 23, where the setting starts; in
// "env=1,2,x,3" it is 31, the x itself.
INSTANTIATE_TEST_SUITE_P(
    Directives, ScoreErrorTest,
    ::testing::Values(BadScore{"tempo fast\n", 1, 7, "not a number"}, BadScore{"tempo 1000\n", 1, 7, "out of range"},
                      BadScore{"bogus 3\n", 1, 1, "unknown directive 'bogus'"},
                      BadScore{"title Untitled\n", 1, 1, "usage: title"}, BadScore{"meter 5/7\n", 1, 9, "meter unit"},
                      BadScore{"loudness -13 dB\n", 1, 1, "usage: loudness"},
                      BadScore{"instrument lead kazoo\n", 1, 17, "unknown wave 'kazoo'"},
                      BadScore{"instrument lead pulse duty=2\n", 1, 28, "out of range"},
                      BadScore{"instrument lead pulse wobble=3\n", 1, 23, "unknown instrument setting 'wobble'"},
                      BadScore{"instrument lead pulse env=1,2,3\n", 1, 23, "needs 4 comma-separated values"},
                      BadScore{"instrument lead pulse env=1,2,x,3\n", 1, 31, "'x' is not a number"},
                      BadScore{"instrument a sine\ninstrument a saw\n", 2, 12, "already defined"},
                      BadScore{"instrument a sine\nkit k o=a\n", 2, 7, "command letter"},
                      BadScore{"instrument a sine\nkit k z=b\n", 2, 9, "unknown instrument 'b'"},
                      BadScore{"instrument a sine\nvoice v echo=5000,0.5,0.5\nv: @a c\n", 2, 14, "echo delay"},
                      BadScore{"", 1, 1, "no voices"}));

// Kept as text so the columns can be counted by eye: "v: @a " is six characters.
// clang-format off
const BadScore kNoteErrors[] = {
    {"v: @a c d x\n", 2, 11, "unexpected 'x'"},
    {"v: @a c7\n", 2, 8, "length 7 is not a note value"},
    {"v: @a o9 c\n", 2, 7, "octave must be 0 to 8"},
    {"v: @a v16 c\n", 2, 7, "volume must be 0 to 15"},
    {"v: @a o8 b > c\n", 2, 12, "octave out of range"},
    {"v: @b c\n", 2, 5, "unknown instrument or kit 'b'"},
    {"v: c\n", 2, 4, "no instrument chosen"},
    {"v: @a [c d\n", 2, 7, "'[' without a closing ']'"},
    {"v: @a c ]\n", 2, 9, "']' without a matching '['"},
    {"v: @a c : d\n", 2, 9, "only allowed inside [ ]"},
    {"v: @a c d e |\n", 2, 13, "bar check: this bar holds 3/4 too much or 1/4 too little (bar 1)"},
    {"v: @a c &\n", 2, 9, "ties to nothing"},
    {"v: @a c & r\n", 2, 11, "followed by a note"},
    {"v: @a & c\n", 2, 7, "'&' must follow a note"},
    {"v: @a (c e) & c\n", 2, 15, "a tie joins 2 notes to 1"},
    {"v: @a (c4 e)\n", 2, 9, "put the chord's length after ')'"},
    {"v: @a (c e\n", 2, 7, "'(' without a closing ')'"},
    {"v: @a $nope\n", 2, 8, "unknown macro 'nope'"},
    {"v: @a l c\n", 2, 7, "'l' needs a note value"},
    {"v: @a [[[c]999]999]999\n", 2, 10, "far too long"},  // stops before memory runs out
    {"v: @a [[[r]999]999]999\n", 2, 10, "far too long"},
};
// clang-format on

std::vector<BadScore> noteErrors() {
  // Call this function just once: a second call would append beyond the reserved room and could
  // move the strings that the first call's cases point into.
  static std::vector<std::string> texts;  // keeps the joined texts alive for the cases
  std::vector<BadScore> cases;
  // Reserving room for all the cases keeps push_back from reallocating. A move could leave earlier
  // c_str() pointers dangling, above all for short strings, whose characters may live inside the
  // string object.
  texts.reserve(std::size(kNoteErrors));
  for (const BadScore& c : kNoteErrors) {
    texts.push_back(withA(c.text));
    // The pointer comes from the stored string, not from the temporary withA returned. Line and
    // column are copied unchanged because the table already counts the instrument line.
    cases.push_back({texts.back().c_str(), c.line, c.column, c.message});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Notes, ScoreErrorTest, ::testing::ValuesIn(noteErrors()));

INSTANTIATE_TEST_SUITE_P(
    Structure, ScoreErrorTest,
    ::testing::Values(
        // A mistake inside a macro is reported where the macro was written.
        BadScore{"def m = c x\ninstrument s sine\nv: @s $m\n", 1, 11, "unexpected 'x'"},
        BadScore{"def a = c $a\ninstrument s sine\nv: @s $a\n", 1, 11, "macro 'a' calls itself"},
        BadScore{"instrument a sine\nloop\nv: @a c d\nw: @a c\n", 4, 1, "ends 1/4 before the longest voice"},
        BadScore{"instrument a sine\nkit k z=a\nv: @k y\n", 3, 7, "kit 'k' has no sound 'y'"},
        BadScore{"instrument a sine\nvoice v gain=0\n", 2, 7, "voice 'v' has no notes"},
        // Comments and blank lines still count as lines.
        BadScore{"; comment\n\ninstrument a sine\n\nv: @a c   ; fine\nv: @a z\n", 6, 7, "unexpected 'z'"},
        BadScore{"instrument a sine\r\nv: @a c q9\r\n", 2, 9, "gate"}));

// With no text to point into, the position is 0:0, which cannot be confused with a real one since
// those start at 1.
TEST(ScoreErrorTest, UnreadableFileIsReported) {
  try {
    loadScore("no/such/score.mml");
    FAIL();
  } catch (const ScoreError& e) {
    // Compares the whole string, so the path as given, the separators and the wording are all
    // fixed here.
    EXPECT_EQ(std::string(e.what()), "no/such/score.mml:0:0: cannot read the score");
  }
}

}  // namespace
}  // namespace inksynth::test
