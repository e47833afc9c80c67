#include "quest/EndScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "combat/HeroTypes.h"
#include "ink/ResourceManager.h"
#include "ink/Utf8.h"
#include "ink/WorldManager.h"
#include "quest/Areas.h"
#include "quest/QuestStart.h"
#include "records/RunStats.h"
#include "records/ScreenText.h"
#include "scenery/SceneryTypes.h"

namespace {

// A lost run also clears whatever could still lead on once the title screen is back: a hero
// built by a banner that ran out while the screen showed, and the banners themselves
// (cancelled, so they build nothing). A won run's hero is still alive, so it goes too.
const EndScreenRow kEndScreens[] = {
    {.sprite = "gameover", .type = "GameOver", .spectral = false, .tune = "game over", .cancelsBanners = true},
    {.sprite = "win", .type = "Win", .spectral = true, .tune = "victory", .cancelsBanners = false},
};

bool isEndScreenType(std::string_view type) {
  return std::any_of(std::begin(kEndScreens), std::end(kEndScreens),
                     [type](const EndScreenRow& row) { return type == row.type; });
}

// The run's objects, cleared at the hand-over: its scenery, skunks, hero, reticle and HUD.
const std::vector<std::string_view>& runObjectTypes() {
  static const std::vector<std::string_view> types = [] {
    std::vector<std::string_view> t = withHeroAndAim({"Skunk", "Mushroom", "StinkCloud", "ViewObject"});
    t.insert(t.end(), SCENERY_TYPES.begin(), SCENERY_TYPES.end());
    return t;
  }();
  return types;
}

}  // namespace

EndScreen::EndScreen(EndScreenKind kind) : screenRow(&kEndScreens[kind]) {
  const EndScreenRow& row = *screenRow;
  if (setSprite(row.sprite) == 0) {
    const ink::Sprite* sprite = getAnimation().getSprite();
    lifetime = sprite->getFrameCount() * sprite->getSlowdown();  // one pass of the animation
  } else {
    lifetime = 0;
  }
  setType(row.type);
  if (row.spectral) setSolidness(ink::SPECTRAL);
  registerInterest(ink::STEP_EVENT);
  setAltitude(4);
  ink::Box v = ink::world().getView();
  setPosition(
      ink::Vector(v.getCorner().getX() + v.getHorizontal() * 0.5f, v.getCorner().getY() + v.getVertical() * 0.5f));
  if (const RunSummary* run = runstats::finish(kind == WON_RUN)) summary = runstats::summaryLines(*run);
  // Every track a run may have left playing.
  for (const Area& area : areas())
    for (const char* label : area.music) ink::resources().stopMusic(label);
  // Two end screens at once (the hero falls as the king does): only the one that will hand
  // over is heard. The older one counts its steps first, so it goes first on a tie.
  EndScreen* rival = showing(this);
  if (rival && rival->lifetime <= lifetime) return;
  if (rival) ink::resources().stopMusic(rival->screenRow->tune);
  ink::resources().playMusic(row.tune, true);
}

EndScreen* EndScreen::showing(const ink::Object* besides) {
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    if (o == besides || !isEndScreenType(o->getType())) continue;
    auto* screen = static_cast<EndScreen*>(o);
    if (!screen->isCancelled()) return screen;
  }
  return nullptr;
}

int EndScreen::eventHandler(const ink::Event* event) {
  if (event->getType() != ink::STEP_EVENT) return 0;
  if (--lifetime <= 0) ink::world().markForDelete(this);
  return 1;
}

int EndScreen::draw() {
  Object::draw();
  // Beneath the picture, which stays where it was put while the view may follow the hero on.
  const int height = getAnimation().getSprite() ? getAnimation().getSprite()->getHeight() : 0;
  const ink::Vector at = getPosition() - ink::world().getView().getCorner();
  const int centre = static_cast<int>(at.getX());
  // The picture's top row as the display places it (centred, rounded to the nearest cell).
  int row = static_cast<int>(std::floor(at.getY() - (height - 1) * 0.5f + 0.5f)) + height;
  const ink::Rgb white{235, 235, 235}, gold{255, 200, 60};
  for (std::size_t i = 0; i < summary.size(); ++i, ++row) {
    const int length = static_cast<int>(ink::decodeUtf8(summary[i]).size());
    drawViewText(centre - length / 2, row, summary[i], i == 0 ? white : gold);
  }
  return 0;
}

EndScreen::~EndScreen() {
  if (isCancelled()) return;
  // World order puts each area's counter before its skunks, so their -1s reach no counter.
  const auto& removed = runObjectTypes();
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    if (o == this) continue;
    const std::string& type = o->getType();
    // A hero dying as the king falls shows both screens: one hand-over, one title screen.
    if (isEndScreenType(type) || (screenRow->cancelsBanners && isBannerType(type))) {
      static_cast<Interlude*>(o)->cancel();
      continue;
    }
    if (std::find(removed.begin(), removed.end(), type) != removed.end()) ink::world().markForDelete(o);
  }
  new QuestStart();
}
