#include "quest/QuestStart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "combat/HitLooks.h"
#include "enemies/Skunk.h"
#include "heroes/HeroFactory.h"
#include "heroes/Reticle.h"
#include "ink/Bindings.h"
#include "ink/Config.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/Utf8.h"
#include "ink/WorldManager.h"
#include "options/Controls.h"
#include "options/PauseMenu.h"
#include "quest/Areas.h"
#include "quest/EnemyCounter.h"
#include "records/Demo.h"
#include "records/Records.h"
#include "records/RunStats.h"
#include "records/ScreenText.h"
#include "scenery/Grass.h"
#include "scenery/Tree.h"

namespace {

constexpr const char* kTitleTune = "start music";

// Where the picture's hero blocks stand, from its top-left corner: the column of each hero's
// key (P, 1 .. 4) and the free row beneath their descriptions.
constexpr int kHeroColumns[] = {9, 38, 68, 98, 128};
constexpr int kHeroOrder[] = {PLAIN_HERO, WIZARD_HERO, CLERIC_HERO, WARRIOR_HERO, ROGUE_HERO};
constexpr int kBestTimeRow = 17;
constexpr int kNewsRow = 26, kNewsColumn = 10;  // a free corner of the picture, left of the castle
constexpr int kPictureWidth = 150, kPictureHeight = 40;
constexpr std::size_t kNewsWidth = 92;
constexpr int kLegendRow = 19, kLegendLeft = 15, kLegendWidth = 120;  // the keys' box's first two lines, inside it

// A key as the legend names it: the arrows as arrows, the rest as the keyboard prints it, in
// capitals like the rest of the legend ("SPACE", "LEFT SHIFT").
std::string legendKey(ink::Keyboard::Key k) {
  switch (k) {
    case ink::Keyboard::UPARROW: return "↑";
    case ink::Keyboard::LEFTARROW: return "←";
    case ink::Keyboard::DOWNARROW: return "↓";
    case ink::Keyboard::RIGHTARROW: return "→";
    default: break;
  }
  std::string label = ink::game().keyLabel(k);
  for (char& c : label)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return label;
}

// The first key of each named action, joined by spaces ("W A S D").
std::string legendKeys(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* name : names) {
    const int action = ink::bindings().find(name);
    if (action < 0 || ink::bindings().keysOf(action).empty()) continue;
    s += (s.empty() ? "" : " ") + legendKey(ink::bindings().keysOf(action).front());
  }
  return s.empty() ? "-" : s;
}

// The picture's legend holds the default keys; other keys, or a terminal where no mouse has
// been seen, get the legend's first two lines written over with what holds now.
bool legendRewritten() {
  const ink::Bindings& b = ink::bindings();
  if (b.actions().empty()) return false;
  if (const ink::VideoBackend* v = ink::game().video(); v && v->mayLackPointer() && !b.mouseSeen()) return true;
  if (b.mouseSwapped()) return true;
  for (std::size_t i = 0; i < b.actions().size(); ++i)
    if (b.keysOf(static_cast<int>(i)) != b.actions()[i].keys) return true;
  return false;
}

void drawLegend(int left, int top) {
  const ink::Rgb text{235, 235, 235};
  const bool noMouse = ink::game().video() && ink::game().video()->mayLackPointer() && !ink::bindings().mouseSeen();
  const std::string aimBy = noMouse ? "  aim (no mouse here: keys alone play)" : "  aim (or the mouse)";
  const std::string lines[2] = {
      legendKeys({"walk_up", "walk_left", "walk_down", "walk_right"}) + "  walk     " +
          legendKeys({"aim_up", "aim_left", "aim_down", "aim_right"}) + aimBy + "     " + legendKeys({"attack"}) +
          "  attack     " + legendKeys({"ability"}) + "  ability",
      "F9  mute     " + legendKeys({"pause"}) + "  pause     " + legendKeys({"menu"}) + "  menu     " +
          legendKeys({"options"}) + "  options     F11  fullscreen     F12  screenshot     " + legendKeys({"quit"}) +
          "  quit"};
  for (int i = 0; i < 2; ++i) {
    const int row = top + kLegendRow + i;
    drawViewText(left + kLegendLeft, row, std::string(kLegendWidth, ' '), text);
    const int width = static_cast<int>(ink::decodeUtf8(lines[i]).size());
    drawViewText(left + kLegendLeft + std::max(0, (kLegendWidth - width) / 2), row, lines[i], text);
  }
}

// Words into lines of at most `width` bytes (a longer word has a line of its own).
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

