#pragma once
// The skunk king, the boss of the frost area: 50 health shown on "Mephitidae:", no wandering,
// and five attacks picked at random, more often as it weakens: a charge, a burst of stink
// clouds, a frost nova, a snow disguise that makes it immune, and a volley of four snowballs.
#include "enemies/Skunk.h"

class Mephitidae : public Skunk {
 public:
  static constexpr int kFullHealth = 50;
  static constexpr const char* kBar = "Mephitidae:";  // the readout of his health
  static constexpr float kReach = 80;                 // beyond this it neither steers nor attacks
  static constexpr float kNovaReach = 30;             // the frost nova freezes a hero this close
  static constexpr int kAttackBase = 110;             // attacks when the step count is a multiple of health + this
  static constexpr int kTurnSteps = 3;                // steps running the other way before he turns

  Mephitidae();
  ~Mephitidae() override;  // a killed king shakes the screen and bursts
  // The chase of every skunk, but the king keeps his facing until his speed is clearly one way.
  void chase(ink::Vector where) override;

  bool isCharging() const { return charging; }
  bool isDisguised() const { return disguised; }
  int getSnowballsLeft() const { return snowballsLeft; }
  float getSpeedFactor() const { return speedFactor; }

 protected:
  const char* rightSprite() const override { return "skunk-king"; }
  const char* leftSprite() const override { return "skunk-king-rev"; }
  void onStep(int stepCount) override;  // the attack timers, the chase and the attacks
  void onDamage(int amount) override;   // none while disguised; the "Mephitidae:" bar follows
  void onFreeze() override {}           // the king cannot be frozen
  // The plain touch rule, then a move into hard scenery slides along it.
  void onCollision(const ink::EventCollision& e) override;

 private:
  void updateTimers();
  void attack();
  void stinkBurst();
  void faceVelocity();
  void turnWith(float vx);                               // the facing rule of the chase
  void slideAlongScenery(const ink::EventCollision& e);  // a move the castle refused, axis by axis

  bool charging = false;     // a charge wind-up is under way
  int chargeTimer = 0;       // steps left in the wind-up
  int dashTimer = 0;         // steps left of the fast dash
  ink::Vector chargeTarget;  // where the hero stood when the charge began
  int snowTimer = 0;         // steps left in snow disguise
  bool disguised = false;
  int volleyTimer = 0;      // steps until the next snowball of a volley
  int snowballsLeft = 0;    // snowballs still to throw in the current volley
  bool sliding = false;     // retrying a refused move: its own collisions start no retry
  bool facingLeft = false;  // the way his sprite faces (kept under the snow disguise too)
  int turnSteps = 0;        // chase steps running that pointed the other way
};
