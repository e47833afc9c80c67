// Checks every sound file the build rendered into the game's sounds/ folder: what the
// game's loader needs (the header), and what a listener would notice (length, clipping,
// loudness between tracks, a click where a loop jumps back).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Loudness.h"

namespace {

enum class Kind { Title, Area, Ambience, EndScreen, Hurt };

// What each of the game's sounds is meant to be, by its label.
struct Role {
  const char* label;
  Kind kind;
  const char* playsWith = nullptr;  // an ambience's melody track, by its label
  double maxSeconds = 0.0;          // hurt sounds only
};

// clang-format off
const Role kRoles[] = {
    {"start music", Kind::Title},
    {"forest bgm", Kind::Area},
    {"desert bgm", Kind::Area},
    {"desert ambience", Kind::Ambience, "desert bgm"},
    {"swamp bgm", Kind::Area},
    {"swamp ambience", Kind::Ambience, "swamp bgm"},
    {"perculia bgm", Kind::Area},
    {"perculia ambience", Kind::Ambience, "perculia bgm"},
    {"boss music", Kind::Area},
    {"game over", Kind::EndScreen},
    {"victory", Kind::EndScreen},
    {"skunk hurt", Kind::Hurt, nullptr, 0.5},
    {"mephitidae hurt", Kind::Hurt, nullptr, 1.0},
};
// clang-format on

struct Listed {
  const char* label;
  const char* score;
};

#define STINKBANE_MUSIC(label, score) {label, score},
#define STINKBANE_SOUND(label, score) {label, score},
const Listed kListed[] = {
#include "SoundList.h"
};
#undef STINKBANE_MUSIC
#undef STINKBANE_SOUND

const Listed* listed(const char* label) {
  for (const Listed& l : kListed)
    if (std::string(l.label) == label) return &l;
  return nullptr;
}

struct Track {
  std::string label;
  std::string file;  // in sounds/
  Kind kind;
  std::string playsWith;  // an ambience's melody file
  double maxSeconds;
};

// The game's list joined with the roles; a sound without a role (or a role without a sound) is
// reported by its own test.
const std::vector<Track> kTracks = [] {
  std::vector<Track> tracks;
  for (const Listed& l : kListed)
    for (const Role& r : kRoles)
      if (std::string(r.label) == l.label) {
        const Listed* melody = r.playsWith ? listed(r.playsWith) : nullptr;
        tracks.push_back({l.label, std::string(l.score) + ".wav", r.kind,
                          melody ? std::string(melody->score) + ".wav" : "", r.maxSeconds});
      }
  return tracks;
}();

constexpr int kRate = 22050;
const double kPeakLimit = 32768.0 * std::pow(10.0, -1.0 / 20.0);  // -1 dBFS

struct Sound {
  std::vector<std::uint8_t> bytes;
  std::vector<double> samples;  // -1..1
};

std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

const Sound& load(const std::string& file) {
  static std::map<std::string, Sound> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  Sound s;
  std::ifstream in(std::string(INK_SOUNDS_DIR) + "/" + file, std::ios::binary);
  s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (s.bytes.size() >= 44)
    for (size_t i = 44; i + 1 < s.bytes.size(); i += 2)
      s.samples.push_back(static_cast<std::int16_t>(le16(&s.bytes[i])) / 32768.0);
  return cache[file] = s;
}

double rmsDb(const std::vector<double>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return 10 * std::log10(sum / static_cast<double>(to - from));
}
double rmsDb(const std::vector<double>& x) { return rmsDb(x, 0, x.size()); }

bool loops(const Track& t) { return t.kind != Kind::Hurt; }
bool isMusic(const Track& t) { return t.kind == Kind::Title || t.kind == Kind::Area || t.kind == Kind::EndScreen; }

void PrintTo(const Track& t, std::ostream* os) { *os << t.file; }

class SoundFileTest : public ::testing::TestWithParam<Track> {};

std::string trackName(const ::testing::TestParamInfo<Track>& info) {
  std::string n = info.param.file;
  n = n.substr(0, n.find('.'));
  for (char& c : n)
    if (c == '-') c = '_';
  return n;
}

// Canonical 44-byte header: 16-bit PCM, mono, 22050 Hz, sizes that match the file.
TEST_P(SoundFileTest, HeaderIsPlain16BitPcm) {
  const Sound& s = load(GetParam().file);
  ASSERT_GE(s.bytes.size(), 44u) << "missing or truncated: " << GetParam().file;
  const std::uint8_t* b = s.bytes.data();
  EXPECT_EQ(std::memcmp(b, "RIFF", 4), 0);
  EXPECT_EQ(le32(b + 4), s.bytes.size() - 8);
  EXPECT_EQ(std::memcmp(b + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(le32(b + 16), 16u);
  EXPECT_EQ(le16(b + 20), 1) << "PCM";
  EXPECT_EQ(le16(b + 22), 1) << "mono";
  EXPECT_EQ(le32(b + 24), static_cast<std::uint32_t>(kRate));
  EXPECT_EQ(le32(b + 28), static_cast<std::uint32_t>(kRate * 2));
  EXPECT_EQ(le16(b + 32), 2);
  EXPECT_EQ(le16(b + 34), 16);
  EXPECT_EQ(std::memcmp(b + 36, "data", 4), 0);
  EXPECT_EQ(le32(b + 40), s.bytes.size() - 44);
}

TEST_P(SoundFileTest, LastsLongEnough) {
  const Track& t = GetParam();
  double seconds = static_cast<double>(load(t.file).samples.size()) / kRate;
  switch (t.kind) {
    case Kind::Title: EXPECT_GE(seconds, 45.0); break;
    case Kind::Hurt:
      EXPECT_LT(seconds, t.maxSeconds);
      EXPECT_GT(seconds, 0.08);  // long enough to be heard at all
      break;
    default: EXPECT_GE(seconds, 30.0); break;
  }
  EXPECT_LT(seconds, 120.0) << "keep the files small";
}

TEST_P(SoundFileTest, PeaksStayUnderMinusOneDb) {
  const Sound& s = load(GetParam().file);
  ASSERT_FALSE(s.samples.empty());
  double peak = 0;
  for (double v : s.samples) peak = std::max(peak, std::abs(v) * 32768.0);
  EXPECT_LE(peak, kPeakLimit);
  EXPECT_GT(peak, kPeakLimit / 8) << "suspiciously quiet";
  // And between the samples, where a card's filter plays them: the file's promise is true peaks.
  EXPECT_LE(inksynth::truePeakDb(s.samples), -1.0);
}

// Where the game jumps from the last sample back to the first, nothing must click. A
// click is a break in the waveform: across the seam, the step from sample to sample
// and its change (the second difference, which a break makes spike) must be small and
// no bigger than the signal's own just around the seam (wind noise moves further from
// one sample to the next than a held flute note does).
TEST_P(SoundFileTest, LoopSeamDoesNotClick) {
  const Track& t = GetParam();
  if (!loops(t)) GTEST_SKIP() << "one-shot sound";
  const std::vector<double>& x = load(t.file).samples;
  const size_t n = x.size();
  ASSERT_GT(n, static_cast<size_t>(kRate));
  auto at = [&](long i) {
    return x[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
  };
  auto step = [&](long i) { return std::abs(at(i) - at(i - 1)); };                  // into sample i
  auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };  // at sample i
  double stepAround = 0, bendAround = 0;
  for (long k = 2; k <= 48; ++k) {
    stepAround = std::max({stepAround, step(k), step(-k + 1)});
    bendAround = std::max({bendAround, bend(k), bend(-k)});
  }
  const double seamStep = step(0);
  const double seamBend = std::max(bend(0), bend(-1));
  EXPECT_LT(seamStep, 0.05) << "sample step at the seam";
  EXPECT_LE(seamStep, std::max(0.005, 1.5 * stepAround)) << "the seam jumps more than the signal around it";
  EXPECT_LE(seamBend, std::max(0.005, 1.5 * bendAround)) << "the waveform breaks at the seam";
}

INSTANTIATE_TEST_SUITE_P(Rendered, SoundFileTest, ::testing::ValuesIn(kTracks), trackName);

// Every sound the game lists is checked for what it is, and every role names a listed sound.
TEST(SoundList, EachListedSoundHasOneRoleAndEachRoleASound) {
  for (const Listed& l : kListed) {
    int roles = 0;
    for (const Role& r : kRoles) roles += std::string(r.label) == l.label;
    EXPECT_EQ(roles, 1) << "\"" << l.label << "\" (music/" << l.score << ".mml)";
  }
  for (const Role& r : kRoles) {
    EXPECT_NE(listed(r.label), nullptr) << "no sound \"" << r.label << "\" in the game's list";
    if (r.playsWith) {
      EXPECT_NE(listed(r.playsWith), nullptr) << r.label << " plays with " << r.playsWith;
    }
  }
}

// The melody tracks sit at one loudness, so changing area does not jump in level.
TEST(SoundLevels, MusicTracksAreEquallyLoud) {
  double lo = 1e9, hi = -1e9;
  std::string quietest, loudest;
  for (const Track& t : kTracks) {
    if (!isMusic(t)) continue;
    double db = rmsDb(load(t.file).samples);
    if (db < lo) lo = db, quietest = t.file;
    if (db > hi) hi = db, loudest = t.file;
  }
  EXPECT_LE(hi - lo, 3.0) << quietest << " at " << lo << " dBFS, " << loudest << " at " << hi << " dBFS";
  EXPECT_GT(lo, -24.0);
}

// An ambience plays under its melody track, about 10 dB below it.
TEST(SoundLevels, AmbienceSitsTenDbUnderItsMelody) {
  for (const Track& t : kTracks) {
    if (t.kind != Kind::Ambience) continue;
    double gap = rmsDb(load(t.playsWith).samples) - rmsDb(load(t.file).samples);
    EXPECT_NEAR(gap, 10.0, 2.0) << t.file << " under " << t.playsWith;
  }
}

// The hits are levelled by loudness, not RMS, well over the loudest music (the mix's own
// figures, with the music going on under them, are inkmix-measure's), and the king's, the one
// that matters most, is the louder: a growl that reaches up into the bite of the highs.
TEST(SoundLevels, HitsStandOverTheLoudestMusic) {
  const auto lufs = [](const std::string& file) { return inksynth::integratedLufs(load(file).samples, kRate); };
  double loudestMusic = -100;
  for (const Track& t : kTracks)
    if (isMusic(t)) loudestMusic = std::max(loudestMusic, lufs(t.file));
  for (const Track& t : kTracks)
    if (t.kind == Kind::Hurt) EXPECT_GE(lufs(t.file) - loudestMusic, 4.5) << t.file;
}

}  // namespace
