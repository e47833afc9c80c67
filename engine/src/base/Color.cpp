/*
 * Turns colour numbers, colour names and #rrggbb text into RGB values, and measures the contrast
 * between two colours. One table serves the lookup by number, the lookup by name and the list of
 * names. Its order matters, since toRgb uses the number as an index into the first eight entries.
 */
#include "ink/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace ink {
namespace {

struct Named {
  std::string_view name;
  Rgb rgb;
};

// The art palette. The first eight are the named colours, lifted so that blue and red
// stay readable on a black background.
// clang-format off
constexpr std::array<Named, 30> kPalette{{
    {"black", {0, 0, 0}},
    {"red", {230, 60, 50}},
    {"green", {80, 200, 70}},
    {"yellow", {240, 215, 60}},
    {"blue", {70, 120, 240}},
    {"magenta", {220, 80, 220}},
    {"cyan", {70, 215, 230}},
    {"white", {235, 235, 235}},
    {"grey", {150, 150, 150}},
    {"dark-grey", {90, 90, 95}},
    {"light-grey", {200, 200, 205}},
    {"bright-red", {255, 110, 100}},
    {"bright-green", {150, 255, 120}},
    {"bright-yellow", {255, 250, 140}},
    {"bright-blue", {130, 170, 255}},
    {"bright-magenta", {255, 140, 255}},
    {"bright-cyan", {150, 245, 255}},
    {"bright-white", {255, 255, 255}},
    {"brown", {150, 95, 45}},
    {"dark-brown", {95, 60, 30}},
    {"orange", {250, 150, 40}},
    {"gold", {255, 200, 40}},
    {"tan", {215, 185, 125}},
    {"pink", {250, 160, 190}},
    {"purple", {150, 80, 210}},
    {"dark-green", {30, 120, 45}},
    {"olive", {130, 140, 50}},
    {"navy", {40, 60, 140}},
    {"ice", {190, 225, 255}},
    {"teal", {40, 160, 150}},
}};
// clang-format on

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rgb toRgb(Color color) {
  // A number outside 0 to 7 gives entry 7, white, and never reads past the named colours.
  int i = static_cast<int>(color);
  return (i >= 0 && i < 8) ? kPalette[i].rgb : kPalette[7].rgb;
}

std::optional<Rgb> paletteColor(std::string_view name) {
  // "#ff8000" gives the digits 15 15, 8 0 and 0 0, so 255, 128, 0. One bad digit ends the search
  // with no colour.
  if (name.size() == 7 && name[0] == '#') {
    int v[6];
    for (int i = 0; i < 6; ++i)
      if ((v[i] = hexDigit(name[i + 1])) < 0) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
               static_cast<std::uint8_t>(v[4] * 16 + v[5])};
  }
  for (const auto& entry : kPalette)
    if (entry.name == name) return entry.rgb;
  return std::nullopt;
}

std::string_view paletteNames() {
  // Built on the first call and kept, because the returned view points into this string.
  static const std::string names = [] {
    std::string s;
    for (const auto& entry : kPalette) {
      if (!s.empty()) s += ' ';
      s += entry.name;
    }
    return s + " #rrggbb";
  }();
  return names;
}

double luminance(Rgb c) {
  auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    // Undoes the sRGB curve, since the weights below hold for linear light only.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  // The WCAG ratio, whatever the order of the arguments: equal colours give 1, black and white
  // 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ink
