#pragma once
// Drawing into the cell screen, in world positions, and the screen shake.
#include "ink/CellScreen.h"
#include "ink/Color.h"
#include "ink/Sprite.h"
#include "ink/Vector.h"

namespace ink {

class DisplayManager {
 public:
  static DisplayManager& getInstance();

  int startUp(int columns, int rows);  // a blank screen of that size; 0
  void shutDown();

  int drawCh(Vector worldPosition, char ch, Color color);    // one character; 0
  int drawCh(Vector worldPosition, char32_t ch, Rgb color);  // any character, any colour; 0
  int drawBackground(Vector worldPosition, Rgb color);       // a cell's background colour; 0
  // A sprite picture centred on the position.
  int drawFrame(Vector worldPosition, const Frame& frame);
  // Shakes the picture by up to (x, y) tenths of a cell for `frames` frames; additive adds to
  // a shake in progress, otherwise it replaces it.
  int shake(int x, int y, int frames, bool additive);
  int shakeFramesLeft() const { return shakeFrames_; }  // frames of shake still to come

  // The land's ground: every frame starts with it as the background of each cell.
  void setGround(Rgb ground) { ground_ = ground; }
  Rgb getGround() const { return ground_; }
  // While set, every colour drawn is pulled toward `toward` by `amount` (0 none .. 1 all):
  // the flash of a hit, which wins over the tint an object gives itself (a frozen skunk's ice).
  void setFlash(Rgb toward, float amount) { flash_ = {toward, amount}; }
  void clearFlash() { flash_ = {}; }
  void setTint(Rgb toward, float amount) { tint_ = {toward, amount}; }
  void clearTint() { tint_ = {}; }

  int getHorizontal() const { return screen_.columns(); }  // columns of the screen
  int getVertical() const { return screen_.rows(); }       // rows of the screen
  CellScreen& screen() { return screen_; }
  const CellScreen& screen() const { return screen_; }

  void beginFrame();  // clears the screen to the ground
  void applyShake();  // called after drawing: offsets the picture, counts the shake down

 private:
  struct Pull {
    Rgb toward;
    float amount = 0;
  };
  DisplayManager() = default;
  Rgb pen(Rgb color) const;  // the colour with the flash or tint applied
  CellScreen screen_;
  Rgb ground_;
  Pull flash_, tint_;
  int shakeX_ = 0, shakeY_ = 0, shakeFrames_ = 0, shakeTotal_ = 0;
};

inline DisplayManager& display() { return DisplayManager::getInstance(); }

}  // namespace ink
