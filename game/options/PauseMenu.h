#pragma once
// The pause menu over a run (Esc, or Start on a pad): Resume, Options, Give up the run (which
// asks first), Quit. Giving up does what the give-up key does: the hero takes the blow that ends
// the run and the game-over screen follows.
#include "ink/Overlay.h"
#include "options/MenuPanel.h"

class PauseMenu : public ink::Overlay {
 public:
  enum Entry { RESUME, OPTIONS, GIVE_UP, QUIT, ENTRY_COUNT };

  void onKeyboard(const ink::EventKeyboard& e) override;
  void onMouse(const ink::EventMouse& e) override;
  void draw(ink::CellScreen& screen) override;
  bool isAsking() const { return asking_; }  // the give-up question is up
  int selected() const { return asking_ ? question_.selected() : panel_.selected(); }

 private:
  void act(MenuPanel::Result r);
  MenuPanel panel_;
  MenuPanel question_;  // No, Yes: No first, so a stray Return keeps the run
  bool asking_ = false;
};

// Opens the menu that fits: the options on the title screen, the pause menu in a run.
void openGameMenu();
