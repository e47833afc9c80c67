#pragma once
// The hero. Player on its own is the plain hero: it walks cell by cell, has 10 health, no
// attack, no sprite and no HUD, and Q closes the program. Every hero, plain or of a class,
// hands over to the game-over screen when it dies (particles, shake, the screen). The four
// classes build on it through ClassHero (ClassHero.h), overriding the rule hooks below.
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"
#include "ink/Object.h"

class Player : public ink::Object {
 public:
  static constexpr int kInvulnerableSteps = 45;            // after a hit, the lethal one too
  static constexpr const char* kHealthReadout = "Health";  // a class hero's health readout

  Player();
  ~Player() override;                                  // a dead hero hands over to the game-over screen
  int eventHandler(const ink::Event* event) override;  // hands each event to its rule hook
  // The plain hero has no sprite of its own (its box stays one cell), but a player must see
  // where it is: it is drawn with the "player" art, facing the way it last walked.
  int draw() override;  // the picture, icy while frozen, dimmed in the after-hit blink

  int getHealth() const { return health; }
  int getInvulnerableTimer() const { return invulnerableTimer; }  // steps it cannot be hurt
  // Giving up the run: the lethal blow of the damage rule, landed even while the hero is
  // invulnerable after a hit; a hero already dead is left alone (no second blow).
  void giveUp();
  static constexpr int kGiveUpDamage = 100;  // more than any hero's health

 protected:
  // The rule hooks, each handed its event's contents.
  virtual void onStep();                                 // the per-step countdowns
  virtual void onKeyboard(const ink::EventKeyboard& e);  // plain hero: grid walking, Q quits
  virtual void onMouse(const ink::EventMouse& e);        // plain hero: nothing
  // Plain hero: 45 steps of invulnerability (the lethal hit too), removed at 0 or less.
  virtual void onDamage(int amount);
  // Events the plain hero leaves alone (it says so with false); true when a class handled one.
  virtual bool onFreeze();
  virtual bool onOut();
  virtual bool showsFrozen() const { return false; }  // drawn icy (a frozen class hero)
  int drawPicture();                                   // the hero's picture as it stands
  virtual bool onCollision(const ink::EventCollision& e);
  virtual void move(int dx, int dy);  // one grid move of the plain hero

  int health = 0;             // the hero dies at 0 or less
  int moveSlowdown = 0;       // steps from one grid move to the next
  int moveTimer = 0;          // steps left until the next grid move
  int invulnerableTimer = 0;  // steps of hit-invulnerability left

 private:
  bool facingLeft = false;  // looks only: which way the plain hero's art faces
  int walkMoves = 0;        // looks only: grid moves made, for the walk's pictures
  int stillSteps = 0;       // looks only: steps since the last move
};
