// inkmix-measure: plays each land's music and ambience through the game's own mixer (the one
// the SDL backend feeds the device from) for two minutes at volume 80, with 40 hits at random
// times and then 40 bursts of three at once, and prints what a listener would hear:
//
//   inkmix-measure SOUNDS_DIR
//
// the mix's integrated loudness (EBU R128, on two speakers: the mono mix on both) and true
// peak; each hit's loudness over its length above the music's short-term loudness (the 3 s up
// to the hit's end; the median and the least); how far the
// effects' gain was pulled back; and how far the music moved under a burst of three.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mixer.h"
#include "Wav.h"

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 120;
constexpr int kHits = 40;
constexpr double kTwoSpeakers = 3.01;  // the same mono mix on both speakers

struct Land {
  const char* name;
  std::vector<const char*> music;
  const char* hit;
};
const Land kLands[] = {
    {"forest", {"forest-bgm"}, "skunk-hurt"},
    {"desert", {"hual-hadi", "desert-ambience"}, "skunk-hurt"},
    {"swamp", {"swamp-bgm", "swamp-ambience"}, "skunk-hurt"},
    {"perculia", {"perculia-bgm", "perculia-ambience"}, "skunk-hurt"},
    {"boss fight", {"long-fangs", "perculia-ambience"}, "skunk-king-hurt"},
};

std::vector<std::int16_t> read(const std::string& dir, const std::string& name, bool upsideDown = false) {
  inksynth::WavData wav;
  std::string error;
  if (!inksynth::readWav(dir + "/" + name + ".wav", wav, error)) {
    std::fprintf(stderr, "%s/%s.wav: %s\n", dir.c_str(), name.c_str(), error.c_str());
    std::exit(1);
  }
  if (upsideDown)
    for (auto& s : wav.samples) s = static_cast<std::int16_t>(-std::max<int>(s, -32767));
  return wav.samples;
}

struct Run {
  std::vector<double> out;
  std::vector<float> effectsGain;  // the least per hit time, over the hit's length
};

// The land for kSeconds with `together` hits at each of `times` (sample numbers).
Run play(const std::string& dir, const Land& land, bool upsideDown, const std::vector<std::size_t>& times,
         int together, std::size_t hitLength) {
  ink::platform::Mixer mixer(kRate);
  mixer.setLevel(0.8f);
  for (const char* track : land.music) mixer.play(mixer.add(read(dir, track, upsideDown), true), true);
  const int hit = mixer.add(read(dir, land.hit), false);
  Run run;
  run.out.reserve(static_cast<std::size_t>(kSeconds * kRate));
  std::vector<float> block(32);
  std::size_t next = 0;
  bool started = false;
  float least = 1;
  for (std::size_t at = 0; at < static_cast<std::size_t>(kSeconds * kRate); at += block.size()) {
    if (next < times.size() && at >= times[next] && !started) {
      for (int i = 0; i < together; ++i) mixer.play(hit, false);
      started = true;
      least = 1;
    }
    mixer.render(block.data(), block.size());
    least = std::min(least, mixer.effectsGain());
    run.out.insert(run.out.end(), block.begin(), block.end());
    if (next < times.size() && at >= times[next] + hitLength) {
      run.effectsGain.push_back(least);
      ++next;
      started = false;
    }
  }
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: inkmix-measure SOUNDS_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::printf("| land | music alone (LUFS, two speakers) | with hits | true peak (dBTP) | hit over music: median (LU) | least (LU) |"
              " hits held back | most (dB) | music moved under three hits (dB) |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Land& land : kLands) {
    const std::size_t hitLength = read(dir, land.hit).size();
    std::mt19937 random(1234);
    std::vector<std::size_t> times;
    for (int i = 0; i < kHits; ++i)
      times.push_back(std::uniform_int_distribution<std::size_t>(kRate, static_cast<std::size_t>((kSeconds - 2) * kRate))(random));
    std::sort(times.begin(), times.end());
    // Hits at least a hit apart, so each is measured alone.
    times.erase(std::unique(times.begin(), times.end(), [&](std::size_t a, std::size_t b) { return b - a < 2 * hitLength; }),
                times.end());

    const Run plain = play(dir, land, false, times, 1, hitLength);
    const Run flipped = play(dir, land, true, times, 1, hitLength);
    const Run alone = play(dir, land, false, {}, 0, hitLength);  // for the music under the bursts
    std::vector<double> margins;
    int heldBack = 0;
    float mostHeld = 1;
    for (std::size_t h = 0; h < times.size(); ++h) {
      // The hits are the same in both runs, the music upside down in one: half the sum is the
      // hits as heard in the mix, half the difference the music.
      // The hit over its own length against the music's short-term loudness (the 3 s up to
      // the hit's end), as a listener weighs a sound against the music going on.
      const std::size_t from = (times[h] + 31) / 32 * 32 + ink::platform::Mixer::kLatency, to = from + hitLength;
      const std::size_t musicFrom = to > 3 * kRate ? to - 3 * kRate : 0;
      std::vector<double> hits(to), music(to);
      for (std::size_t i = musicFrom; i < to; ++i) {
        hits[i] = (plain.out[i] + flipped.out[i]) / 2;
        music[i] = (plain.out[i] - flipped.out[i]) / 2;
      }
      margins.push_back(inksynth::stretchLufs(hits, kRate, from, to) - inksynth::stretchLufs(music, kRate, musicFrom, to));
      if (h < plain.effectsGain.size() && plain.effectsGain[h] < 0.99f) ++heldBack;
      if (h < plain.effectsGain.size()) mostHeld = std::min(mostHeld, plain.effectsGain[h]);
    }

    // Bursts of three: the music under them against the music alone, in 50 ms blocks.
    const Run burst = play(dir, land, false, times, 3, hitLength);
    const Run burstFlipped = play(dir, land, true, times, 3, hitLength);
    double moved = 0;
    for (std::size_t t : times)
      for (std::size_t at = t; at + kRate / 20 < std::min(burst.out.size(), t + 3 * hitLength); at += kRate / 20) {
        double under = 0, before = 0;
        for (std::size_t i = at; i < at + kRate / 20; ++i) {
          const double m = (burst.out[i] - burstFlipped.out[i]) / 2;
          under += m * m;
          before += alone.out[i] * alone.out[i];
        }
        if (before > 1e-6 * kRate / 20) moved = std::max(moved, std::abs(10 * std::log10(under / before)));
      }
    std::printf("| %s | %.1f | %.1f | %.2f | %+.1f | %+.1f | %d of %zu | %.1f | %.2f |\n", land.name,
                inksynth::integratedLufs(alone.out, kRate) + kTwoSpeakers, inksynth::integratedLufs(plain.out, kRate) + kTwoSpeakers,
                std::max(inksynth::truePeakDb(plain.out), inksynth::truePeakDb(burst.out)), median(margins),
                *std::min_element(margins.begin(), margins.end()), heldBack, times.size(),
                -20 * std::log10(std::max(mostHeld, 1e-6f)), moved);
  }
  return 0;
}
