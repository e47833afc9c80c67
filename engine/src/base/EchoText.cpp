/*
 * Makes arbitrary bytes fit to show in a message. escaped walks the text one UTF-8 character at a
 * time, copies the harmless ones and writes the others as visible escapes; the two public
 * functions differ only in the quotes.
 */
#include "ink/EchoText.h"

#include <cstdio>

namespace ink {
namespace {

// The length of the well-formed UTF-8 sequence at the start of s and its code point; 0 when the
// first byte does not begin one.
std::size_t utf8Sequence(std::string_view s, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[0]);
  const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > s.size()) return 0;
  cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    const auto d = static_cast<unsigned char>(s[k]);
    if ((d >> 6) != 0x2) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // The smallest code point for each length refuses overlong forms: C0 80 decodes to 0, which is
  // below 0x80.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Code points that steer a terminal or reorder the text around them.
bool steers(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

std::string escaped(std::string_view text, std::size_t maxChars, bool quote) {
  std::string out;
  if (quote) out += '\'';
  std::size_t at = 0, chars = 0;
  char hex[12];
  // maxChars counts characters of the input, so an escape such as \x1b uses up one, not four.
  while (at < text.size() && chars < maxChars) {
    char32_t cp = 0;
    std::size_t length = utf8Sequence(text.substr(at), cp);
    if (length == 0) {
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[at]));
      out += hex;
      // Skips only the broken byte, so a valid character right after it is still recognised.
      length = 1;
    } else if (steers(cp)) {
      std::snprintf(hex, sizeof hex, cp < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(cp));
      out += hex;
    } else if (cp == '\\' || (quote && cp == '\'')) {
      out += '\\';
      out += static_cast<char>(cp);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
    ++chars;
  }
  // With maxChars 3, the quoted form of abcdef is 'abc…' (6 bytes).
  if (at < text.size()) out += "…";
  if (quote) out += '\'';
  if (at < text.size()) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

std::string quoteText(std::string_view text, std::size_t maxChars) { return escaped(text, maxChars, true); }

std::string printableText(std::string_view text, std::size_t maxChars) { return escaped(text, maxChars, false); }

}  // namespace ink
