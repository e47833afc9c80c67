/*
 * Turns view columns and rows into world positions by adding the view's corner, so a line keeps
 * its place on the screen wherever the view stands.
 */
#include "records/ScreenText.h"

#include <string>

#include "ink/DisplayManager.h"
#include "ink/Utf8.h"
#include "ink/WorldManager.h"

void drawViewText(int column, int row, std::string_view text, ink::Rgb color) {
  const ink::Vector corner = ink::world().getView().getCorner();
  int at = column;
  for (char32_t cp : ink::decodeUtf8(text)) {
    ink::display().drawCh(corner + ink::Vector(static_cast<float>(at), static_cast<float>(row)), cp, color);
    ++at;
  }
}

void drawViewTextCentred(int row, std::string_view text, ink::Rgb color) {
  const int width = static_cast<int>(ink::world().getView().getHorizontal());
  // Code points are counted, not bytes: 11 of them in a view 80 wide start at column 34.
  const int length = static_cast<int>(ink::decodeUtf8(text).size());
  drawViewText((width - length) / 2, row, text, color);
}
