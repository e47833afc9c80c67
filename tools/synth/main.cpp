// inksynth-render: renders a text score to a WAV file, or measures rendered files.
//
//   inksynth-render SCORE -o OUT.wav [--stats] [--voices]
//       render (exit 1 on a score error); --stats prints the figures of the result,
//       --voices the level of each voice alone, for balancing a mix
//   inksynth-render --resample RATE [--loop] IN.wav OUT.wav
//       the file at another rate, its whole band kept (--loop: it wraps round, seamless)
//   inksynth-render --measure FILE.wav ...       print duration, peak, true peak, RMS, integrated
//       loudness (EBU R128, one speaker) and seam step
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mastering.h"
#include "Renderer.h"
#include "Resample.h"
#include "ScoreParser.h"
#include "Wav.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: inksynth-render SCORE -o OUT.wav [--stats] [--voices]\n"
                       "       inksynth-render --resample RATE [--loop] IN.wav OUT.wav\n"
                       "       inksynth-render --measure FILE.wav ...\n");
  return 2;
}

struct Figures {
  double seconds, peakDb, truePeakDb, rmsDb, lufs, seam;
};

Figures measure(const std::vector<std::int16_t>& samples) {
  std::vector<double> x(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) x[i] = samples[i] / 32768.0;
  double seam = samples.empty() ? 0.0 : std::abs(x.back() - x.front());
  return {static_cast<double>(samples.size()) / inksynth::kSampleRate, inksynth::toDb(inksynth::peakOf(x)),
          inksynth::truePeakDb(x), inksynth::toDb(inksynth::rmsOf(x)), inksynth::integratedLufs(x, inksynth::kSampleRate),
          seam};
}

int measureFiles(int argc, char** argv) {
  std::printf("| file | duration (s) | peak (dBFS) | true peak (dBTP) | RMS (dBFS) | loudness (LUFS) | seam step |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    inksynth::WavData wav;
    std::string error;
    if (!inksynth::readWav(argv[i], wav, error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      status = 1;
      continue;
    }
    Figures f = measure(wav.samples);
    std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.4f |\n", std::filesystem::path(argv[i]).filename().c_str(),
                f.seconds, f.peakDb, f.truePeakDb, f.rmsDb, f.lufs, f.seam);
  }
  return status;
}

int resampleFile(int argc, char** argv) {
  const bool loop = argc == 6 && std::string(argv[3]) == "--loop";
  if (argc != (loop ? 6 : 5)) return usage();
  char* end = nullptr;
  const long rate = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || rate < 8000 || rate > 192000) {
    std::fprintf(stderr, "--resample %s: a rate from 8000 to 192000 Hz\n", argv[2]);
    return 2;
  }
  const char* in = argv[loop ? 4 : 3];
  const char* out = argv[loop ? 5 : 4];
  inksynth::WavData wav;
  std::string error;
  if (!inksynth::readWav(in, wav, error) || wav.channels != 1) {
    std::fprintf(stderr, "%s: %s\n", in, error.empty() ? "not mono" : error.c_str());
    return 1;
  }
  std::vector<double> x(wav.samples.size());
  for (size_t i = 0; i < x.size(); ++i) x[i] = wav.samples[i] / 32768.0;
  if (!inksynth::writeWav(out, inksynth::quantize(inksynth::resample(x, wav.sampleRate, static_cast<int>(rate), loop)),
                          static_cast<int>(rate))) {
    std::fprintf(stderr, "%s: cannot write\n", out);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--measure") return measureFiles(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "--resample") return resampleFile(argc, argv);
  std::string scorePath, outPath;
  bool stats = false, voices = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) outPath = argv[++i];
    else if (a == "--stats") stats = true;
    else if (a == "--voices") voices = true;
    else if (!a.empty() && a[0] != '-' && scorePath.empty()) scorePath = a;
    else return usage();
  }
  if (scorePath.empty() || outPath.empty()) return usage();

  try {
    inksynth::Score score = inksynth::loadScore(scorePath);
    std::vector<std::int16_t> samples = inksynth::render(score);
    if (!inksynth::writeWav(outPath, samples, inksynth::kSampleRate)) {
      std::fprintf(stderr, "%s: cannot write\n", outPath.c_str());
      return 2;
    }
    if (stats) {
      Figures f = measure(samples);
      // How far the limiter had to reach: the raw mix's crest factor brought to the target.
      std::vector<double> raw = inksynth::renderMix(score);
      double crest = inksynth::toDb(inksynth::peakOf(raw)) - inksynth::toDb(inksynth::rmsOf(raw));
      double limited = std::max(0.0, score.loudnessDb + crest - inksynth::kCeilingDb);
      std::printf("%s: %.2f s, peak %.2f dBFS, true peak %.2f dBTP, RMS %.2f dBFS, %.2f LUFS, seam %.4f, limiter up to %.1f dB\n",
                  outPath.c_str(), f.seconds, f.peakDb, f.truePeakDb, f.rmsDb, f.lufs, f.seam, limited);
    }
    if (voices) {
      // Each voice's share of the raw mix, before levelling.
      const double whole = inksynth::rmsOf(inksynth::renderMix(score));
      for (const inksynth::Voice& v : score.voices) {
        inksynth::Score solo = score;
        solo.voices = {v};
        std::printf("  %-12s %6.1f dB\n", v.name.c_str(),
                    inksynth::toDb(inksynth::rmsOf(inksynth::renderMix(solo)) / whole));
      }
    }
  } catch (const inksynth::ScoreError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
