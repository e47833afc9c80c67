/*
 * Resolves a font request to a file path. A string with a slash, or one naming an existing regular
 * file, is checked by querying it as a font and returned unchanged; other names are parsed into a
 * fontconfig pattern and matched. Both kinds of fontconfig lookup, by name and by character, end
 * in matchFile, which uses up the pattern and copies the path out before the match is destroyed.
 */
#include "SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>

#include "ink/EchoText.h"

namespace ink::platform {
namespace {

// A warning when the font found is not of the family asked for (a generic name such as
// "monospace" asks for none); "" when it is.
std::string otherFamily(FcPattern* font, const std::string& family) {
  // Spaces and case are ignored, so "DejaVu Sans" equals "dejavusans".
  auto squeeze = [](std::string t) {
    std::erase(t, ' ');
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  if (family.empty() || squeeze(family) == "monospace" || squeeze(family) == "mono") return "";
  FcChar8* found = nullptr;
  // A font can carry several family names; one that fits is enough.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &found) == FcResultMatch; ++i)
    if (squeeze(reinterpret_cast<const char*>(found)) == squeeze(family)) return "";
  const bool any = FcPatternGetString(font, FC_FAMILY, 0, &found) == FcResultMatch;
  const std::string offered = any ? reinterpret_cast<const char*>(found) : "another";
  return "no font family " + quoteText(family) + ", fontconfig offers " + quoteText(offered);
}

// The best match of a pattern, as a file name; takes ownership of the pattern. A named family
// that is not what was found leaves a warning.
std::string matchFile(FcPattern* pattern, std::string* warning = nullptr) {
  std::string file;
  FcChar8* asked = nullptr;
  // Copied now because the substitutions below edit the pattern and can add families that were not
  // asked for.
  const std::string family =
      FcPatternGetString(pattern, FC_FAMILY, 0, &asked) == FcResultMatch ? reinterpret_cast<const char*>(asked) : "";
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    // Assigned even when the family fits, so the caller's string is then emptied.
    if (warning) *warning = otherFamily(match, family);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

std::string findFontFile(const std::string& nameOrPath, std::string& error) {
  std::error_code ec;
  if (nameOrPath.find('/') != std::string::npos || std::filesystem::is_regular_file(nameOrPath, ec)) {
    if (!std::filesystem::is_regular_file(nameOrPath, ec)) {
      error = "no font file " + quoteText(nameOrPath);
      return {};
    }
    int faces = 0;
    // Only the first face is queried, and the result serves just as proof that the file can be
    // read as a font.
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(nameOrPath.c_str()), 0, nullptr, &faces);
    if (!face) {
      error = printableText(nameOrPath) + " is not a font file";
      return {};
    }
    FcPatternDestroy(face);
    return nameOrPath;
  }
  if (!FcInit()) {
    error = "fontconfig cannot start";
    return {};
  }
  const std::string name = nameOrPath.empty() ? "monospace" : nameOrPath;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) {
    error = quoteText(name) + " is not a font name";
    return {};
  }
  std::string file = matchFile(pattern, &error);
  // Replaces a family warning, since having no file at all is the real failure.
  if (file.empty()) error = "fontconfig has no font for " + quoteText(name);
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
