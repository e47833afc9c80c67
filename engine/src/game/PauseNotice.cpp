#include "PauseNotice.h"

#include <string>

namespace ink {

void drawPauseNotice(CellScreen& s) {
  const std::u32string text = U"     PAUSED     ";
  const std::u32string hint = U"  press any key ";
  int w = static_cast<int>(text.size()), x = (s.columns() - w) / 2, y = s.rows() / 2 - 1;
  // The box is blanked first, so no sprite shows through the notice.
  for (int row = -1; row <= 2; ++row)
    for (int i = -1; i <= w; ++i) {
      s.put(x + i, y + row, U' ', Rgb{150, 160, 200});
      s.putBackground(x + i, y + row, Rgb{20, 24, 48});
    }
  for (int i = 0; i < w; ++i) s.put(x + i, y, text[i], Rgb{255, 230, 120});
  for (int i = 0; i < static_cast<int>(hint.size()); ++i) s.put(x + i, y + 1, hint[i], Rgb{150, 160, 200});
}

}  // namespace ink
