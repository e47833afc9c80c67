#pragma once
// Left-right mirroring of sprite characters: a "-rev" sprite is its pair seen in a mirror, so
// every character is replaced by its mirror image ('/' by '\', '▌' by '▐', ...).
#include <optional>

namespace art {

// The mirror image of a character: its partner from the pair table, itself for a character
// that looks the same in a mirror, nothing for a lopsided character without a partner (such a
// character cannot appear in a mirrored pair of sprites).
std::optional<char32_t> mirrorChar(char32_t ch);

}  // namespace art
