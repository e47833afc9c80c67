// The resource catalogue: every file there and loading under its label, no label or file twice,
// and a missing file costs only itself.
#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "enemies/Skunk.h"
#include "quest/QuestStart.h"

namespace {

namespace fs = std::filesystem;

enum Kind { SPRITE, SOUND, MUSIC };

struct Item {
  Kind kind;
  CatalogueEntry entry;
};

// The whole catalogue, each entry with the kind it is loaded as.
std::vector<Item> everything() {
  std::vector<Item> items;
  for (const CatalogueEntry& e : spriteCatalogue()) items.push_back({SPRITE, e});
  for (const CatalogueEntry& e : soundCatalogue()) items.push_back({SOUND, e});
  for (const CatalogueEntry& e : musicCatalogue()) items.push_back({MUSIC, e});
  return items;
}

bool loaded(const Item& item) {
  ink::ResourceManager& r = ink::resources();
  switch (item.kind) {
    case SPRITE: return r.getSprite(item.entry.label) != nullptr;
    case SOUND: return r.getSound(item.entry.label) != nullptr;
    default: return r.getMusic(item.entry.label) != nullptr;
  }
}

// The fixture has loaded the real data from beside the game binary.
using Catalogue = GameFixture;

TEST_F(Catalogue, EverySpriteFileLoadsUnderItsLabel) {
  ASSERT_FALSE(spriteCatalogue().empty());
  for (const Item& item : everything()) {
    if (item.kind != SPRITE) continue;
    EXPECT_TRUE(fs::is_regular_file(item.entry.file)) << item.entry.file;
    EXPECT_TRUE(loaded(item)) << item.entry.label << " from " << item.entry.file;
  }
}

TEST_F(Catalogue, EverySoundFileLoadsUnderItsLabel) {
  if (!fs::is_directory("sounds")) GTEST_SKIP() << "this build rendered no sounds";
  for (const Item& item : everything()) {
    if (item.kind == SPRITE) continue;
    EXPECT_TRUE(fs::is_regular_file(item.entry.file)) << item.entry.file;
    EXPECT_TRUE(loaded(item)) << item.entry.label << " from " << item.entry.file;
  }
}

// A repeated label would leave one file unreachable; a repeated file would load twice under
// two names (most likely one of them meant another file).
TEST(CatalogueTable, LabelsAreUniqueInEachKindAndFilesAreUniqueOverall) {
  std::set<std::pair<Kind, std::string>> labels;
  std::set<std::string> files;
  for (const Item& item : everything()) {
    EXPECT_TRUE(labels.insert({item.kind, item.entry.label}).second) << "label twice: " << item.entry.label;
    EXPECT_TRUE(files.insert(item.entry.file).second) << "file twice: " << item.entry.file;
    const std::string file = item.entry.file;
    EXPECT_TRUE(file.starts_with(item.kind == SPRITE ? "sprites/" : "sounds/")) << file;
  }
}

std::string tinyWav() {
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  std::string fmt = le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
  std::string data(2, static_cast<char>(128));
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" + le(2, 4) + data;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// A folder holding a small valid file for every catalogue entry but one; it becomes the
// working directory for the test.
class MissingFile : public GameFixture {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("stinkbane-catalogue-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sprites");
    fs::create_directories(dir_ / "sounds");
    fs::current_path(dir_);
    start(1, false);
    ink::resources().setSearchPaths({});  // only the working directory
  }
  void TearDown() override {
    ink::game().shutDown();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  void writeAllBut(const char* missing) {
    for (const Item& item : everything()) {
      if (std::string(item.entry.file) == missing) continue;
      std::ofstream out(item.entry.file, std::ios::binary);
      if (item.kind == SPRITE) out << "ink-sprite 1\nsize 3 2\nframes 1\nslowdown 0\nframe\nabc\ndef\nend\n";
      else out << tinyWav();
    }
  }
  fs::path home_, dir_;
};

TEST_F(MissingFile, EveryOtherFileLoadsAndTheLogNamesTheMissingOne) {
  writeAllBut("sprites/skunk-spr.txt");
  loadResources();
  std::size_t ok = 0;
  for (const Item& item : everything()) {
    if (loaded(item)) ++ok;
    else EXPECT_STREQ(item.entry.label, "skunk");
  }
  EXPECT_EQ(ok, everything().size() - 1);
  EXPECT_NE(logText().find("sprites/skunk-spr.txt"), std::string::npos);
  EXPECT_EQ(ink::resources().getSprite("boss-fight"), nullptr) << "a hyphen is not the space";
  EXPECT_EQ(ink::resources().getMusic("start-music"), nullptr);

  // The game runs: skunks facing right have no picture and a one-cell box.
  new QuestStart;
  tap(ink::Keyboard::P, 60);
  ASSERT_EQ(count("Skunk"), 10);
  for (ink::Object* s : all("Skunk")) {
    if (s->getAnimation().getSprite()) continue;
    EXPECT_EQ(s->getBox().getHorizontal(), 1);
    EXPECT_EQ(s->getBox().getVertical(), 1);
  }
}

TEST_F(MissingFile, AMissingTrackIsSilentlySkipped) {
  writeAllBut("sounds/forest-bgm.wav");
  loadResources();
  new QuestStart;
  EXPECT_EQ(ink::resources().playingMusic(), std::vector<std::string>{"start music"});
  tap(ink::Keyboard::P, 5);
  EXPECT_TRUE(ink::resources().playingMusic().empty()) << "forest bgm is unknown: nothing plays";
  EXPECT_EQ(count("Skunk"), 10);
}

}  // namespace
