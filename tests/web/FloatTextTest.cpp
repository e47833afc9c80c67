// The browser's C++ library has no floating-point to_chars, so recordings format mouse
// positions with shortestFloatText: it must give what to_chars gives, byte for byte.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "FloatText.h"

namespace {

std::string viaToChars(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

TEST(FloatText, EdgeValuesReadLikeToChars) {
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.5f,
                         0.1f,
                         80.25f,
                         159.99f,
                         1200.0f,
                         100000.0f,
                         123456.0f,
                         1e7f,
                         1.5e10f,
                         1e-5f,
                         0.0001f,
                         0.001234f,
                         3.4028235e38f,
                         1.17549435e-38f,
                         1e-45f /* the smallest subnormal */,
                         16777216.0f,
                         16777217.0f,
                         0.3333333f};
  for (float v : cases) EXPECT_EQ(ink::shortestFloatText(v), viaToChars(v)) << "value " << v;
  EXPECT_EQ(ink::shortestFloatText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ink::shortestFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Mouse positions are cells with a fraction: every step of 1/128 over the view, then random
// bit patterns over the whole range, each read back to the same float.
TEST(FloatText, SweepsAndRandomBitsMatchToCharsAndRoundTrip) {
  for (int i = -256; i < 160 * 128; ++i) {
    const float v = static_cast<float>(i) / 128.0f;
    ASSERT_EQ(ink::shortestFloatText(v), viaToChars(v)) << "value " << v;
  }
  std::mt19937 bits(12345);
  int checked = 0;
  while (checked < 200000) {
    const std::uint32_t u = bits();
    float v;
    std::memcpy(&v, &u, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string text = ink::shortestFloatText(v);
    ASSERT_EQ(text, viaToChars(v)) << "bits " << u;
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    ++checked;
  }
}

}  // namespace
