/*
 * Finds font files through fontconfig, either by name or path or by a character the font should
 * have. Both searches build a pattern and give it to matchFile, which frees it and returns an
 * empty string when nothing matches.
 */
#include "SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace ink::platform {
namespace {

// The best match of a pattern, as a file name; takes ownership of the pattern.
std::string matchFile(FcPattern* pattern) {
  std::string file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

std::string findFontFile(const std::string& nameOrPath, std::string& error) {
  std::error_code ec;
  // A slash marks a path, which must exist: it is never tried as a font name.
  if (nameOrPath.find('/') != std::string::npos || std::filesystem::is_regular_file(nameOrPath, ec)) {
    if (std::filesystem::is_regular_file(nameOrPath, ec)) return nameOrPath;
    error = "no font file " + nameOrPath;
    return {};
  }
  if (!FcInit()) {
    error = "fontconfig cannot start";
    return {};
  }
  const std::string name = nameOrPath.empty() ? "monospace" : nameOrPath;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) {
    error = "'" + name + "' is not a font name";
    return {};
  }
  // fontconfig gives its closest match, so the file may hold another font than the one named.
  std::string file = matchFile(pattern);
  if (file.empty()) error = "fontconfig has no font for '" + name + "'";
  return file;
}

std::string findFontFileWith(char32_t ch) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, static_cast<FcChar32>(ch));
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  // The pattern keeps its own reference to the set, so ours can go.
  FcCharSetDestroy(set);
  std::string file = matchFile(pattern);
  return file;
}

void releaseFontLookup() { FcFini(); }

}  // namespace ink::platform
