/*
 * Turns world positions into screen cells and writes characters and backgrounds there, after
 * pulling each colour toward a flash or tint. Sprites, single characters and backgrounds share one
 * rounding rule, so they line up with each other. beginFrame clears the grid to the ground colour.
 * applyShake moves whatever the grid holds at that moment, so it belongs after the drawing it
 * should move, and each call uses up one frame of the shake.
 */
#include "ink/DisplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ink/Effects.h"
#include "ink/Random.h"
#include "ink/WorldManager.h"

namespace ink {
namespace {

// The screen cell that shows a world position.
bool toCell(Vector worldPosition, int& col, int& row) {
  Vector corner = world().getView().getCorner();
  // Adding a half and flooring rounds halves upward on both sides of zero: 2.5 gives 3 and -0.5
  // gives 0. A plain cast would cut toward zero and squeeze two columns into one there.
  float x = std::floor(worldPosition.getX() - corner.getX() + 0.5f);
  float y = std::floor(worldPosition.getY() - corner.getY() + 0.5f);
  // Checked before the casts, because converting a float that doesn't fit an int is undefined.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) return false;
  col = static_cast<int>(x);
  row = static_cast<int>(y);
  return true;
}

}  // namespace

DisplayManager& DisplayManager::getInstance() {
  static DisplayManager instance;
  return instance;
}

Rgb DisplayManager::pen(Rgb color) const {
  // A running flash replaces the tint; the two are not blended.
  const Pull& p = flash_.amount > 0 ? flash_ : tint_;
  if (p.amount <= 0) return color;
  const float k = std::min(p.amount, 1.0f);
  auto mix = [&](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * k));
  };
  return {mix(color.r, p.toward.r), mix(color.g, p.toward.g), mix(color.b, p.toward.b)};
}

int DisplayManager::startUp(int columns, int rows) {
  screen_.resize(columns, rows);
  ground_ = Rgb{};
  flash_ = tint_ = Pull{};
  shakeX_ = shakeY_ = shakeFrames_ = shakeTotal_ = 0;
  return 0;
}

void DisplayManager::shutDown() { screen_.resize(0, 0); }

int DisplayManager::drawCh(Vector worldPosition, char ch, Color color) {
  return drawCh(worldPosition, static_cast<char32_t>(static_cast<unsigned char>(ch)), toRgb(color));
}

int DisplayManager::drawCh(Vector worldPosition, char32_t ch, Rgb color) {
  int col, row;
  if (!toCell(worldPosition, col, row)) return -1;
  screen_.put(col, row, ch, pen(color));
  return 0;
}

int DisplayManager::drawBackground(Vector worldPosition, Rgb color) {
  int col, row;
  if (!toCell(worldPosition, col, row)) return -1;
  screen_.putBackground(col, row, pen(color));
  return 0;
}

// An even width has no middle cell and leans right: with the view's corner at 0, a frame 4 wide at
// x 10 has its corner at 8.5, which rounds to 9, so it covers columns 9 to 12.
int DisplayManager::drawFrame(Vector worldPosition, const Frame& frame) {
  // Centred on the position: the middle cell of an odd width sits on it.
  Vector corner = worldPosition - Vector((frame.width - 1) * 0.5f, (frame.height - 1) * 0.5f);
  int col, row;
  if (!toCell(corner, col, row)) return -1;
  if (col >= screen_.columns() || row >= screen_.rows() || col + frame.width <= 0 || row + frame.height <= 0)
    return 0;  // wholly off screen: most of a large world, every frame
  for (int r = 0; r < frame.height; ++r) {
    int y = row + r;
    if (y < 0 || y >= screen_.rows()) continue;
    for (int c = 0; c < frame.width; ++c) {
      const SpriteCell& cell = frame.at(c, r);
      if (cell.transparent()) continue;
      int x = col + c;
      if (x < 0 || x >= screen_.columns()) continue;
      // The character first: a cell without a background of its own keeps what lies under it.
      screen_.put(x, y, cell.ch, pen(cell.fg));
      if (cell.hasBg) screen_.putBackground(x, y, pen(cell.bg));
    }
  }
  return 0;
}

int DisplayManager::shake(int x, int y, int frames, bool additive) {
  if (frames < 0) return -1;
  if (additive) {
    shakeX_ += std::abs(x);
    shakeY_ += std::abs(y);
    shakeFrames_ += frames;
  } else {
    shakeX_ = std::abs(x);
    shakeY_ = std::abs(y);
    shakeFrames_ = frames;
  }
  // The fade is measured against this total, so a new or added shake starts again at full extent.
  shakeTotal_ = shakeFrames_;
  return 0;
}

void DisplayManager::beginFrame() { screen_.clear(ground_); }

void DisplayManager::applyShake() {
  if (shakeFrames_ <= 0) return;
  // The extent (tenths of a cell) fades out over the shake.
  float fade = shakeTotal_ > 0 ? static_cast<float>(shakeFrames_) / shakeTotal_ : 0.0f;
  // With shakeX_ at 30 and 5 of 10 frames left, 3 cells fade to 1.5, which rounds to 2, and dx
  // then falls between -2 and 2.
  int ex = static_cast<int>(std::lround(shakeX_ / 10.0f * fade));
  int ey = static_cast<int>(std::lround(shakeY_ / 10.0f * fade));
  int dx = ex > 0 ? cosmeticRand() % (2 * ex + 1) - ex : 0;
  int dy = ey > 0 ? cosmeticRand() % (2 * ey + 1) - ey : 0;
  if (!reducedMotion()) screen_.shift(dx, dy);  // the shake still runs its course, unseen
  --shakeFrames_;
}

}  // namespace ink
