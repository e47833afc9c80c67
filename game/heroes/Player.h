#pragma once
// The hero. Player on its own is the plain hero: it walks cell by cell, has 10 health, no
// attack, no sprite and no HUD, and Q closes the program. Every hero, plain or of a class,
// hands over to the game-over screen when it dies (particles, shake, the screen).
//
// The four classes (Warrior, Wizard, Rogue, Cleric) derive from ClassHero (ClassHero.h),
// which derives from Player and holds everything they share, written once:
//   - construction: Player() first, then the class sprite and type, the second registration
//     of "df-keyboard", "df-step", "df-mouse", "damage" (so every such event is handled twice:
//     two steps per frame, a key's velocity change applied twice), the class numbers, then the
//     "Health" readout and the cooldown readout;
//   - walking by velocity on A, D, W, S; Q hands 100 damage to the hero itself;
//   - the damage rule (45 steps of invulnerability, the "Health" update), the freeze (60 steps,
//     clicks ignored, standing still);
//   - the cooldown readout rule (countDownCooldown);
//   - staying inside the world, as the plain hero does: a move that would take the hero out
//     of it is taken back along that axis, so the hero is always on screen.
// A class passes a HeroClass (its type, sprites, walkSpeed, health, cooldown label, colour and
// full cooldown) to the ClassHero constructor, then sets its own fields; it overrides
// stepCountdowns() to run its countdowns in its own order (with countDown / countDownCooldown),
// and leftClick()/rightClick() for its two abilities (both get the view position; viewToWorld
// gives the point aimed at). Anything more (the Warrior's collisions) goes in handleOther(),
// and face() may be overridden to keep a sprite (the whirling Warrior).
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"
#include "ink/Object.h"

class Player : public ink::Object {
 public:
  Player();
  ~Player() override;  // a dead hero hands over to the game-over screen
  int eventHandler(const ink::Event* event) override;
  // The plain hero has no sprite of its own (its box stays one cell), but a player must see
  // where it is: it is drawn with the "player" art, facing the way it last walked.
  int draw() override;

  int getHealth() const { return health; }
  int getInvulnerableTimer() const { return invulnerableTimer; }  // steps it cannot be hurt

 protected:
  virtual void onStep();                                 // the per-step countdowns
  virtual void onKeyboard(const ink::EventKeyboard* e);  // plain hero: grid walking, Q quits
  virtual void onMouse(const ink::EventMouse* e);        // plain hero: nothing
  virtual void move(int dx, int dy);                     // one grid move of the plain hero

  int health;             // the hero dies at 0 or less
  int moveSlowdown;       // steps from one grid move to the next
  int moveTimer;          // steps left until the next grid move
  int invulnerableTimer;  // steps of hit-invulnerability left

 private:
  bool facingLeft_;       // looks only: which way the plain hero's art faces
  int walkMoves_;         // looks only: grid moves made, for the walk's pictures
  int stillSteps_;        // looks only: steps since the last move
};
