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

// How many cells of a character grid a code point takes, as terminals count them: 2 for wide
// characters (CJK, Hangul, fullwidth forms, most emoji), 0 for combining marks and zero-width
// characters, 1 for everything else.
int cellWidth(char32_t cp);

}  // namespace ink
