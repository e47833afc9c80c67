/*
 * Keeps two kinds of moving specks: short-lived bursts, held in one capped list, and
 * precipitation, made of world objects that wrap around the world's edges. The add functions for
 * bursts fill the list, updateParticles moves and ages its entries and drops the spent ones, and
 * drawParticles paints the rest, dimmer with age. Bursts take their random numbers from a separate
 * sequence, so the number and order of draws in each function decide how later bursts look. The
 * on/off switch stops new bursts, but neither precipitation nor bursts already flying.
 */
#include "ink/Particles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/RandomSequence.h"
#include "ink/Config.h"
#include "ink/DisplayManager.h"
#include "ink/EventOut.h"
#include "ink/Object.h"
#include "ink/Random.h"
#include "ink/WorldManager.h"

namespace ink {
namespace {

constexpr float kPi = 3.14159265f;
// Shared by all bursts together; once it is reached, new particles are dropped and the old ones
// stay.
constexpr std::size_t kMaxBurstParticles = 20000;

struct Particle {
  Vector position, velocity;
  float gravity = 0;
  int age = 0, life = 1;
  char32_t ch = U'*';
  Rgb color;
};

std::vector<Particle> bursts;

// Bursts draw from a stream of their own, restarted with the engine: with bursts off (or more
// of them) the weather's flakes, which are world objects, still fall exactly where they would.
RandomSequence burstSequence;
int burstRand() { return burstSequence.draw(); }

float unit(int (*draw)() = cosmeticRand) { return draw() / 32767.0f; }  // 0..1, looks only

// Each channel gets its own draw, so the hue shifts as well as the brightness. With amount 0.25 a
// channel of 200 lands between 150 and 250; the clamp keeps bright channels from passing 255.
Rgb vary(Rgb c, float amount, int (*draw)() = cosmeticRand) {
  auto channel = [&](std::uint8_t v) {
    float f = v * (1.0f + (unit(draw) * 2 - 1) * amount);
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

Rgb fade(Rgb c, float t) {  // t 0 = full colour, 1 = gone
  // A quarter of the colour is left at t 1, so 200 ends at 50 and not at black.
  float k = 1.0f - 0.75f * t;
  return {static_cast<std::uint8_t>(c.r * k), static_cast<std::uint8_t>(c.g * k), static_cast<std::uint8_t>(c.b * k)};
}

bool particlesOn = true;
bool enabled() { return particlesOn; }

// Snow, rain or sand that fills the world and wraps around its edges.
class Precipitation : public Object {
 public:
  Precipitation(int kind, Vector position, Vector velocity) : kind_(kind) {
    setType("Precipitation");
    setSolidness(SPECTRAL);
    setAltitude(3);
    setPosition(position);
    setVelocity(velocity);
    static constexpr char32_t snow[] = {U'.', U'*', U'·', U'•', U'*'};
    static constexpr char32_t rain[] = {U'|', U'\'', U'|', U'¦'};
    static constexpr char32_t sand[] = {U'.', U',', U'·', U'`'};
    // Any kind other than RAIN and SAND gets the look of snow.
    switch (kind_) {
      case RAIN:
        ch_ = rain[cosmeticRand() % 4];
        color_ = vary(Rgb{110, 150, 235}, 0.15f);
        break;
      case SAND:
        ch_ = sand[cosmeticRand() % 4];
        color_ = vary(Rgb{215, 185, 125}, 0.15f);
        break;
      default:
        ch_ = snow[cosmeticRand() % 5];
        color_ = vary(Rgb{225, 235, 255}, 0.08f);
        break;
    }
  }

  int eventHandler(const Event* event) override {
    if (event->getType() != OUT_EVENT) return 0;
    // Re-enter at the opposite edge, keeping the other coordinate.
    Box b = world().getBoundary();
    float x0 = b.getCorner().getX(), y0 = b.getCorner().getY();
    float w = b.getHorizontal(), h = b.getVertical();
    Vector p = getPosition();
    float x = p.getX(), y = p.getY();
    // One world width is added or taken away, which keeps the overshoot: in a world from 0 to 80,
    // a flake at 81 comes back at 1 and one at -1 at 79. One further out, say at -100, only gets
    // to -20, and the clamp below puts it on the edge. The 0.01 keeps it short of the far edge.
    if (x < x0) x += w;
    if (x >= x0 + w) x -= w;
    if (y < y0) y += h;
    if (y >= y0 + h) y -= h;
    setPosition(Vector(std::clamp(x, x0, x0 + w - 0.01f), std::clamp(y, y0, y0 + h - 0.01f)));
    return 1;
  }

  int draw() override {
    // Snow glints now and then.
    Rgb c = color_;
    // The kind is tested first, so rain and sand use up no random number here.
    if (kind_ == SNOW && cosmeticRand() % 97 == 0) c = Rgb{255, 255, 255};
    return display().drawCh(getPosition(), ch_, c);
  }

 private:
  int kind_;
  char32_t ch_ = U'*';
  Rgb color_;
};

}  // namespace

int addParticles(int kind, Vector position, float scale, Color color) {
  // A NaN would slip through a plain comparison with 0 and reach the casts to int below.
  if (!enabled() || !std::isfinite(scale) || scale <= 0) return 0;
  // Caps a single call at 200 sparks, 160 blobs or 280 ring pieces.
  scale = std::min(scale, 20.0f);
  Rgb base = toRgb(color);
  int count = 0;
  auto add = [&](Particle p) {
    // The particle was built before this test, so its random numbers are spent even when it is
    // dropped. The count covers only those really added.
    if (bursts.size() >= kMaxBurstParticles) return;
    bursts.push_back(p);
    ++count;
  };
  switch (kind) {
    case SPARKS: {  // flying outward
      int n = static_cast<int>(10 * scale);
      static constexpr char32_t chars[] = {U'*', U'+', U'\'', U'.', U'x'};
      for (int i = 0; i < n; ++i) {
        // Sideways speed is twice the upward speed because a cell is about twice as tall as it is
        // wide; the burst then looks round. The draws for angle, speed, life, character and colour
        // come in a fixed order, since declarations and braced lists are evaluated from left to
        // right.
        float a = unit(burstRand) * 2 * kPi, s = (0.25f + unit(burstRand) * 0.6f) * std::sqrt(scale);
        add({position, Vector(std::cos(a) * s * 1.6f, std::sin(a) * s * 0.8f), 0, 0, 6 + burstRand() % 10,
             chars[burstRand() % 5], vary(base, 0.25f, burstRand)});
      }
      break;
    }
    case SPLASH: {  // blobs that fall back
      int n = static_cast<int>(8 * scale);
      static constexpr char32_t chars[] = {U'o', U'•', U'●', U'·', U'°'};
      for (int i = 0; i < n; ++i) {
        float a = unit(burstRand) * 2 * kPi, s = (0.15f + unit(burstRand) * 0.5f) * std::sqrt(scale);
        // Rows grow downward, so the -0.3 throws the blobs up at first and the gravity of 0.06
        // pulls them back down.
        add({position, Vector(std::cos(a) * s * 1.6f, std::sin(a) * s * 0.8f - 0.3f), 0.06f, 0, 10 + burstRand() % 12,
             chars[burstRand() % 5], vary(base, 0.3f, burstRand)});
      }
      break;
    }
    default: {  // an expanding ring
      int n = static_cast<int>(14 * scale);
      static constexpr char32_t chars[] = {U'o', U'∙', U'°', U'*'};
      for (int i = 0; i < n; ++i) {
        // Each piece has its own slot of the circle and strays by up to 0.3 of it, so the ring has
        // no large gaps. A tiny scale makes n 0, and the loop that divides by it doesn't run.
        float a = (i + unit(burstRand) * 0.3f) * 2 * kPi / n, s = 0.45f * std::sqrt(scale);
        add({position, Vector(std::cos(a) * s * 2.0f, std::sin(a) * s), 0, 0, 8 + burstRand() % 6,
             chars[burstRand() % 4], vary(base, 0.15f, burstRand)});
      }
      break;
    }
  }
  return count;
}

int addParticles(int kind, int direction, float scale) {
  if (!std::isfinite(scale) || scale <= 0) return 0;
  scale = std::min(scale, 10.0f);
  Box b = world().getBoundary();
  float w = b.getHorizontal(), h = b.getVertical();
  // One flake for every 51 cells at scale 1: a world of 255 by 100 gets 500. The cap is applied
  // while the value is still a float, before a huge world could overflow the int.
  int n = static_cast<int>(std::min(100000.0f, w * h / 51.0f * scale));
  float base = kind == RAIN ? 0.9f : kind == SAND ? 0.6f : 0.25f;
  for (int i = 0; i < n; ++i) {
    // Two draws in one call's arguments come in an order each compiler picks: sequence them
    // (row first, as g++ did) so that every build places the same flakes.
    const float rowShare = unit(), columnShare = unit();
    Vector p(b.getCorner().getX() + columnShare * (w - 0.01f), b.getCorner().getY() + rowShare * (h - 0.01f));
    // The scale raises speed as well as number. Rain at scale 1 moves 0.54 to 1.26 rows a step,
    // and sideways weather doubles that in columns.
    float along = base * (0.6f + unit() * 0.8f) * scale;
    float across = (unit() * 2 - 1) * base * 0.3f;
    Vector v;
    switch (direction) {
      case RISING: v = Vector(across * 2, -along); break;
      case BLOWING_RIGHT: v = Vector(along * 2, across); break;
      case BLOWING_LEFT: v = Vector(-along * 2, across); break;
      default: v = Vector(across * 2, along); break;
    }
    new Precipitation(kind, p, v);
  }
  return n;
}

int addFrameBurst(Vector position, const Frame& frame) {
  if (!enabled() || frame.width <= 0 || frame.height <= 0) return 0;
  static constexpr char32_t chars[] = {U'▒', U'░', U'•', U'*', U'·', U'°'};
  const Vector corner = position - Vector((frame.width - 1) * 0.5f, (frame.height - 1) * 0.5f);
  int count = 0;
  for (int r = 0; r < frame.height; ++r)
    for (int c = 0; c < frame.width; ++c) {
      const SpriteCell& cell = frame.at(c, r);
      // Once the list is full the remaining cells are passed over without drawing random numbers,
      // unlike in addParticles.
      if (cell.transparent() || bursts.size() >= kMaxBurstParticles) continue;
      // A little lighter than the fur, so that a dark skunk's cloud still shows on its ground.
      const Rgb own = cell.ch == U' ' ? cell.bg : cell.fg;
      // Moves each channel a third of the way to white: 30 becomes 105.
      const Rgb color{static_cast<std::uint8_t>(own.r + (255 - own.r) / 3),
                      static_cast<std::uint8_t>(own.g + (255 - own.g) / 3),
                      static_cast<std::uint8_t>(own.b + (255 - own.b) / 3)};
      // Each cell flies out from the middle, a little faster the further out it was.
      const Vector at = corner + Vector(static_cast<float>(c), static_cast<float>(r));
      const float ox = at.getX() - position.getX(), oy = at.getY() - position.getY();
      const float a = unit(burstRand) * 2 * kPi, s = 0.1f + unit(burstRand) * 0.25f;
      // The offset from the middle sets the outward speed: a cell 5 columns to the right gets 0.6
      // columns a step before the random part. The -0.1 gives the whole cloud a slight lift before
      // gravity takes over.
      bursts.push_back({at, Vector(ox * 0.12f + std::cos(a) * s * 1.6f, oy * 0.2f + std::sin(a) * s * 0.8f - 0.1f),
                        0.015f, 0, 14 + burstRand() % 10, chars[burstRand() % 6], vary(color, 0.15f, burstRand)});
      ++count;
    }
  return count;
}

int addSlash(Vector position, Rgb color) {
  if (!enabled()) return 0;
  // Four cells on one diagonal, a falling or a rising cut; the ends dimmer than the middle.
  const bool falling = burstRand() % 2 == 0;
  const char32_t ch = falling ? U'╲' : U'╱';
  int count = 0;
  for (int i = -2; i <= 1; ++i) {
    if (bursts.size() >= kMaxBurstParticles) break;
    // The columns lie at -1.5, -0.5, 0.5 and 1.5 from the position and the rows at half of that,
    // so the cut is centred on it.
    const Vector at = position + Vector(i + 0.5f, falling ? i * 0.5f + 0.25f : -i * 0.5f - 0.25f);
    const bool middle = i == -1 || i == 0;
    // The ends live 4 updates and the middle 6, so the slash shrinks inward as it goes.
    bursts.push_back({at, Vector(), 0, 0, middle ? 6 : 4, ch, middle ? color : fade(color, 0.4f)});
    ++count;
  }
  return count;
}

int addPuff(Vector position) {
  if (!enabled()) return 0;
  static constexpr char32_t chars[] = {U'·', U'°', U'∘', U'.'};
  int count = 0;
  for (int i = 0; i < 5 && bursts.size() < kMaxBurstParticles; ++i) {
    const float a = unit(burstRand) * 2 * kPi, s = 0.15f + unit(burstRand) * 0.15f;
    // Weightless and slow, with a slight upward drift that the drag in updateParticles soon wears
    // away.
    bursts.push_back({position, Vector(std::cos(a) * s * 1.6f, std::sin(a) * s * 0.8f - 0.05f), 0, 0,
                      6 + burstRand() % 4, chars[burstRand() % 4], vary(Rgb{190, 180, 160}, 0.1f, burstRand)});
    ++count;
  }
  return count;
}

void setParticlesEnabled(bool on) { particlesOn = on; }
bool particlesEnabled() { return particlesOn; }

// Each particle moves by its old speed before drag and gravity change it. Drag also limits the
// fall: with a gravity of 0.06 the speed levels off at 0.75 rows a step, where the 8 percent lost
// equals what is gained.
void updateParticles() {
  for (Particle& p : bursts) {
    p.position = p.position + p.velocity;
    p.velocity = Vector(p.velocity.getX() * 0.92f, p.velocity.getY() * 0.92f + p.gravity);
    ++p.age;
  }
  // A particle of life 6 goes in its sixth update. What remains has an age below its life, which
  // keeps the fade in drawParticles under 1.
  bursts.erase(std::remove_if(bursts.begin(), bursts.end(), [](const Particle& p) { return p.age >= p.life; }),
               bursts.end());
}

void drawParticles() {
  for (const Particle& p : bursts)
    display().drawCh(p.position, p.ch, fade(p.color, static_cast<float>(p.age) / p.life));
}

// Restarting the sequence as well makes the same calls afterwards give the same bursts again.
void clearParticles() {
  bursts.clear();
  burstSequence = RandomSequence{};
}

int burstParticleCount() { return static_cast<int>(bursts.size()); }

}  // namespace ink
