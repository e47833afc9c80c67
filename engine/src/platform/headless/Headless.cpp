// The headless backends: no window, no input device, no sound. Runs are then driven by input
// scripts and read through snapshots.
#include "ink/Backend.h"

namespace ink {
namespace {

class HeadlessVideo : public VideoBackend {
 public:
  int open(const WindowSettings&, int, int, std::string&) override { return 0; }
  void poll(std::vector<RawInput>&) override {}
  void present(const CellScreen&) override {}
  void close() override {}
  bool hasWindow() const override { return false; }
};

class SilentAudio : public AudioBackend {
 public:
  int open(std::string&) override { return 0; }
  int load(const std::string&, const std::string&, bool, std::string&) override { return next_++; }
  void play(int, bool) override {}
  void stop(int) override {}
  void setVolume(int) override {}
  void setMuted(bool) override {}
  void close() override {}

 private:
  int next_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> createHeadlessVideo() { return std::make_unique<HeadlessVideo>(); }
std::unique_ptr<AudioBackend> createSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace ink
