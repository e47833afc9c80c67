#pragma once
// A player for whole runs, headless: it plays as a person at the keyboard and mouse would,
// through live input only (WASD held and let go, the pointer moved onto a skunk, clicks), so
// what it does is recorded and replayed like anyone's play. It plays a class hero: walks to the
// nearest skunk, keeps a little way off, and strikes when the hero's blow is ready.
#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/HeroTypes.h"
#include "ink/Backend.h"
#include "ink/InputManager.h"
#include "ink/WorldManager.h"

class PlayerBot {
 public:
  // The frame's input, fed before the frame runs.
  void play() {
    ink::Object* hero = nullptr;
    for (ink::Object* o : ink::world().getAllObjects(false))
      if (isHeroType(o->getType()) || o->getType() == WHIRLING_WARRIOR_TYPE) hero = o;
    if (!hero) {
      letGo();
      return;
    }
    ink::Object* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ink::Object* s : ink::world().objectsOfType("Skunk")) {
      const float d = distance(hero->getPosition(), s->getPosition());
      if (d < best) best = d, target = s;
    }
    if (!target) {
      letGo();
      return;
    }
    const ink::Vector to = target->getPosition() - hero->getPosition();
    // Closer than this the skunk's touch is near; further, the blow does not reach.
    // The king is big: he is struck from further off.
    const bool king = target->getWorldBox().getHorizontal() > 10;
    const float nearest = king ? 10 : 7, furthest = king ? 16 : 13;
    int dx = 0, dy = 0;
    if (best > furthest) {
      dx = std::abs(to.getX()) > 2 ? (to.getX() > 0 ? 1 : -1) : 0;
      dy = std::abs(to.getY()) > 1 ? (to.getY() > 0 ? 1 : -1) : 0;
    } else if (best < nearest) {
      dx = to.getX() > 0 ? -1 : 1;
      dy = std::abs(to.getY()) > 1 ? (to.getY() > 0 ? -1 : 1) : 0;
    }
    // Walking and not getting anywhere: the keys held may have cancelled out (a release only
    // undoes a press whose sign is still there), or scenery is in the way. Let go for a frame,
    // then step aside for a while.
    const ink::Vector at = hero->getPosition();
    stuckFor = (dx != 0 || dy != 0) && distance(at, lastAt) < 0.05f ? stuckFor + 1 : 0;
    lastAt = at;
    if (stuckFor > 15) {
      stuckFor = 0;
      asideFor = 40;
      letGo();
      return;
    }
    if (asideFor > 0) {
      --asideFor;
      if (dy == 0) dy = at.getY() > 48 ? -1 : 1;
    }
    hold(ink::Keyboard::D, dx > 0);
    hold(ink::Keyboard::A, dx < 0);
    hold(ink::Keyboard::S, dy > 0);
    hold(ink::Keyboard::W, dy < 0);
    const ink::Vector pointer = target->getPosition() - ink::world().getView().getCorner();
    ink::input().feed(ink::RawInput::ofMouse(ink::RawInput::MOUSE_MOVE, ink::Mouse::UNDEFINED_MOUSE_BUTTON, pointer));
    ++sinceBlow;
    ++sinceSpin;
    if (best < 10 && sinceSpin > 610) {  // the Warrior's whirlwind, when it is ready: no touch hurts it
      sinceSpin = 0;
      ink::input().feed(ink::RawInput::ofMouse(ink::RawInput::BUTTON_DOWN, ink::Mouse::RIGHT, pointer));
      ink::input().feed(ink::RawInput::ofMouse(ink::RawInput::BUTTON_UP, ink::Mouse::RIGHT, pointer));
    } else if (best < 18 && sinceBlow > 31) {
      sinceBlow = 0;
      ink::input().feed(ink::RawInput::ofMouse(ink::RawInput::BUTTON_DOWN, ink::Mouse::LEFT, pointer));
      ink::input().feed(ink::RawInput::ofMouse(ink::RawInput::BUTTON_UP, ink::Mouse::LEFT, pointer));
    }
  }

 void stop() { letGo(); }

 private:
  static float distance(ink::Vector a, ink::Vector b) { return std::hypot(a.getX() - b.getX(), a.getY() - b.getY()); }
  void hold(ink::Keyboard::Key key, bool down) {
    if (held[key] == down) return;
    held[key] = down;
    ink::input().feed(ink::RawInput::ofKey(down ? ink::RawInput::KEY_DOWN : ink::RawInput::KEY_UP, key));
  }
  void letGo() {
    for (ink::Keyboard::Key k : {ink::Keyboard::W, ink::Keyboard::A, ink::Keyboard::S, ink::Keyboard::D}) hold(k, false);
  }
  bool held[ink::Keyboard::KEY_COUNT] = {};
  int sinceBlow = 100;
  int sinceSpin = 1000;
  ink::Vector lastAt;
  int stuckFor = 0, asideFor = 0;
};
