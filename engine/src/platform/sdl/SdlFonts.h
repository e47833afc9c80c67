#pragma once
// Finding font files: a path is taken as it is, anything else is asked of fontconfig.
#include <string>

namespace ink::platform {

// The file of a font given as a path or a fontconfig name ("DejaVu Sans Mono", "monospace:bold").
// Empty, with the reason in `error`, when there is none. A font found of another family than
// the one named leaves a warning in `error`.
std::string findFontFile(const std::string& nameOrPath, std::string& error);

// A font file that has this character, preferring monospaced ones; empty if none has it.
std::string findFontFileWith(char32_t ch);

// Releases fontconfig's caches (after the last lookup).
void releaseFontLookup();

}  // namespace ink::platform
