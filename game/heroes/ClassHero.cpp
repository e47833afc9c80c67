/*
 * Runs a class hero on velocity: key presses and releases add and take away walkSpeed, while steps
 * count down invulnerability, cooldown and freeze. Events enter through eventHandler(), which
 * notes the position and lets Player's dispatch call the hooks defined here; damage and cooldown
 * changes then go to the readouts as EventViews. The timers count handled steps, two to a frame.
 * lastInside is set before a move and read by onOut() after it, so the two must keep that order.
 */
#include "heroes/ClassHero.h"

#include <algorithm>
#include <cmath>

#include "combat/EventDamage.h"
#include "combat/HitLooks.h"
#include "ink/DisplayManager.h"
#include "ink/EventView.h"
#include "ink/ViewObject.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

// Player() has already run, so the type and health set here replace its "Player" and 10. The
// numbers and looks are kept in look, which later sprite changes and cooldown updates read.
ClassHero::ClassHero(const HeroClass& hero) : look(hero) {
  setSprite(look.rightSprite);
  setType(look.type);
  setOutByBox(true);  // seen whole: kept in the world by its box, not only its centre
  // The second registration: every keyboard, step and mouse event is handled twice.
  registerInterest(ink::KEYBOARD_EVENT);
  registerInterest(ink::STEP_EVENT);
  registerInterest(ink::MSE_EVENT);
  registerInterest(DAMAGE_EVENT);
  health = look.health;
  invulnerableTimer = 0;
  freezeTimer = 0;
  frozen = false;
  walkSpeed = look.walkSpeed;

  auto* healthReadout = new ink::ViewObject;
  healthReadout->setLocation(ink::BOTTOM_LEFT);
  healthReadout->setViewString(kHealthReadout);
  healthReadout->setValue(health);
  healthReadout->setColor(ink::RED);
  healthReadout->setLowestShown(0);  // a death blow or giving up reads 0, not "-80"
  auto* cooldownReadout = new ink::ViewObject;
  cooldownReadout->setLocation(ink::BOTTOM_RIGHT);
  cooldownReadout->setViewString(look.cooldownLabel);
  // The readout counts in units of 30 steps: the Cleric's 450 starts it at 15.
  cooldownReadout->setValue(look.fullCooldown / 30);
  cooldownReadout->setColor(look.cooldownColor);
}

int ClassHero::eventHandler(const ink::Event* event) {
  // A move that leaves the world is answered at once, so between moves the hero is inside.
  if (event->getType() != ink::OUT_EVENT) lastInside = getPosition();
  return Player::eventHandler(event);
}

void ClassHero::onDamage(int amount) {
  // A second delivery of the same damage event finds the timer at 45 and stops here, so one blow
  // costs health once.
  if (invulnerableTimer != 0) return;
  health -= amount;
  showHeroHit(*this);
  // Sent as a difference: a hit of 3 sends -3 with the flag true.
  ink::EventView update(kHealthReadout, -amount, true);
  ink::world().onEvent(&update);
  if (health <= 0) ink::world().markForDelete(this);
  invulnerableTimer = kInvulnerableSteps;
}

// The view never leaves the world, so neither may any part of the hero: each coordinate along
// which its box left goes back to where the hero stood before the move.
bool ClassHero::onOut() {
  const ink::Box world = ink::world().getBoundary(), box = getBox();
  const float x0 = world.getCorner().getX(), y0 = world.getCorner().getY();
  ink::Vector at = getPosition();
  const float left = at.getX() + box.getCorner().getX(), top = at.getY() + box.getCorner().getY();
  // Each axis is judged alone, so a hero walking diagonally into a side edge loses only its
  // sideways step and slides on along the edge. A box that just reaches the far edge already
  // counts as out.
  if (left < x0 || left + box.getHorizontal() >= x0 + world.getHorizontal()) at.setX(lastInside.getX());
  if (top < y0 || top + box.getVertical() >= y0 + world.getVertical()) at.setY(lastInside.getY());
  setPosition(at);
  return true;
}

int ClassHero::insideColumn(int x) const {
  const ink::Box world = ink::world().getBoundary(), box = getBox();
  // Whole columns whose box starts at or after the world's left edge and ends short of its right.
  const int lo = static_cast<int>(std::ceil(world.getCorner().getX() - box.getCorner().getX()));
  // The ceil and the -1 keep the far edge itself excluded, as onOut() does. In a world 80 wide
  // from 0, a box with corner -2 and width 4 gives lo 2 and hi 77: at 77 it ends at 79, while at
  // 78 it would end at 80 and be out.
  const int hi = static_cast<int>(std::ceil(world.getCorner().getX() + world.getHorizontal() - box.getCorner().getX() -
                                            box.getHorizontal())) - 1;
  // A box too wide for the world puts hi below lo, a range std::clamp does not allow; the max then
  // settles on lo.
  return std::clamp(x, lo, std::max(lo, hi));
}

int ClassHero::insideRow(int y) const {
  const ink::Box world = ink::world().getBoundary(), box = getBox();
  const int lo = static_cast<int>(std::ceil(world.getCorner().getY() - box.getCorner().getY()));
  // The same bounds for rows: in a world 24 high from 0, a box with corner -1 and height 3 may
  // stand on rows 1 to 21.
  const int hi = static_cast<int>(std::ceil(world.getCorner().getY() + world.getVertical() - box.getCorner().getY() -
                                            box.getVertical())) - 1;
  return std::clamp(y, lo, std::max(lo, hi));
}

