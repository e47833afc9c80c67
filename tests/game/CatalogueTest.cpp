// The resource catalogue: every label under its file, and a missing file costs only itself.
#include <filesystem>
#include <unistd.h>

#include <fstream>

#include "GameFixture.h"
#include "enemies/Skunk.h"
#include "quest/QuestStart.h"

namespace {

namespace fs = std::filesystem;

struct Item {
  char kind;  // 's' sprite, 'a' sound, 'm' music
  const char* label;
  const char* file;
};

// The catalogue as the game's art and audio are named; labels are exact, spaces included.
const Item kCatalogue[] = {
    {'s', "skunk", "sprites/skunk-spr.txt"}, {'s', "skunk-rev", "sprites/skunk-rev-spr.txt"},
    {'s', "desert-skunk", "sprites/desert-skunk-spr.txt"},
    {'s', "desert-skunk-rev", "sprites/desert-skunk-rev-spr.txt"},
    {'s', "swamp-skunk", "sprites/swamp-skunk-spr.txt"},
    {'s', "swamp-skunk-rev", "sprites/swamp-skunk-rev-spr.txt"}, {'s', "cloud", "sprites/cloud-spr.txt"},
    {'s', "frost-skunk", "sprites/frost-skunk-spr.txt"},
    {'s', "frost-skunk-rev", "sprites/frost-skunk-rev-spr.txt"},
    {'s', "skunk-king", "sprites/skunk-king-spr.txt"},
    {'s', "skunk-king-rev", "sprites/skunk-king-rev-spr.txt"},
    {'s', "player", "sprites/dombel-base-spr.txt"}, {'s', "player-rev", "sprites/dombel-base-rev-spr.txt"},
    {'s', "wizard", "sprites/wizard-spr.txt"}, {'s', "wizard-rev", "sprites/wizard-rev-spr.txt"},
    {'s', "cleric", "sprites/cleric-spr.txt"}, {'s', "cleric-rev", "sprites/cleric-rev-spr.txt"},
    {'s', "warrior", "sprites/warrior-spr.txt"}, {'s', "warrior-w", "sprites/warrior-spr-w.txt"},
    {'s', "warrior-rev", "sprites/warrior-rev-spr.txt"}, {'s', "rogue", "sprites/rogue-spr.txt"},
    {'s', "rogue-rev", "sprites/rogue-rev-spr.txt"}, {'s', "fireball", "sprites/fireball-spr.txt"},
    {'s', "holy-bolt", "sprites/holy-bolt-spr.txt"}, {'s', "snowball", "sprites/snowball-spr.txt"},
    {'s', "flame", "sprites/flame-spr.txt"}, {'s', "tree", "sprites/tree-spr.txt"},
    {'s', "grass", "sprites/grass-spr.txt"}, {'s', "cactus", "sprites/cactus-spr.txt"},
    {'s', "sand", "sprites/sand-spr.txt"}, {'s', "shroom", "sprites/shroom-spr.txt"},
    {'s', "shroom-active", "sprites/shroom-active-spr.txt"}, {'s', "castle", "sprites/castle-spr.txt"},
    {'s', "snow", "sprites/snow-spr.txt"}, {'s', "christmas-tree", "sprites/christmas-tree-spr.txt"},
    {'s', "queststart", "sprites/queststart-spr.txt"}, {'s', "desert", "sprites/desert-spr.txt"},
    {'s', "swamp", "sprites/swamp-spr.txt"}, {'s', "perculia", "sprites/perculia-spr.txt"},
    {'s', "boss fight", "sprites/boss-fight-spr.txt"}, {'s', "gameover", "sprites/gameover-spr.txt"},
    {'s', "win", "sprites/win-spr.txt"},
    {'a', "skunk hurt", "sounds/skunk-hurt.wav"}, {'a', "mephitidae hurt", "sounds/skunk-king-hurt.wav"},
    {'m', "start music", "sounds/thunderous-vanguard.wav"}, {'m', "forest bgm", "sounds/forest-bgm.wav"},
    {'m', "desert bgm", "sounds/hual-hadi.wav"}, {'m', "desert ambience", "sounds/desert-ambience.wav"},
    {'m', "swamp bgm", "sounds/swamp-bgm.wav"}, {'m', "swamp ambience", "sounds/swamp-ambience.wav"},
    {'m', "perculia bgm", "sounds/perculia-bgm.wav"},
    {'m', "perculia ambience", "sounds/perculia-ambience.wav"},
    {'m', "boss music", "sounds/long-fangs.wav"}, {'m', "game over", "sounds/game-over.wav"},
    {'m', "victory", "sounds/victory.wav"},
};

bool loaded(const Item& item) {
  ink::ResourceManager& r = ink::resources();
  switch (item.kind) {
    case 's': return r.getSprite(item.label) != nullptr;
    case 'a': return r.getSound(item.label) != nullptr;
    default: return r.getMusic(item.label) != nullptr;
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
    for (const Item& item : kCatalogue) {
      if (std::string(item.file) == missing) continue;
      std::ofstream out(item.file, std::ios::binary);
      if (item.kind == 's') out << "ink-sprite 1\nsize 3 2\nframes 1\nslowdown 0\nframe\nabc\ndef\nend\n";
      else out << tinyWav();
    }
  }
  fs::path home_, dir_;
};

TEST_F(MissingFile, TheOtherFiftyFourLoadAndTheLogNamesTheFile) {
  ASSERT_EQ(std::size(kCatalogue), 55u);
  writeAllBut("sprites/skunk-spr.txt");
  loadResources();
  int ok = 0;
  for (const Item& item : kCatalogue) {
    if (loaded(item)) ++ok;
    else EXPECT_STREQ(item.label, "skunk");
  }
  EXPECT_EQ(ok, 54);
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
