#pragma once
// What the four hero classes share (see Player.h for how a class uses it).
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
  int eventHandler(const ink::Event* event) override;
  int draw() override;  // the walk cycle, then as the plain hero (the blink included)

  bool isFrozen() const { return frozen; }
  float getWalkSpeed() const { return walkSpeed; }

 protected:
  explicit ClassHero(const HeroClass& look);

  // The per-step update: stepCountdowns(), then the freeze.
  void onStep() override;
  // The class's countdowns in its own order; the default only runs invulnerableTimer.
  virtual void stepCountdowns();
  // Walking by velocity on A/D/W/S, and Q gives up (100 damage to itself).
  void onKeyboard(const ink::EventKeyboard* e) override;
  // A left or right CLICKED goes to leftClick / rightClick with the view position.
  void onMouse(const ink::EventMouse* e) override;
  virtual void leftClick(ink::Vector viewPosition);
  virtual void rightClick(ink::Vector viewPosition);
  // Event types beyond the shared ones (the Warrior's collisions); 0 when not handled.
  virtual int handleOther(const ink::Event* event);
  // Shows the sprite for walking left or right.
  virtual void face(bool left);

  // One step off a countdown, never below 0.
  static void countDown(int& timer);
  // One step off the ability's cooldown; at each multiple of 30 (0 included) the cooldown
  // readout is set to timer / 30, then the timer is kept at 0 or above.
  void countDownCooldown(int& timer);

  int freezeTimer;  // steps of freeze left
  bool frozen;      // true while frozen: clicks ignored, standing still
  float walkSpeed;  // velocity change per movement key
  HeroClass look;
  ink::Vector lastInside;  // where the hero stood before its latest move

 private:
  void stayInside();  // takes a move that left the world back along each axis that left it
  void damageRule(const ink::Event* event);
  void freezeRule();
  void stepFreeze();
};
