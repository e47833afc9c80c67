/*
 * Ties the labels the game uses to the files behind them, and explains a start without data.
 * loadResources hands the sprite, sound and music tables to the resource manager and ignores what
 * the loads return. missingDataAdvice later asks the manager for the same labels, so it has to run
 * after loadResources, or everything counts as missing.
 */
#include "Catalogue.h"

#include <filesystem>

#include "ink/EchoText.h"
#include "ink/ResourceManager.h"

namespace {

using Entry = CatalogueEntry;

// Sprites: "sprites/<label>-spr.txt", except the plain hero's two and "warrior-w", "boss fight".
// clang-format off
constexpr Entry kSprites[] = {
    {"skunk", "sprites/skunk-spr.txt"},
    {"skunk-rev", "sprites/skunk-rev-spr.txt"},
    {"desert-skunk", "sprites/desert-skunk-spr.txt"},
    {"desert-skunk-rev", "sprites/desert-skunk-rev-spr.txt"},
    {"swamp-skunk", "sprites/swamp-skunk-spr.txt"},
    {"swamp-skunk-rev", "sprites/swamp-skunk-rev-spr.txt"},
    {"cloud", "sprites/cloud-spr.txt"},
    {"frost-skunk", "sprites/frost-skunk-spr.txt"},
    {"frost-skunk-rev", "sprites/frost-skunk-rev-spr.txt"},
    {"skunk-king", "sprites/skunk-king-spr.txt"},
    {"skunk-king-rev", "sprites/skunk-king-rev-spr.txt"},
    {"player", "sprites/dombel-base-spr.txt"},
    {"player-rev", "sprites/dombel-base-rev-spr.txt"},
    {"wizard", "sprites/wizard-spr.txt"},
    {"wizard-rev", "sprites/wizard-rev-spr.txt"},
    {"cleric", "sprites/cleric-spr.txt"},
    {"cleric-rev", "sprites/cleric-rev-spr.txt"},
    {"warrior", "sprites/warrior-spr.txt"},
    {"warrior-w", "sprites/warrior-spr-w.txt"},
    {"warrior-rev", "sprites/warrior-rev-spr.txt"},
    {"rogue", "sprites/rogue-spr.txt"},
    {"rogue-rev", "sprites/rogue-rev-spr.txt"},
    {"fireball", "sprites/fireball-spr.txt"},
    {"holy-bolt", "sprites/holy-bolt-spr.txt"},
    {"snowball", "sprites/snowball-spr.txt"},
    {"flame", "sprites/flame-spr.txt"},
    {"tree", "sprites/tree-spr.txt"},
    {"grass", "sprites/grass-spr.txt"},
    {"cactus", "sprites/cactus-spr.txt"},
    {"sand", "sprites/sand-spr.txt"},
    {"shroom", "sprites/shroom-spr.txt"},
    {"shroom-active", "sprites/shroom-active-spr.txt"},
    {"castle", "sprites/castle-spr.txt"},
    {"snow", "sprites/snow-spr.txt"},
    {"christmas-tree", "sprites/christmas-tree-spr.txt"},
    {"queststart", "sprites/queststart-spr.txt"},
    {"desert", "sprites/desert-spr.txt"},
    {"swamp", "sprites/swamp-spr.txt"},
    {"perculia", "sprites/perculia-spr.txt"},
    {"boss fight", "sprites/boss-fight-spr.txt"},
    {"gameover", "sprites/gameover-spr.txt"},
    {"win", "sprites/win-spr.txt"},
};
// clang-format on

#define STINKBANE_MUSIC(label, score)
// The score must be a string literal, as the path is joined at compile time: "x" becomes
// "sounds/x.wav". The comma belongs to the macro because the list is included straight into an
// array initialiser.
#define STINKBANE_SOUND(label, score) {label, "sounds/" score ".wav"},
constexpr Entry kSounds[] = {
#include "SoundList.h"
};
#undef STINKBANE_MUSIC
#undef STINKBANE_SOUND

// Second pass over the same list with the roles swapped: now the sound lines expand to nothing and
// the music lines become entries. Both macros must be defined for each pass, since the list may
// use either.
#define STINKBANE_MUSIC(label, score) {label, "sounds/" score ".wav"},
#define STINKBANE_SOUND(label, score)
constexpr Entry kMusic[] = {
#include "SoundList.h"
};
#undef STINKBANE_MUSIC
#undef STINKBANE_SOUND

}  // namespace

// The spans view constant arrays with static storage, so they stay valid for the whole run and
// callers own nothing.
std::span<const CatalogueEntry> spriteCatalogue() { return kSprites; }
std::span<const CatalogueEntry> soundCatalogue() { return kSounds; }
std::span<const CatalogueEntry> musicCatalogue() { return kMusic; }

void loadResources() {
  ink::ResourceManager& r = ink::resources();
  for (const Entry& e : kSprites) r.loadSprite(e.file, e.label);
  for (const Entry& e : kSounds) r.loadSound(e.file, e.label);
  for (const Entry& e : kMusic) r.loadMusic(e.file, e.label);
}

namespace {

// One loaded entry is enough to return false, so a few missing files do not count as missing data.
// When sprites is false, a label passes if it is known as a sound or as music, whichever table it
// came from.
bool noneLoaded(std::span<const Entry> table, bool sprites) {
  ink::ResourceManager& r = ink::resources();
  for (const Entry& e : table)
    if (sprites ? r.getSprite(e.label) != nullptr : (r.getSound(e.label) || r.getMusic(e.label))) return false;
  return true;
}

std::string searched(const char* folder) {
  std::error_code ec;
  // The error_code overload does not throw when the working directory can't be read; it returns an
  // empty path, and the line then shows just the folder name.
  std::string where =
      "  " + ink::printableText((std::filesystem::current_path(ec) / folder).string()) + " (the working directory)\n";
  for (const std::string& path : ink::resources().searchPaths())
    where += "  " + ink::printableText((std::filesystem::path(path) / folder).string()) + "\n";
  return where;
}

}  // namespace

std::string missingDataAdvice() {
  const bool noSprites = noneLoaded(kSprites, true);
  // Music counts as sound here: a single loaded track is enough to keep the sound advice away.
  const bool noSounds = noneLoaded(kSounds, false) && noneLoaded(kMusic, false);
  // An empty result tells the caller that there is nothing to report. If just one kind is missing,
  // only its search list is added before the closing hint.
  if (!noSprites && !noSounds) return "";
  std::string text;
  if (noSprites) text += "no sprite could be found; searched for sprites/ in:\n" + searched("sprites");
  if (noSounds) text += "no sound could be found; searched for sounds/ in:\n" + searched("sounds");
  text += "Start the game with `make play` from its source folder, or run ./stinkbane from build/bin,\n"
          "where sprites/ and sounds/ lie beside it.";
  return text;
}