QuestStart::QuestStart() {
  const ink::Box world = ink::world().getBoundary();
  const ink::Vector middle(world.getHorizontal() * 0.5f, world.getVertical() * 0.5f);
  ink::world().setViewPosition(middle);
  setSprite("queststart");
  setType("QuestStart");
  setSolidness(ink::SPECTRAL);
  registerInterest(ink::KEYBOARD_EVENT);
  registerInterest(ink::MSE_EVENT);
  registerInterest(ink::STEP_EVENT);
  setPosition(middle);
  ink::bindings().setActiveGroup(stinkbane::kTitleGroup);
  showLand(-1);  // the title keeps its own black
  // Every track an area or end screen may have left playing.
  for (const CatalogueEntry& track : musicCatalogue())
    if (std::string_view(track.label) != kTitleTune) ink::resources().stopMusic(track.label);
  ink::resources().playMusic(kTitleTune, true);
  Demo::titleIsBack();  // a played run that ended on its own end screen is over
}

int QuestStart::eventHandler(const ink::Event* event) {
  if (event->getType() == ink::STEP_EVENT) {
    // Left alone, the title shows the game being played; a played run's title counts nothing.
    if (Demo::playing()) return 1;
    if (++idleSteps >= kIdleSteps) {
      idleSteps = 0;
      if (ink::config().getBool("demo")) Demo::playIdleDemo();
    }
    return 1;
  }
  if (ink::eventAs<ink::EventMouse>(event)) {
    idleSteps = 0;
    return 1;
  }
  const auto* key = ink::eventAs<ink::EventKeyboard>(event);
  if (!key) return 0;
  idleSteps = 0;
  // The key alone decides: a press, a held key and a release all act.
  switch (key->getKey()) {
    case ink::Keyboard::P: startQuest(PLAIN_HERO); break;
    case ink::Keyboard::O:
      if (key->getKeyboardAction() == ink::KEY_PRESSED) openGameMenu();
      break;
    case ink::Keyboard::Q: ink::game().setGameOver(true); break;
    case ink::Keyboard::NUM1: startQuest(WIZARD_HERO); break;
    case ink::Keyboard::NUM2: startQuest(CLERIC_HERO); break;
    case ink::Keyboard::NUM3: startQuest(WARRIOR_HERO); break;
    case ink::Keyboard::NUM4: startQuest(ROGUE_HERO); break;
    case ink::Keyboard::R:
      if (key->getKeyboardAction() == ink::KEY_PRESSED && !Demo::playing()) Demo::playBestRun();
      break;
    default: break;
  }
  return 1;
}

void QuestStart::startQuest(int heroType) {
  runstats::begin(heroType);  // before anything of the run draws a random number
  new EnemyCounter(FOREST, heroType);  // before the first skunk, which counts itself on it
  new Reticle;                    // the aiming mark, before the hero
  if (Player* hero = createHero(heroType)) ink::world().setViewFollowing(hero);
  for (int i = 0; i < 10; ++i) new Skunk;
  const int trees = ink::rand() % 30 + 10;
  for (int i = 0; i < trees; ++i) {
    const ink::Vector at = (new Tree)->getPosition();
    // Two tufts at the tree's foot; near an edge they may lie outside the world.
    (new Grass)->setPosition(at + ink::Vector(6, 4));
    (new Grass)->setPosition(at + ink::Vector(-6, 4));
  }
  const int tufts = ink::rand() % 30 + 40;
  for (int i = 0; i < tufts; ++i) new Grass;
  setActive(false);  // a held or released key cannot start a second forest
  ink::bindings().setActiveGroup(stinkbane::kPlayGroup);
  ink::resources().stopMusic(kTitleTune);
  for (const char* label : area(FOREST).music) ink::resources().playMusic(label, true);
  ink::world().markForDelete(this);
}

int QuestStart::draw() {
  Object::draw();
  if (Demo::playing()) return 0;  // the played run's title shows the picture alone
  // The picture's top-left cell as the display places it: centred, rounded to the nearest cell.
  const ink::Vector corner = getPosition() - ink::world().getView().getCorner() -
                             ink::Vector((kPictureWidth - 1) * 0.5f, (kPictureHeight - 1) * 0.5f);
  const int left = static_cast<int>(std::floor(corner.getX() + 0.5f));
  const int top = static_cast<int>(std::floor(corner.getY() + 0.5f));
  const ink::Rgb gold{255, 200, 60}, grey{170, 170, 170}, warning{255, 140, 80};
  for (int i = 0; i < 5; ++i) {
    const HeroRecord& r = records().hero(kHeroOrder[i]);
    if (r.fastestVictory > 0)
      drawViewText(left + kHeroColumns[i], top + kBestTimeRow, "best " + runstats::formatTime(r.fastestVictory), gold);
  }
  if (legendRewritten()) drawLegend(left, top);
  int row = top + kNewsRow;
  if (Demo::anyBestRun()) drawViewText(left + kNewsColumn, row++, "R  watch a best run", grey);
  // Said where the player looks, in lines that fit beside the castle.
  for (const std::string& line : wrapped(records().problem(), kNewsWidth))
    if (row < top + kPictureHeight - 2) drawViewText(left + kNewsColumn, ++row, line, warning);
  return 0;
}
