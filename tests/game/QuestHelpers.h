#pragma once
// Helpers for the quest flow's tests: the music switch without rendered sound files, sprites
// of a chosen length, bare objects standing in for a type, and a census of the world.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "Catalogue.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "ink/Object.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"

namespace quest_test {

// A file name of this test process's own: test programs may run side by side in one folder.
inline std::string scratch(const std::string& name) { return "quest-test-" + std::to_string(::getpid()) + "-" + name; }

// clang-format off
// Loads a short silent WAV under every music label that the catalogue could not load, so that
// play and stop are seen in playingMusic() even before the sound files are rendered.
inline void ensureMusic() {
  const std::string path = scratch("silence.wav");
  {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t samples = 80;
    out.write("RIFF", 4); u32(36 + samples * 2); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    out.write("data", 4); u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
  }
  for (const CatalogueEntry& track : musicCatalogue())
    if (!ink::resources().getMusic(track.label)) ink::resources().loadMusic(path, track.label);
  std::remove(path.c_str());
}

// The labels now playing, sorted.
inline std::vector<std::string> playing() {
  std::vector<std::string> labels = ink::resources().playingMusic();
  std::sort(labels.begin(), labels.end());
  return labels;
}

inline std::vector<std::string> sorted(std::vector<std::string> labels) {
  std::sort(labels.begin(), labels.end());
  return labels;
}

// Loads a one-cell stand-in under a sprite label the art does not provide yet, so that the
// rules that switch sprites can be seen without the art.
inline void ensureSprite(const std::string& label) {
  if (ink::resources().getSprite(label)) return;
  const std::string path = scratch("standin.txt");
  {
    std::ofstream out(path);
    out << "ink-sprite 1\nsize 1 1\nframes 1\nslowdown 0\nframe\n#\nend\n";
  }
  ink::resources().loadSprite(path, label);
  std::remove(path.c_str());
}

inline void ensureSprites(std::initializer_list<const char*> labels) {
  for (const char* label : labels) ensureSprite(label);
}

// Puts a w x h sprite of `frames` pictures at `slowdown` under the label, replacing the art's.
inline void replaceSprite(const std::string& label, int frames, int slowdown, int w = 3, int h = 1) {
  const std::string path = scratch(std::to_string(frames) + "x" + std::to_string(slowdown) + ".txt");
  {
    std::ofstream out(path);
    out << "ink-sprite 1\nsize " << w << " " << h << "\nframes " << frames << "\nslowdown " << slowdown
        << "\n";
    for (int f = 0; f < frames; ++f) {
      out << "frame\n";
      for (int r = 0; r < h; ++r) out << std::string(w, static_cast<char>('a' + f % 26)) << "\n";
      out << "end\n";
    }
  }
  ink::resources().unloadSprite(label);
  ink::resources().loadSprite(path, label);
  std::remove(path.c_str());
}

// A bare object of the type, for the rules that clear the world by type.
inline ink::Object* standIn(const std::string& type, ink::Vector at = ink::Vector(3, 3)) {
  auto* o = new ink::Object();
  o->setType(type);
  o->setSolidness(ink::SPECTRAL);
  o->setPosition(at);
  return o;
}

// An object of any type that only records the damage and freezes delivered to it.
class Probe : public ink::Object {
 public:
  explicit Probe(const std::string& type, ink::Vector at = ink::Vector(100, 60)) {
    setType(type);
    setPosition(at);
  }
  int eventHandler(const ink::Event* e) override {
    if (const auto* d = dynamic_cast<const EventDamage*>(e)) {
      ++hits;
      damage += d->getDamage();
      return 1;
    }
    if (e->getType() == FREEZE_EVENT) {
      ++freezes;
      return 1;
    }
    return 0;
  }
  int hits = 0, damage = 0, freezes = 0;
};
// clang-format on

// How many objects of each type the world holds.
inline std::map<std::string, int> census() {
  std::map<std::string, int> n;
  for (ink::Object* o : ink::world().getAllObjects(true)) ++n[o->getType()];
  return n;
}

}  // namespace quest_test
