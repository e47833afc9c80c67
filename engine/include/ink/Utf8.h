#pragma once
// UTF-8 helpers: sprite files and snapshots carry text as UTF-8, cells hold code points.
#include <string>
#include <string_view>
#include <vector>

namespace ink {

// Decodes UTF-8; a malformed byte becomes U+FFFD and sets *ok to false when given.
std::u32string decodeUtf8(std::string_view text, bool* ok = nullptr);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace ink
