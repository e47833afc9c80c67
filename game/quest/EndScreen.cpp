#include "quest/EndScreen.h"

#include <algorithm>

#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "quest/AreaBanner.h"
#include "quest/QuestStart.h"

namespace {

// Every track a run may have left playing.
constexpr const char* kRunMusic[] = {"forest bgm",     "desert bgm",   "desert ambience",   "swamp bgm",
                                     "swamp ambience", "perculia bgm", "perculia ambience", "boss music"};

}  // namespace

EndScreen::EndScreen(const EndScreenRow& row) : screenRow(&row) {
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
  for (const char* label : kRunMusic) ink::resources().stopMusic(label);
  // Two end screens at once (the hero falls as the king does): only the one that will hand
  // over is heard. The older one counts its steps first, so it goes first on a tie.
  EndScreen* rival = showing(this);
  if (rival && rival->lifetime <= lifetime) return;
  if (rival) ink::resources().stopMusic(rival->screenRow->tune);
  ink::resources().playMusic(row.tune, true);
}

EndScreen* EndScreen::showing(const ink::Object* besides) {
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    auto* screen = dynamic_cast<EndScreen*>(o);
    if (screen && screen != besides && !screen->cancelled) return screen;
  }
  return nullptr;
}

int EndScreen::eventHandler(const ink::Event* event) {
  if (event->getType() != ink::STEP_EVENT) return 0;
  if (--lifetime <= 0) ink::world().markForDelete(this);
  return 1;
}

void EndScreen::cancel() {
  cancelled = true;
  ink::world().markForDelete(this);
}

EndScreen::~EndScreen() {
  if (cancelled) return;
  // World order puts each area's counter before its skunks, so their -1s reach no counter.
  const auto& removed = screenRow->removed;
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    if (o == this) continue;
    // A hero dying as the king falls shows both screens: one hand-over, one title screen.
    if (auto* other = dynamic_cast<EndScreen*>(o)) {
      other->cancel();
      continue;
    }
    if (screenRow->cancelsBanners && isBannerType(o->getType())) {
      if (auto* banner = dynamic_cast<AreaBanner*>(o)) {
        banner->cancel();
        continue;
      }
    }
    if (std::find(removed.begin(), removed.end(), o->getType()) != removed.end()) ink::world().markForDelete(o);
  }
  new QuestStart();
}
