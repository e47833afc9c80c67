#pragma once
// The shortest text that reads back as exactly the same float, in the form std::to_chars gives
// (fixed or scientific, whichever is shorter; fixed on a tie), so recordings are byte-identical
// on every platform, including the browser's C++ library, which lacks floating-point to_chars.
#include <string>

namespace ink {

std::string shortestFloatText(float value);

}  // namespace ink
