#pragma once
// Which picture of a sprite an object shows, advanced once a frame by the sprite's slowdown.
#include <string>

#include "ink/Sprite.h"

namespace ink {

class Animation {
 public:
  void setSprite(const Sprite* sprite);                // starts the sprite from its first picture
  const Sprite* getSprite() const { return sprite_; }  // the sprite shown, or null
  const std::string& getName() const;                  // its label, or "" without a sprite
  int getIndex() const { return index_; }              // the picture shown
  void setIndex(int i) { index_ = i; }                 // jumps to a picture
  void setSlowdownCount(int c) { count_ = c; }         // -1 holds the picture still
  void advance();                                      // one frame of time
  const Frame* currentFrame() const;                   // the picture to draw, or null

 private:
  const Sprite* sprite_ = nullptr;
  int index_ = 0;
  int count_ = 0;
};

}  // namespace ink
