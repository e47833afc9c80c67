#pragma once
// What the four hero classes (Warrior, Wizard, Rogue, Cleric) share, written once:
//   - construction: Player() first, then the class sprite and type, the second registration
//     of "ink-keyboard", "ink-step", "ink-mouse", "damage" (so every such event is handled twice:
//     two steps per frame, a key's velocity change applied twice), the class numbers, then the
//     "Health" readout and the cooldown readout;
//   - walking by velocity on A, D, W, S; Q gives up (giveUp: 100 damage to itself, invulnerable or not);
//   - the damage rule (45 steps of invulnerability, the "Health" update), the freeze (60 steps,
//     clicks ignored, standing still);
//   - the cooldown readout rule (countDownCooldown);
//   - staying inside the world, as the plain hero does: a move that would take any part of the
//     hero's box out of it is taken back along that axis, so the whole hero is always on screen.
// A class passes a HeroClass (its type, sprites, walkSpeed, health, cooldown label, colour and
// full cooldown) to the ClassHero constructor, then sets its own fields; it overrides
// stepCountdowns() to run its countdowns in its own order (with countDown / countDownCooldown),
// and leftClick()/rightClick() for its two abilities (both get the view position; viewToWorld
// gives the point aimed at). Anything more (the Warrior's collisions) overrides a rule hook of
// Player, and face() may be overridden to keep a sprite (the whirling Warrior).
#include "heroes/Player.h"
#include "ink/Color.h"
#include "ink/Vector.h"

// A class's own numbers and looks, handed to the ClassHero constructor.
struct HeroClass {
  const char* type;           // object type, e.g. "Warrior"
  const char* rightSprite;    // shown facing right (and at the start)
  const char* leftSprite;     // shown facing left
  float walkSpeed;            // velocity change per movement key, cells per frame
  int health;                 // starting health
  const char* cooldownLabel;  // the cooldown readout's view string
  ink::Color cooldownColor;   // its colour
  int fullCooldown;           // the ability's full cooldown in steps; the readout starts at /30
};

class ClassHero : public Player {
 public:
  // Notes where the hero stands before each event but a leave of the world, then as Player.
  int eventHandler(const ink::Event* event) override;
  int draw() override;  // the walk cycle, then as the plain hero (the blink included)

  bool isFrozen() const { return frozen; }
  float getWalkSpeed() const { return walkSpeed; }

 protected:
  // A blow at the world cell under the pointer: every skunk whose box holds it and that is
  // closer than `reach` takes `damage`, with a slash where it landed; a puff if none was hit.
  void strikeAt(ink::Vector viewPosition, float reach, int damage);
  explicit ClassHero(const HeroClass& look);

  // The per-step update: stepCountdowns(), then the freeze.
  void onStep() override;
  // The class's countdowns in its own order; the default only runs invulnerableTimer.
  virtual void stepCountdowns();
  // Walking by velocity on A/D/W/S, and Q gives up (giveUp).
  void onKeyboard(const ink::EventKeyboard& e) override;
  // Unless frozen, a left or right CLICKED goes to leftClick / rightClick with the view position.
  void onMouse(const ink::EventMouse& e) override;
  void onDamage(int amount) override;  // the class damage rule (above)
  bool onFreeze() override;            // frozen for 60 steps
  bool showsFrozen() const override { return frozen; }
  bool onOut() override;               // takes a move that took its box out back along each axis that left
  // The nearest whole column and row at which the hero's box is wholly in the world.
  int insideColumn(int x) const;
  int insideRow(int y) const;
  virtual void leftClick(ink::Vector viewPosition);
  virtual void rightClick(ink::Vector viewPosition);
  // Shows the sprite for walking left or right.
  virtual void face(bool left);

  // The unit direction from the hero to the world cell under a view position; zero when that
  // is where the hero stands.
  ink::Vector aimAt(ink::Vector viewPosition) const;
  // One step off a countdown, never below 0.
  static void countDown(int& timer);
  // One step off the ability's cooldown; at each multiple of 30 (0 included) the cooldown
  // readout is set to timer / 30, then the timer is kept at 0 or above.
  void countDownCooldown(int& timer);

  int freezeTimer = 0;  // steps of freeze left
  bool frozen = false;  // true while frozen: clicks ignored, standing still
  float walkSpeed = 0;  // velocity change per movement key
  HeroClass look;
  ink::Vector lastInside;  // where the hero stood before its latest move

 private:
  void stepFreeze();
};
