/*
 * Gives heroes their event dispatch and the plain hero its grid walk. eventHandler() recognises an
 * event and calls a virtual hook, so a class can change a rule without touching the dispatch. In
 * the plain walk a held key reaches move(), paced by the moveTimer that onStep() counts down; a
 * successful move updates walkMoves and stillSteps, from which drawPicture() picks the frame.
 * Health at 0 or less leads from onDamage() through removal to the destructor, which opens the
 * game-over screen.
 */
#include "heroes/Player.h"

#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "combat/HitLooks.h"
#include "heroes/ShowGameOver.h"
#include "ink/DisplayManager.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/Particles.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "records/RunStats.h"

Player::Player() {
  registerInterest(ink::KEYBOARD_EVENT);
  registerInterest(ink::STEP_EVENT);
  registerInterest(ink::MSE_EVENT);
  registerInterest(DAMAGE_EVENT);
  setType("Player");
  health = 10;
  ink::Box world = ink::world().getBoundary();
  setPosition(ink::Vector(world.getHorizontal() * 0.5f, world.getVertical() * 0.5f));
  moveSlowdown = 2;
  moveTimer = 2;
}

// The death hand-over, the same for the plain hero and every class: a hero removed alive (an
// area change, the victory screen) goes quietly.
Player::~Player() {
  if (health > 0) return;
  setActive(false);
  ink::addParticles(ink::SPLASH, getPosition(), 3.0f, ink::RED);
  ink::addParticles(ink::SPLASH, getPosition(), 3.0f, ink::RED);
  ink::display().shake(30, 30, 20, false);
  showGameOver();
}

int Player::eventHandler(const ink::Event* event) {
  if (const auto* key = ink::eventAs<ink::EventKeyboard>(event)) {
    onKeyboard(*key);
    return 1;
  }
  if (ink::eventAs<ink::EventStep>(event)) {
    onStep();
    return 1;
  }
  if (const auto* mouse = ink::eventAs<ink::EventMouse>(event)) {
    onMouse(*mouse);
    return 1;
  }
  if (const auto* damage = ink::eventAs<EventDamage>(event)) {
    // Counted before onDamage(), which sets the timer and would make a landed blow look like a
    // blocked one.
    if (invulnerableTimer == 0) runstats::heroHit();  // a blow that lands; giving up is no hit
    onDamage(damage->getDamage());
    return 1;
  }
  const std::string& type = event->getType();
  // The hook's answer becomes the return value, so an event the hero leaves alone is reported as
  // 0.
  if (type == FREEZE_EVENT) return onFreeze() ? 1 : 0;
  if (type == ink::OUT_EVENT) return onOut() ? 1 : 0;
  if (const auto* collision = ink::eventAs<ink::EventCollision>(event)) return onCollision(*collision) ? 1 : 0;
  return 0;
}

void Player::onDamage(int amount) {
  if (invulnerableTimer != 0) return;
  health -= amount;
  if (health <= 0) ink::world().markForDelete(this);
  invulnerableTimer = kInvulnerableSteps;
  showHeroHit(*this);
}

void Player::giveUp() {
  if (health <= 0) return;
  // Without this reset onDamage() would return early after a recent hit. The call is virtual, so a
  // class hero's readout is updated too; 10 health ends at -90, and a repeated call stops at the
  // check above.
  invulnerableTimer = 0;
  onDamage(kGiveUpDamage);
}

bool Player::onFreeze() { return false; }
bool Player::onOut() { return false; }
bool Player::onCollision(const ink::EventCollision&) { return false; }

void Player::onStep() {
  // With a slowdown of 2, two steps must pass between grid moves.
  if (moveTimer > 0) --moveTimer;
  if (invulnerableTimer > 0) --invulnerableTimer;
  ++stillSteps;
}

void Player::onKeyboard(const ink::EventKeyboard& e) {
  const bool held = e.getKeyboardAction() == ink::KEY_DOWN;
  switch (e.getKey()) {
    case ink::Keyboard::A:
      if (held) move(-1, 0);
      break;
    case ink::Keyboard::D:
      if (held) move(1, 0);
      break;
    case ink::Keyboard::W:
      if (held) move(0, -1);
      break;
    case ink::Keyboard::S:
      if (held) move(0, 1);
      break;
    case ink::Keyboard::Q:
      // Acts on the press alone, while the walking keys repeat for as long as they are held.
      if (e.getKeyboardAction() == ink::KEY_PRESSED) ink::game().setGameOver(true);
      break;
    default: break;
  }
}

void Player::onMouse(const ink::EventMouse&) {}

int Player::draw() {
  return drawHero(*this, invulnerableTimer, showsFrozen(), [this] { return drawPicture(); });
}

int Player::drawPicture() {
  // A hero with a sprite of its own is drawn as any object; the rest serves the plain hero, and
  // draws nothing if its art is not loaded.
  if (getAnimation().getSprite()) return Object::draw();
  const ink::Sprite* art = ink::resources().getSprite(facingLeft ? "player-rev" : "player");
  if (!art || art->frames.empty()) return 0;
  // Cell by cell: a new picture every second move while it keeps walking, the first at rest.
  const bool walking = stillSteps <= 2 * moveSlowdown;
  // After 5 moves, 5 / 2 gives picture 2 of a four-frame walk. With a slowdown of 2 the walk rests
  // once more than 4 steps pass without a move.
  const int picture = walking ? (walkMoves / 2) % art->getFrameCount() : 0;
  return ink::display().drawFrame(getPosition(), art->getFrame(picture));
}

void Player::move(int dx, int dy) {
  // Turns before the wait is checked, so the hero faces the new way even when the move itself
  // comes too early. Moves up and down keep the facing.
  if (dx != 0) facingLeft = dx < 0;
  if (moveTimer > 0) return;
  moveTimer = moveSlowdown;  // a refused move restarts the wait as well
  ink::Vector target(getPosition().getX() + dx, getPosition().getY() + dy);
  ink::Box world = ink::world().getBoundary();
  const float h = world.getHorizontal(), v = world.getVertical();
  const float x = target.getX(), y = target.getY();
  // The limits are strict: in a world 80 by 24, whole cells 8 to 71 across and 2 to 21 down are
  // allowed. The world is asked to move the hero only inside them, and only its answer of 0 counts
  // as a move.
  if (y > 1 && y < v - 2 && x > 7 && x < h - 8 && ink::world().moveObject(this, target) == 0) {
    ++walkMoves;
    stillSteps = 0;
  }
}
