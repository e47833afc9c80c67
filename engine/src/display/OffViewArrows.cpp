#include "ink/OffViewArrows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "ink/DisplayManager.h"
#include "ink/Effects.h"
#include "ink/Sprite.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace ink {
namespace {

std::string pointedType;
int pointedAtMost = 0;
std::unordered_map<const Frame*, Rgb> colorOfFrame;  // sprites stay loaded for the run

constexpr Rgb kBacking{16, 16, 28};  // the readouts' panel: an arrow reads over any ground
constexpr int kSideMargin = 2;       // columns kept free at the left and right edges
constexpr int kTopMargin = 3;        // rows kept free at the top and bottom, for the readouts

// One of eight directions, counter-clockwise from the right, as the screen shows them (y down).
struct Arrow {
  char32_t head, shaft;
  int backX, backY;  // where the shaft sits, from the head
};
Arrow arrowFor(float dx, float dy) {
  // clang-format off
  static constexpr Arrow arrows[] = {
      {U'▶', U'─', -1, 0}, {U'◥', U'╱', -1, 1},  {U'▲', U'│', 0, 1},  {U'◤', U'╲', 1, 1},
      {U'◀', U'─', 1, 0},  {U'◣', U'╱', 1, -1},  {U'▼', U'│', 0, -1}, {U'◢', U'╲', -1, -1},
  };
  // clang-format on
  // Cells are about twice as tall as wide: a row counts double when judging the angle.
  float angle = std::atan2(-dy * 2.0f, dx);
  int sector = static_cast<int>(std::lround(angle / (3.14159265f / 4.0f)));
  return arrows[((sector % 8) + 8) % 8];
}

}  // namespace

void pointToType(std::string_view type, int atMost) {
  pointedType = std::string(type);
  pointedAtMost = atMost;
  colorOfFrame.clear();
}

Rgb arrowColor(const Frame& frame) {
  std::map<std::tuple<int, int, int>, int> uses;
  for (const SpriteCell& cell : frame.cells) {
    if (cell.ch != U' ') ++uses[{cell.fg.r, cell.fg.g, cell.fg.b}];
    if (cell.hasBg) ++uses[{cell.bg.r, cell.bg.g, cell.bg.b}];
  }
  Rgb best{235, 235, 235};
  int most = 0;
  for (const auto& [rgb, n] : uses)
    if (n > most) {
      most = n;
      best = Rgb{static_cast<std::uint8_t>(std::get<0>(rgb)), static_cast<std::uint8_t>(std::get<1>(rgb)),
                 static_cast<std::uint8_t>(std::get<2>(rgb))};
    }
  // A dark fur (the forest skunk's) would vanish on the dark panel: lift it toward white.
  for (int i = 0; i < 10 && luminance(best) < 0.4f; ++i)
    best = Rgb{static_cast<std::uint8_t>(best.r + (255 - best.r) / 4),
               static_cast<std::uint8_t>(best.g + (255 - best.g) / 4),
               static_cast<std::uint8_t>(best.b + (255 - best.b) / 4)};
  return best;
}

void drawOffViewArrows() {
  if (pointedType.empty() || !effectsEnabled()) return;
  ObjectList pointed;
  for (Object* o : world().objectsOfType(pointedType))
    if (o->isActive()) pointed.push_back(o);
  if (pointed.empty() || static_cast<int>(pointed.size()) > pointedAtMost) return;

  CellScreen& screen = display().screen();
  const Box view = world().getView();
  const float halfCols = (screen.columns() - 1) * 0.5f, halfRows = (screen.rows() - 1) * 0.5f;
  const float reachX = halfCols - kSideMargin, reachY = halfRows - kTopMargin;
  if (reachX < 1 || reachY < 1) return;  // a screen too small for arrows
  const Vector centre(view.getCorner().getX() + view.getHorizontal() * 0.5f,
                      view.getCorner().getY() + view.getVertical() * 0.5f);
  for (Object* o : pointed) {
    if (boxIntersectsBox(view, o->getWorldBox())) continue;  // in sight: no arrow
    const float dx = o->getPosition().getX() - centre.getX(), dy = o->getPosition().getY() - centre.getY();
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) continue;
    // Where the line from the view's middle to the enemy leaves the inner frame of the view.
    const float t = std::min(dx != 0 ? reachX / std::fabs(dx) : 1e9f, dy != 0 ? reachY / std::fabs(dy) : 1e9f);
    const int col = static_cast<int>(std::lround(halfCols + dx * t));
    const int row = static_cast<int>(std::lround(halfRows + dy * t));
    Rgb color{235, 235, 235};
    if (const Frame* frame = o->getAnimation().currentFrame()) {
      auto cached = colorOfFrame.find(frame);
      if (cached == colorOfFrame.end()) cached = colorOfFrame.emplace(frame, arrowColor(*frame)).first;
      color = cached->second;
    }
    // A head at the edge and a shaft behind it, on the readouts' panel.
    const Arrow arrow = arrowFor(dx, dy);
    screen.put(col, row, arrow.head, color);
    screen.putBackground(col, row, kBacking);
    screen.put(col + arrow.backX, row + arrow.backY, arrow.shaft, color);
    screen.putBackground(col + arrow.backX, row + arrow.backY, kBacking);
  }
}

}  // namespace ink
