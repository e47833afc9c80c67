#pragma once
// Outside text made safe to show in a message.
#include <cstddef>
#include <string>
#include <string_view>

namespace ink {

// Text from a file or the environment as a message may echo it: in single quotes, with control
// bytes, quotes, backslashes and malformed UTF-8 escaped (\x1b, \', \\, \xff) and cut after
// maxChars characters (the whole length then follows), so that no message can carry a
// terminal's escape sequences, stop at a NUL or grow with its input.
std::string quoteText(std::string_view text, std::size_t maxChars = 60);
// The same without the quotes, for a file name at the head of a message ("x.cfg:3: ...").
std::string printableText(std::string_view text, std::size_t maxChars = 200);

}  // namespace ink
