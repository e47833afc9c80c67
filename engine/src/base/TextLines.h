#pragma once
// How the engine's text readers (configuration, input scripts, sprites) take their text apart:
// the same line ends, byte order mark and comments for each.
#include <cctype>
#include <string_view>

namespace ink {

// The text without a leading UTF-8 byte order mark, as some editors save one.
inline std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// The line up to its first '#', which starts a comment.
inline std::string_view withoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

// The text without white space at either end.
inline std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A text's lines one by one, each without its line end (LF or CRLF), numbered from 1.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line; false at the end of the text (a last line end starts no further line).
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }  // the number of the line last returned

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace ink
