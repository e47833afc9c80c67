#pragma once
// Colours: the game's eight named colours, and the engine's wider palette for art.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ink {

// The eight colours objects and readouts are drawn in.
enum Color { BLACK = 0, RED = 1, GREEN = 2, YELLOW = 3, BLUE = 4, MAGENTA = 5, CYAN = 6, WHITE = 7 };

// A full colour; everything inside the engine is drawn in these.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The screen colour of one of the eight named colours (chosen to read well on black).
Rgb toRgb(Color color);

// A palette colour by name ("red", "bright-green", "brown", "#a0522d", ...); nothing if unknown.
std::optional<Rgb> paletteColor(std::string_view name);

// Every palette name, for tools and error messages.
std::string_view paletteNames();

// How light a colour looks, 0 (black) to 1 (white): sRGB's relative luminance.
double luminance(Rgb c);
// How well two colours read on each other, 1 to 21 (the web's accessibility measure; text wants 4.5).
double contrastRatio(Rgb a, Rgb b);

}  // namespace ink
