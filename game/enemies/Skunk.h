#pragma once
// The common enemy and the base of every enemy (DesertSkunk, SwampSkunk, FrostySkunk,
// Mephitidae). Every skunk is typed "Skunk", counts itself on "Skunks Remaining:" while it
// lives, places itself on a free spot, drifts, chases the hero when close, and hurts it by touch.
//
// For a variant: override rightSprite()/leftSprite() and chase()/wander() follow with the
// facing rule; chaseDistance()/wanderPeriod() feed chaseOrWander(); override the rule hooks
// (onStep, onDamage, onFreeze, onCollision) for its own rules, built from roam(), loseHealth()
// and the rest below. eventHandler stays the one dispatch.
#include <string>

#include "ink/EventCollision.h"
#include "ink/Object.h"
#include "ink/Vector.h"

class Skunk : public ink::Object {
 public:
  static constexpr const char* kTally = "Skunks Remaining:";  // the readout every skunk counts on

  Skunk();  // on a free spot drawn at random
  ~Skunk() override;  // takes the skunk off the tally
  // Hands each event to its rule hook; also F6 removes the skunk, and one that leaves the
  // world comes back on a random cell.
  int eventHandler(const ink::Event* event) override;
  int draw() override;  // pale and icy while frozen

  int getHealth() const { return health; }
  bool isFrozen() const { return frozen; }
  ink::Handle getTarget() const { return target; }

  virtual void chase(ink::Vector where);  // velocity toward `where` at speedFactor
  virtual void wander();                  // a random velocity

 protected:
  // On this very cell, drawing no random position: for a skunk that brings another where it
  // stands. Its first velocity is drawn as for any skunk.
  explicit Skunk(ink::Vector at);

  virtual const char* rightSprite() const { return "skunk"; }     // shown moving right
  virtual const char* leftSprite() const { return "skunk-rev"; }  // shown moving left
  virtual float chaseDistance() const { return 40; }              // chases a hero closer than this
  virtual int wanderPeriod() const { return 40; }                 // distant: new direction at multiples

  // The rule hooks. The plain skunk writes "event type: <type>" to the log for every event it
  // sees, so each plain rule begins with noteEvent(); a variant's own rule writes no such line.
  virtual void onStep(int stepCount);                      // roam()
  virtual void onDamage(int amount);                       // logs the hit, then loseHealth()
  virtual void onFreeze();                                 // frozen for 90 steps, standing still
  virtual void onCollision(const ink::EventCollision& e);  // hurts a hero by touch; bolts burn

  void noteEvent(const std::string& type);  // the plain skunk's log line for an event
  // The plain step: the freeze counts down, then chaseOrWander() unless frozen. False while
  // frozen, when nothing else of a step should happen either.
  bool roam(int stepCount);
  // The freeze countdown: one step off; reaching 0 thaws.
  void countFreeze();
  // Chase the target when closer than chaseDistance(), else wander at positive multiples of
  // wanderPeriod(). Without a target (none found, or it is gone) the skunk only wanders.
  void chaseOrWander(int stepCount);
  // Takes the health, flashes, plays "skunk hurt"; removed below 1 health.
  void loseHealth(int amount);
  // Shows the sprite for the way the skunk moves (none changes while it moves straight up or down).
  void faceMotion();
  // Sets the velocity, turning the sprite when the horizontal direction reverses.
  void steer(ink::Vector velocity);
  ink::Object* targetObject() const;  // the hero, or null once it is gone

  // A velocity component from one draw: r / 65534 - 0.25, between -0.25 and +0.25.
  static float randomComponent();

  int health = 0;
  float speedFactor = 0;  // chase speed, cells per step
  int freezeTimer = 0;    // steps of freeze left
  bool frozen = false;
  ink::Handle target;  // the hero found at construction

 private:
  void join();    // the looks, the events it hears and its +1 on the tally
  void setOff();  // health, speed, a random first velocity and the hero to chase
};