bool ClassHero::onFreeze() {
  // 60 handled steps are 30 frames at two a frame; a new freeze on a frozen hero starts the count
  // again.
  freezeTimer = 60;
  frozen = true;
  setVelocity(ink::Vector(0, 0));
  return true;
}

void ClassHero::onStep() {
  stepCountdowns();
  stepFreeze();
}

void ClassHero::stepCountdowns() { countDown(invulnerableTimer); }

void ClassHero::stepFreeze() {
  if (freezeTimer < 1) return;
  // Cleared on every frozen step, because onKeyboard() does not test frozen and a key pressed
  // meanwhile still adds walkSpeed.
  setVelocity(ink::Vector(0, 0));
  --freezeTimer;
  if (freezeTimer == 0) frozen = false;
}

ink::Vector ClassHero::aimAt(ink::Vector viewPosition) const {
  ink::Vector direction = ink::viewToWorld(viewPosition) - getPosition();
  // Only the direction is kept: an offset of (3, 4) becomes (0.6, 0.8), so a near click and a far
  // one give a bolt the same speed.
  direction.normalize();
  direction.scale(1.0f);
  return direction;
}

void ClassHero::countDown(int& timer) {
  // A timer resting at 0 drops to -1 and is put straight back.
  if (--timer < 0) timer = 0;
}

void ClassHero::countDownCooldown(int& timer) {
  --timer;
  // Tested before the timer is floored: 421 drops to 420 and shows 14, and 1 drops to 0 and shows
  // 0. An idle timer is -1 here, no multiple of 30, so a ready ability sends no update each step.
  if (timer % 30 == 0) {
    ink::EventView update(look.cooldownLabel, timer / 30, false);
    ink::world().onEvent(&update);
  }
  if (timer < 0) timer = 0;
}

// Only the press and the release change the velocity; a key merely held adds nothing, or the hero
// would keep speeding up. With a walkSpeed of 0.2 the double delivery makes a press of D worth
// 0.4, and its release takes the same 0.4 off in two parts.
void ClassHero::onKeyboard(const ink::EventKeyboard& e) {
  const ink::EventKeyboardAction action = e.getKeyboardAction();
  const float s = walkSpeed;
  const ink::Vector v = getVelocity();
  switch (e.getKey()) {
    case ink::Keyboard::A:
      if (action == ink::KEY_PRESSED) {
        face(true);
        setVelocity(ink::Vector(v.getX() - s, v.getY()));
      } else if (action == ink::KEY_RELEASED && v.getX() < 0) {
        // The sign test matters after a freeze: the velocity was zeroed while A was down, and
        // adding walkSpeed on its release would send the hero drifting right.
        setVelocity(ink::Vector(v.getX() + s, v.getY()));
      }
      break;
    case ink::Keyboard::D:
      if (action == ink::KEY_PRESSED) {
        face(false);
        setVelocity(ink::Vector(v.getX() + s, v.getY()));
      } else if (action == ink::KEY_RELEASED && v.getX() > 0) {
        setVelocity(ink::Vector(v.getX() - s, v.getY()));
      }
      break;
    case ink::Keyboard::W:
      if (action == ink::KEY_PRESSED) setVelocity(ink::Vector(v.getX(), v.getY() - s));
      else if (action == ink::KEY_RELEASED && v.getY() < 0) setVelocity(ink::Vector(v.getX(), v.getY() + s));
      break;
    case ink::Keyboard::S:
      if (action == ink::KEY_PRESSED) setVelocity(ink::Vector(v.getX(), v.getY() + s));
      else if (action == ink::KEY_RELEASED && v.getY() > 0) setVelocity(ink::Vector(v.getX(), v.getY() - s));
      break;
    case ink::Keyboard::Q:
      giveUp();  // any action of Q; the hero's own double delivery lands only once
      break;
    default: break;
  }
}

void ClassHero::onMouse(const ink::EventMouse& e) {
  // A click during a freeze is dropped, not kept for later.
  if (frozen || e.getMouseAction() != ink::CLICKED) return;
  if (e.getMouseButton() == ink::Mouse::LEFT) leftClick(e.getMousePosition());
  else if (e.getMouseButton() == ink::Mouse::RIGHT) rightClick(e.getMousePosition());
}

// Empty defaults, so a class overrides only the buttons it has abilities for.
void ClassHero::leftClick(ink::Vector) {}
void ClassHero::rightClick(ink::Vector) {}

int ClassHero::draw() {
  // The walk plays only while the hero moves; standing, it rests on its first picture.
  const std::string& shown = getAnimation().getName();
  // The names are checked so that any sprite other than the two walking ones keeps its own
  // animation while the hero stands still.
  if (getVelocity().getMagnitude() == 0 && (shown == look.rightSprite || shown == look.leftSprite)) {
    getAnimation().setIndex(0);
    getAnimation().setSlowdownCount(0);
  }
  return Player::draw();
}

void ClassHero::face(bool left) { setSprite(left ? look.leftSprite : look.rightSprite); }

void ClassHero::strikeAt(ink::Vector viewPosition, float reach, int damage) {
  const ink::Vector p = ink::viewToWorld(viewPosition);
  bool landed = false;
  for (ink::Object* s : ink::world().objectsOfType("Skunk")) {
    // The pointer must be on the skunk's box and the skunk within reach of the hero. Overlapping
    // skunks are each struck for the full damage, since the loop does not stop at the first.
    if (ink::boxContainsPosition(s->getWorldBox(), p) && ink::distance(this, s) < reach) {
      EventDamage blow(damage);
      s->eventHandler(&blow);
      showStrike(p);
      landed = true;
    }
  }
  if (!landed) showMiss(p);
}
