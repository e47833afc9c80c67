/*
 * Wraps a text to the screen's width and paints it, centred, over whatever the cell grid holds.
 * The lines are all gathered first because the panel's size depends on their number and the
 * longest of them. The panel is painted before the letters, which would otherwise be blanked by
 * its spaces.
 */
#include "MessageBox.h"

#include <algorithm>
#include <vector>

#include "ink/Utf8.h"

namespace ink {

void drawMessageBox(CellScreen& s, const std::string& message) {
  // Lines of the message, broken at spaces to fit a box in the middle of the screen.
  const int width = std::max(10, s.columns() - 12);
  std::vector<std::u32string> lines;
  std::u32string text = decodeUtf8(message);
  std::size_t start = 0;
  // Equality is let in so that an empty message, or one ending in a newline, still gives an empty
  // last line.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    while (static_cast<int>(paragraph.size()) > width) {
      // The search includes the column just past the limit, so a word ending exactly at the edge
      // stays whole.
      std::size_t cut = paragraph.rfind(U' ', static_cast<std::size_t>(width));
      if (cut == std::u32string::npos || cut == 0) cut = static_cast<std::size_t>(width);
      lines.push_back(paragraph.substr(0, cut));
      paragraph.erase(0, cut < paragraph.size() && paragraph[cut] == U' ' ? cut + 1 : cut);
    }
    lines.push_back(paragraph);
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  int longest = 0;
  for (const auto& l : lines) longest = std::max(longest, static_cast<int>(l.size()));
  const int x = (s.columns() - longest) / 2, y = std::max(1, (s.rows() - static_cast<int>(lines.size())) / 2);
  const Rgb ground{20, 24, 48}, ink{255, 230, 120};
  for (int r = -1; r <= static_cast<int>(lines.size()); ++r)
    for (int c = -2; c < longest + 2; ++c) {
      s.put(x + c, y + r, U' ', ink);
      s.putBackground(x + c, y + r, ground);
    }
  for (std::size_t r = 0; r < lines.size(); ++r)
    for (std::size_t c = 0; c < lines[r].size(); ++c)
      s.put(x + static_cast<int>(c), y + static_cast<int>(r), lines[r][c], ink);
}

}  // namespace ink
