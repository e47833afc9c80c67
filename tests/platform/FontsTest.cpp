// The font setting: a file path or a fontconfig name, and the cell size that follows from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlFonts.h"
#include "SdlVideo.h"

namespace ink::platform {
namespace {

TEST(Fonts, PathsAndNames) {
  std::string error;
  const std::string regular = findFontFile("DejaVu Sans Mono", error);
  ASSERT_FALSE(regular.empty()) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(regular));
  // Feeding the found path back in must give the identical string, with no second match by name.
  EXPECT_EQ(findFontFile(regular, error), regular) << "a path is taken as it is";
  const std::string bold = findFontFile("DejaVu Sans Mono:bold", error);
  EXPECT_FALSE(bold.empty());
  EXPECT_NE(bold, regular) << "fontconfig styles are honoured";
  // Emptied so that the text looked for below can only come from the lookup of the missing file.
  error.clear();
  EXPECT_TRUE(findFontFile("fonts/none-such.ttf", error).empty());
  EXPECT_NE(error.find("none-such"), std::string::npos) << error;
  EXPECT_FALSE(findFontFileWith(U'█').empty());
  releaseFontLookup();
}

TEST(Fonts, CellsAreOneLineHighAtMostTheSizeAsked) {
  std::string error;
  const std::string file = findFontFile("DejaVu Sans Mono", error);
  releaseFontLookup();
  // The height may fall up to 3 short of the size asked but not pass it: 8 allows 5 to 8, and 40
  // allows 37 to 40.
  for (int size : {8, 16, 24, 40}) {
    SCOPED_TRACE(size);
    SdlVideo video;
    WindowSettings settings;
    settings.scale = 1;
    settings.font = file;
    settings.fontSize = size;
    ASSERT_EQ(video.open(settings, 20, 5, error), 0) << error;
    EXPECT_LE(video.cellHeight(), size);
    EXPECT_GE(video.cellHeight(), size - 3);
    // Integer division: a cell 16 high gives 5, so its width must lie between 6 and 15.
    EXPECT_GT(video.cellWidth(), video.cellHeight() / 3);
    EXPECT_LT(video.cellWidth(), video.cellHeight());
  }
}

TEST(Fonts, AMissingFontFileFallsBackToTheDefault) {
  SdlVideo video;
  WindowSettings settings;
  settings.scale = 1;
  settings.font = "fonts/none-such.ttf";
  std::string error;
  // For this same path findFontFile returns an empty string in the first test, yet opening the
  // window must still succeed.
  EXPECT_EQ(video.open(settings, 20, 5, error), 0) << error;
}

}  // namespace
}  // namespace ink::platform
