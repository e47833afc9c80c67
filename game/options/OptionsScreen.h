#pragma once
// The options: the music's and the effects' volumes (heard as they change), mute, game speed,
// reduced motion, fullscreen, the mouse buttons, the aim speed, a preset of keys, and every
// action's key (Return, then the new key; a key another action has asks to swap). Changes apply
// at once; leaving saves them to the user's configuration file, and a save that fails says so
// here and in the log.
#include <string>
#include <vector>

#include "ink/Overlay.h"
#include "options/MenuPanel.h"

class OptionsScreen : public ink::Overlay {
 public:
  explicit OptionsScreen(bool backToPauseMenu);

  void onKeyboard(const ink::EventKeyboard& e) override;
  void onMouse(const ink::EventMouse& e) override;
  void draw(ink::CellScreen& screen) override;

  // The lines of the list, as drawn (label and value), for the tests.
  std::vector<MenuPanel::Item> items() const;
  int selected() const { return panel_.selected(); }
  const std::string& notice() const { return notice_; }  // the help line's news, if any
  // Saves and leaves (Esc, or the Back line); stays with the reason shown when the save fails.
  void leave();

  // Where the options are saved: the user's configuration file (INK_CONFIG's file when one is named).
  static std::string savePath();
  // The settings the options stand for, as configuration lines.
  static std::vector<std::pair<std::string, std::string>> currentSettings();

 private:
  void act(MenuPanel::Result r);
  void change(int row, int by);  // Left (-1), Right (+1) or Return (0) on a line
  void keyPressed(ink::Keyboard::Key key);  // while waiting for a new key
  int bindingAt(int row) const;            // the action of a key line, or -1

  MenuPanel panel_;
  bool backToPauseMenu_;
  int waitingFor_ = -1;  // the action whose new key is awaited
  int clashWith_ = -1;   // the action that has that key, asking to swap
  ink::Keyboard::Key clashKey_ = ink::Keyboard::UNDEFINED_KEY;
  std::string notice_;
  bool failedOnce_ = false;  // a second Esc after a failed save leaves without saving
  std::vector<std::pair<std::string, std::string>> opened_;  // the settings when the screen opened
};
