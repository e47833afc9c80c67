// WAV files: the header the game's loader expects, and reading back what was written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Wav.h"

namespace inksynth {
namespace {

TEST(WavTest, HeaderIsCanonical16BitMonoPcm) {
  // Three samples make 6 data bytes, so the file is 44 + 6 = 50 bytes and the RIFF size is 50 - 8
  // = 42.
  std::vector<std::uint8_t> b = encodeWav({1, -2, 32767}, 22050);
  // Numbers are little-endian: 0x22 0x56 is 22050, and 0x44 0xac is 44100, the bytes per second at
  // 2 bytes a sample.
  const std::uint8_t expected[44] = {'R', 'I', 'F', 'F', 42, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xac,
                                     0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  6,    0,   0,   0};
  // Must stop the test on failure, as the iterator ranges below rely on at least 44 bytes.
  ASSERT_EQ(b.size(), 50u);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 44), std::vector<std::uint8_t>(expected, expected + 44));
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 44, b.end()),
            (std::vector<std::uint8_t>{1, 0, 0xfe, 0xff, 0xff, 0x7f}));  // little-endian samples
}

class WavFileTest : public ::testing::Test {
 protected:
  // Built while the fixture is constructed, when the current test is already known; its name keeps
  // the tests of this fixture from sharing a file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("inksynth-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav"))
                         .string();
  // Runs after a failed ASSERT too; the result is ignored, so a file that was never written does
  // no harm.
  void TearDown() override { std::remove(path.c_str()); }
  void writeBytes(const std::vector<std::uint8_t>& b) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // readWav opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

TEST_F(WavFileTest, ReadsBackWhatWasWritten) {
  // Zero, both signs and the two 16-bit extremes, where a slip in sign or byte order would show.
  std::vector<std::int16_t> samples = {0, 100, -100, 32767, -32768};
  ASSERT_TRUE(writeWav(path, samples, 22050));
  WavData wav;
  std::string error;
  ASSERT_TRUE(readWav(path, wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.samples, samples);
}

TEST_F(WavFileTest, RejectsDamagedFiles) {
  // A valid file of 52 bytes, so its RIFF size is 44. Each case spoils a fresh copy of it.
  std::vector<std::uint8_t> good = encodeWav({1, 2, 3, 4}, 22050);
  struct Damage {
    const char* what;
    size_t offset;
    std::uint8_t value;
    // The last case writes back the 'R' already there, so the cut to 47 bytes is its only damage:
    // the header still promises 52.
    size_t truncateTo;  // 0 = keep the length
  };
  // clang-format off
  const Damage cases[] = {
      {"RIFF", 0, 'X', 0},
      {"RIFF size", 4, 99, 0},
      {"not 16-bit PCM", 20, 3, 0},  // format 3 is floating point
      {"not 16-bit PCM", 34, 8, 0},  // 8 bits per sample
      {"block align", 32, 4, 0},
      {"past the end", 40, 200, 0},  // data chunk longer than the file
      {"RIFF size", 0, 'R', 47},     // cut short
  };
  // clang-format on
  for (const Damage& d : cases) {
    std::vector<std::uint8_t> b = good;
    b[d.offset] = d.value;
    if (d.truncateTo) b.resize(d.truncateTo);
    writeBytes(b);
    WavData wav;
    std::string error;
    EXPECT_FALSE(readWav(path, wav, error)) << d.what;
    // Checking the reason as well shows that the intended check refused the file, not some other
    // one.
    EXPECT_NE(error.find(d.what), std::string::npos) << d.what << ": got '" << error << "'";
  }
}

}  // namespace
}  // namespace inksynth
