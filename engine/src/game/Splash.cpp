/*
 * Paints one splash picture from the frame number alone, keeping no state between calls. Frames
 * below 20 show the fall; later ones layer the splash, the logo and the caption.
 */
#include "Splash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace ink {

void drawSplash(CellScreen& s, int f) {
  // clang-format off
  static const char32_t* const logo[] = {
      U"██  ██   ██  ██  ██",
      U"    ███  ██  ██ ██ ",
      U"██  ██ █ ██  ████  ",
      U"██  ██  ███  ██ ██ ",
      U"██  ██   ██  ██  ██",
  };
  // clang-format on
  s.clear();
  const int cx = s.columns() / 2, cy = s.rows() / 2;
  const Rgb inkBlue{70, 110, 230};
  if (f < 20) {
    // With 24 rows cy is 12, so frame 10 puts the drop on row 6 and frame 19 on row 11.
    int y = cy * f / 20;
    s.put(cx, y, U'●', inkBlue);
    if (y > 0) s.put(cx, y - 1, U'•', Rgb{40, 60, 140});
  } else {
    int t = f - 20;
    for (int k = 0; k < 12 && t < 14; ++k) {
      float a = k * 3.14159265f / 6;
      // Columns spread faster than rows, as cells are taller than wide: at t = 10, 16 columns but
      // 6 rows.
      int x = cx + static_cast<int>(std::lround(std::cos(a) * t * 1.6f));
      int y = cy + static_cast<int>(std::lround(std::sin(a) * t * 0.6f));
      s.put(x, y, t < 7 ? U'o' : U'·', inkBlue);
    }
    // Logo rows are 19 characters long, so the cap keeps the index inside them.
    int reveal = std::min(19, t);
    float glow = std::min(1.0f, t / 18.0f);
    Rgb c{static_cast<std::uint8_t>(40 + 180 * glow), static_cast<std::uint8_t>(60 + 170 * glow), 240};
    for (int r = 0; r < 5; ++r)
      for (int i = 0; i < reveal; ++i)
        if (logo[r][i] != U' ') s.put(cx - 9 + i, cy - 2 + r, logo[r][i], c);
    if (t > 16) {
      const std::u32string caption = U"a game engine of coloured characters";
      int x = cx - static_cast<int>(caption.size()) / 2;
      for (int i = 0; i < static_cast<int>(caption.size()); ++i) s.put(x + i, cy + 4, caption[i], Rgb{120, 130, 170});
    }
  }
}

}  // namespace ink
