#pragma once
// Lines of text drawn over the view, where a player reads them: the end screens' summary, the
// title's best times, the demo's notice.
#include <string_view>

#include "ink/Color.h"

// Draws `text` (UTF-8) on the view's row `row`, starting at view column `column`.
void drawViewText(int column, int row, std::string_view text, ink::Rgb color);
// The same, centred on the view's width.
void drawViewTextCentred(int row, std::string_view text, ink::Rgb color);
