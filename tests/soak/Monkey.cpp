#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Stinkbane.h"
#include "combat/HeroTypes.h"
#include "ink/Backend.h"
#include "ink/Config.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/LogManager.h"
#include "ink/Snapshot.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"
#include "quest/EnemyCounter.h"

namespace soak {
namespace {

namespace K = ink::Keyboard;

// The objects whose arrival is a new scene, and what each one counts as.
struct SceneType {
  const char* type;
  int MonkeyReport::*tally;
};
// clang-format off
constexpr SceneType kSceneTypes[] = {
    {"QuestStart", &MonkeyReport::titles}, {"Desert", &MonkeyReport::banners},
    {"Swamp", &MonkeyReport::banners},     {"Perculia", &MonkeyReport::banners},
    {"BossFight", &MonkeyReport::banners}, {"GameOver", &MonkeyReport::gameOvers},
    {"Win", &MonkeyReport::wins},
};
// clang-format on

// Title keys by heroType: P plain hero, 1 Wizard, 2 Cleric, 3 Warrior, 4 Rogue.
constexpr K::Key kHeroKeys[] = {K::P, K::NUM1, K::NUM2, K::NUM3, K::NUM4};
constexpr K::Key kWalkKeys[] = {K::W, K::A, K::S, K::D};

ink::RawInput key(ink::RawInput::Kind kind, K::Key k) { return ink::RawInput::ofKey(kind, k); }

ink::RawInput mouse(ink::RawInput::Kind kind, ink::Mouse::Button b, int col, int row) {
  return ink::RawInput::ofMouse(kind, b, ink::Vector(static_cast<float>(col), static_cast<float>(row)));
}

}  // namespace

std::uint64_t worldDigest() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    mix(o->getType().data(), o->getType().size());
    const float f[4] = {o->getPosition().getX(), o->getPosition().getY(), o->getVelocity().getX(),
                        o->getVelocity().getY()};
    mix(f, sizeof f);
  }
  return h;
}

std::string MonkeyReport::summary() const {
  std::ostringstream s;
  s << frames << " frames, " << sessions << " sessions, " << titles << " titles, " << areas << " areas (forest "
    << areasReached[0] << ", desert " << areasReached[1] << ", swamp " << areasReached[2] << ", frost "
    << areasReached[3] << ", boss " << areasReached[4] << "), " << banners << " banners, " << gameOvers
    << " game overs, " << wins << " victories, " << pauses << " pauses; heroes P/1/2/3/4 " << heroChoices[0] << "/"
    << heroChoices[1] << "/" << heroChoices[2] << "/" << heroChoices[3] << "/" << heroChoices[4] << "; at most "
    << maxObjects << " objects; longest scene " << longestSceneSteps << " steps";
  if (digest) s << "; world digest " << std::hex << digest << std::dec;
  if (!failure.empty()) s << "; FAILED: " << failure;
  return s.str();
}

Monkey::Monkey(MonkeyOptions options) : opt_(std::move(options)), state_(opt_.seed * 0x9E3779B97F4A7C15ull + 1) {}

std::uint32_t Monkey::next() {
  // splitmix64: the monkey's choices never touch the game's generator.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

void Monkey::startSession() {
  sessionSeed_ = next() % 1000000 + 1;
  ink::Config& cfg = ink::config();
  // one log per seed: tests run in parallel
  cfg.clearForHeadless(sessionSeed_, "soak-" + std::to_string(opt_.seed) + ".log");
  cfg.set("video", opt_.devices ? "window" : "none");
  cfg.set("audio", opt_.devices ? "on" : "off");
  if (opt_.devices) {
    // Real backends without a display or a sound card; what the caller set wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    cfg.set("scale", "1");
  }
  cfg.set("particles", opt_.particles ? "on" : "off");
  if (!opt_.recordDir.empty()) {
    recordPath_ =
        opt_.recordDir + "/soak-" + std::to_string(opt_.seed) + "-" + std::to_string(rep_.sessions) + ".script";
    cfg.set("record", recordPath_);
  }
  if (ink::game().startUp() != 0) {
    rep_.failure = "start-up failed: " + ink::game().lastError();
    return;
  }
  stinkbane::beginGame();
  ++rep_.sessions;
  held_.clear();
  titleWait_ = 0;
  walkFrames_ = 0;
  pausedFor_ = 0;
  scene_.clear();
  sceneStep_ = 0;
}

void Monkey::endSession() {
  ink::game().shutDown();                                                   // closes the recording
  if (rep_.ok() && !recordPath_.empty()) std::remove(recordPath_.c_str());  // only failures are kept
}

void Monkey::hold(K::Key k, bool down) {
  auto at = std::find(held_.begin(), held_.end(), k);
  if (down && at == held_.end()) {
    held_.push_back(k);
    ink::input().feed(key(ink::RawInput::KEY_DOWN, k));
  } else if (!down && at != held_.end()) {
    held_.erase(at);
    ink::input().feed(key(ink::RawInput::KEY_UP, k));
  }
}

void Monkey::tapKey(K::Key k) {
  ink::input().feed(key(ink::RawInput::KEY_DOWN, k));
  ink::input().feed(key(ink::RawInput::KEY_UP, k));
}

void Monkey::title() {
  // Let the title sit a moment, as a person would, then choose.
  if (titleWait_ == 0) titleWait_ = 1 + below(60);
  if (--titleWait_ > 0) return;
  if (chance(40)) {
    tapKey(K::Q);  // quits the program: the next session starts
    return;
  }
  tapKey(kHeroKeys[below(5)]);
}

void Monkey::walk(const ink::Object* hero, const ink::Object* target) {
  if (--walkFrames_ > 0) return;
  walkFrames_ = 5 + below(50);
  for (K::Key k : kWalkKeys) hold(k, false);
  const int how = below(10);
  if (how < 5 && hero && target) {
    // Toward the nearest skunk: melee heroes must close in, and touching hurts.
    const ink::Vector d = target->getPosition() - hero->getPosition();
    if (std::fabs(d.getX()) > 3) hold(d.getX() < 0 ? K::A : K::D, true);
    if (std::fabs(d.getY()) > 2) hold(d.getY() < 0 ? K::W : K::S, true);
  } else if (how < 8) {
    if (chance(2)) hold(below(2) ? K::A : K::D, true);
    if (chance(2)) hold(below(2) ? K::W : K::S, true);
  }  // else stand still
}

void Monkey::play() {
  const ink::Object* hero = nullptr;
  for (std::string_view type : HERO_TYPES)
    if (ink::ObjectList l = ink::world().objectsOfType(type); !l.empty()) hero = l.front();
  const ink::Object* target = nullptr;
  float best = 1e9f;
  for (ink::Object* s : ink::world().objectsOfType("Skunk")) {
    const float d = hero ? ink::distance(hero, s) : static_cast<float>(below(1000));
    if (d < best) best = d, target = s;
  }
  walk(hero, target);

  // Aim: mostly at the nearest skunk, a little off; sometimes anywhere.
  if (chance(3)) {
    if (target && below(10) < 7) {
      const ink::Vector v = ink::worldToView(target->getPosition());
      mouseCol_ = static_cast<int>(std::lround(v.getX())) + below(7) - 3;
      mouseRow_ = static_cast<int>(std::lround(v.getY())) + below(5) - 2;
    } else {
      mouseCol_ = below(170) - 5;  // now and then just outside the view
      mouseRow_ = below(52) - 2;
    }
    ink::input().feed(mouse(ink::RawInput::MOUSE_MOVE, ink::Mouse::UNDEFINED_MOUSE_BUTTON, mouseCol_, mouseRow_));
  }
  auto click = [&](ink::Mouse::Button b) {
    ink::input().feed(mouse(ink::RawInput::BUTTON_DOWN, b, mouseCol_, mouseRow_));
    ink::input().feed(mouse(ink::RawInput::BUTTON_UP, b, mouseCol_, mouseRow_));
  };
  if (chance(6)) click(ink::Mouse::LEFT);
  if (chance(45)) click(ink::Mouse::RIGHT);
  if (chance(4000)) tapKey(K::Q);  // give up (the plain hero quits the program)
  // Every skunk gone at once: now and then, and surely once a scene has lasted longer than
  // this player's patience (a plain hero cannot kill).
  const int inScene = ink::game().getStepCount() - sceneStep_;
  if (chance(1800) || (inScene > patience_ && chance(60))) tapKey(K::F6);
}

void Monkey::playFrame() {
  if (ink::game().isPaused()) {
    if (--pausedFor_ <= 0) tapKey(K::F10);  // any key resumes; F10 too
  } else if (chance(2500)) {
    pausedFor_ = 2 + below(90);
    ++rep_.pauses;
    tapKey(K::F10);
  } else if (chance(3000)) {
    // The window loses the focus: the engine lets go of every key the monkey holds.
    ink::RawInput lost;
    lost.kind = ink::RawInput::FOCUS_LOST;
    ink::input().feed(lost);
    held_.clear();
  } else if (chance(30000)) {
    ink::RawInput quit;  // the window is closed: the program ends, and is started again
    quit.kind = ink::RawInput::QUIT;
    ink::input().feed(quit);
  } else if (!ink::world().objectsOfType("QuestStart").empty()) {
    title();
  } else {
    play();
  }
  ink::game().frame();
  if (opt_.afterFrame) opt_.afterFrame(rep_.frames);
  if (opt_.digest) rep_.digest = (rep_.digest ^ worldDigest()) * 1099511628211ull;
  ++rep_.frames;
}

std::vector<std::int64_t> Monkey::sceneIds(int* skunks) {
  std::vector<std::int64_t> ids;
  *skunks = 0;
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    const std::string& t = o->getType();
    if (t == "Skunk") {
      ++*skunks;
      continue;
    }
    bool scene = dynamic_cast<EnemyCounter*>(o) != nullptr;
    for (const SceneType& s : kSceneTypes) scene = scene || t == s.type;
    if (scene) ids.push_back(o->getId());
  }
  return ids;
}

bool Monkey::check() {
  const int objects = static_cast<int>(ink::world().objectCount());
  rep_.maxObjects = std::max(rep_.maxObjects, objects);
  if (objects > opt_.maxObjects) {
    rep_.failure =
        std::to_string(objects) + " objects in the world at frame " + std::to_string(ink::game().getFrameCount() - 1);
    return false;
  }
  // Now and then the snapshot of the whole game, as INK_DUMP writes it: one JSON object whose
  // brackets balance outside its strings.
  if (ink::game().getFrameCount() % 997 == 0) {
    const std::string line = ink::makeSnapshot(ink::game().getFrameCount() - 1, ink::game().getStepCount());
    int depth = 0;
    bool inString = false, escaped = false, ok = !line.empty() && line.front() == '{';
    for (char ch : line) {
      if (inString) {
        if (escaped) escaped = false;
        else if (ch == '\\') escaped = true;
        else if (ch == '"') inString = false;
      } else if (ch == '"') {
        inString = true;
      } else if (ch == '{' || ch == '[') {
        ++depth;
      } else if (ch == '}' || ch == ']') {
        ok = ok && --depth >= 0;
      }
    }
    if (!ok || depth != 0 || inString || line.find('\n') != std::string::npos) {
      rep_.failure = "a malformed snapshot at frame " + std::to_string(ink::game().getFrameCount() - 1);
      return false;
    }
  }
  int skunks = 0;
  std::vector<std::int64_t> ids = sceneIds(&skunks);
  const int step = ink::game().getStepCount();
  if (ids != scene_) {
    // Tally what arrived: ids are never reused, so an id not seen last frame is a new scene.
    for (ink::Object* o : ink::world().getAllObjects(true)) {
      if (std::find(ids.begin(), ids.end(), o->getId()) == ids.end() ||
          std::find(scene_.begin(), scene_.end(), o->getId()) != scene_.end())
        continue;
      if (auto* c = dynamic_cast<EnemyCounter*>(o)) {
        ++rep_.areas;
        ++rep_.areasReached[std::clamp(c->getAreaIndex(), 0, 4)];
        if (c->getAreaIndex() == 0) ++rep_.heroChoices[std::clamp(c->getHeroType(), 0, 4)];
        continue;
      }
      for (const SceneType& s : kSceneTypes)
        if (o->getType() == s.type) ++(rep_.*s.tally);
    }
    scene_ = std::move(ids);
    sceneStep_ = step;
    patience_ = 1500 + below(2500);
  }
  const int stuck = step - sceneStep_;  // steps, so a pause is not game time
  rep_.longestSceneSteps = std::max(rep_.longestSceneSteps, stuck);
  if (stuck > opt_.stuckSteps && skunks > 0) {
    rep_.failure = "no new scene for " + std::to_string(stuck) + " steps with " + std::to_string(skunks) +
                   " skunks left, at frame " + std::to_string(ink::game().getFrameCount() - 1);
    return false;
  }
  return true;
}

MonkeyReport Monkey::run() {
  startSession();
  while (rep_.ok() && rep_.frames < opt_.frames) {
    playFrame();
    if (!check()) break;
    if (ink::game().getGameOver()) {  // Q or a closed window: start the program again
      endSession();
      startSession();
    }
  }
  if (!rep_.ok() && !recordPath_.empty()) {
    rep_.failedScript = recordPath_;
    const int frames = ink::game().isStarted() ? ink::game().getFrameCount() : 0;
    ink::game().shutDown();
    std::ofstream(recordPath_, std::ios::app)
        << "# soak: seed " << opt_.seed << ": " << rep_.failure << "\n"
        << "# replay: INK_SEED=" << sessionSeed_ << " INK_FRAMES=" << frames
        << " INK_INPUT=<this file> INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 ./stinkbane\n";
    std::fprintf(stderr, "soak: seed %u failed; session seed %u, input kept in %s\n", opt_.seed, sessionSeed_,
                 recordPath_.c_str());
  }
  endSession();
  return rep_;
}

}  // namespace soak
