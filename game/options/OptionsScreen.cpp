/*
 * Shows the live settings as menu rows, changes them at once, and saves the differences on
 * leaving. Input goes through the panel to act, then to change or leave, except while a key is
 * being set, when keyPressed takes the keyboard and the mouse is ignored. A row's number is its
 * meaning: the fixed lines follow the Line enum, then comes one row per action, then Back.
 * presetShown sits outside the class, so it outlasts a single visit to the screen.
 */
#include "options/OptionsScreen.h"

#include <algorithm>
#include <memory>

#include "ink/Bindings.h"
#include "ink/Config.h"
#include "ink/Effects.h"
#include "ink/GameManager.h"
#include "ink/LogManager.h"
#include "ink/ResourceManager.h"
#include "options/Controls.h"
#include "options/PauseMenu.h"

namespace {

namespace K = ink::Keyboard;

// The lines before the keys, in order.
enum Line { MUSIC, EFFECTS, SOUND, SPEED, MOTION, FULLSCREEN, SCALE, BUTTONS, AIM, PRESET, FIRST_KEY };

// Fastest first, unlike the aim speeds, which is why change reverses the direction for this list.
constexpr int kSpeeds[] = {100, 90, 75, 60, 50};
constexpr int kAimSpeeds[] = {50, 75, 100, 150, 200};
constexpr int kVolumeStep = 10;
constexpr int kMostScale = 4;  // offered here; the setting takes more

// The next of a list of offered values from the one now (the nearest, if it is not offered).
template <std::size_t N>
int stepThrough(const int (&values)[N], int now, int by) {
  // Ties keep the earlier entry: a speed of 95 counts as 100, and 80 counts as 75. The step then
  // stops at either end of the list instead of wrapping.
  int at = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (std::abs(values[i] - now) < std::abs(values[at] - now)) at = static_cast<int>(i);
  return values[std::clamp(at + by, 0, static_cast<int>(N) - 1)];
}

std::string onOff(bool on) { return on ? "on" : "off"; }

// Which preset was chosen last on this screen, shown on its line; -1 before any.
int presetShown = -1;

std::string keysOf(int action) {
  std::string s;
  for (K::Key k : ink::bindings().keysOf(action)) s += (s.empty() ? "" : " ") + ink::game().keyLabel(k);
  return s.empty() ? "none" : s;
}

int scaleSetting() { return ink::config().getInt("scale", 0, 16); }

}  // namespace

// The settings are captured here, before the player can change anything, as the baseline that
// leave compares with.
OptionsScreen::OptionsScreen(bool backToPauseMenu) : backToPauseMenu_(backToPauseMenu), opened_(currentSettings()) {}

// FIRST_KEY is 10, so with the 20 actions of declareControls rows 10 to 29 give actions 0 to 19,
// and row 30, Back, gives -1.
int OptionsScreen::bindingAt(int row) const {
  const int action = row - FIRST_KEY;
  return action >= 0 && action < static_cast<int>(ink::bindings().actions().size()) ? action : -1;
}

std::vector<MenuPanel::Item> OptionsScreen::items() const {
  const ink::GameManager& g = ink::game();
  const int scale = scaleSetting();
  // These ten entries have to stay in the order of the Line enum, since change picks the setting
  // by row number.
  std::vector<MenuPanel::Item> list = {
      {"Music volume", std::to_string(g.musicVolume())},
      {"Effects volume", std::to_string(g.effectsVolume())},
      {"Sound", g.isMuted() ? "muted" : "on"},
      {"Game speed", std::to_string(g.getGameSpeed()) + "%"},
      {"Reduced motion", onOff(ink::reducedMotion())},
      {"Fullscreen", onOff(g.isFullscreen())},
      {"Window size (next start)", scale == 0 ? "largest" : std::to_string(scale) + "x"},
      {"Mouse buttons", ink::bindings().mouseSwapped() ? "swapped" : "left attacks"},
      {"Aim speed", std::to_string(ink::bindings().aimSpeed()) + "%"},
      {"Keys", presetShown >= 0 ? stinkbane::controlPresets()[presetShown].name : "as set"},
  };
  const auto& actions = ink::bindings().actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    std::string value = keysOf(static_cast<int>(i));
    if (static_cast<int>(i) == waitingFor_) value = "press a key";
    list.push_back({(actions[i].group == stinkbane::kTitleGroup ? "Title: " : "") + actions[i].label, value});
  }
  list.push_back({"Back", ""});
  return list;
}

// by is -1 or 1 for a step down or up and 0 for Return or a plain click. On a row with a range, 0
// counts as one step; on a key row or Back it is the only value that does anything.
void OptionsScreen::change(int row, int by) {
  ink::GameManager& g = ink::game();
  ink::Bindings& b = ink::bindings();
  switch (row) {
    case MUSIC: g.setBusVolumes(g.musicVolume() + (by ? by : 1) * kVolumeStep, g.effectsVolume()); break;
    case EFFECTS:
      g.setBusVolumes(g.musicVolume(), g.effectsVolume() + (by ? by : 1) * kVolumeStep);
      // Heard as it changes: a sound at the new level.
      if (g.audio()) ink::resources().playSound("skunk hurt");
      break;
    case SOUND: g.setMuted(!g.isMuted()); break;  // Return and either arrow turn a switch
    // Right means faster, so it moves toward the front of the list: from 75, Right gives 90 and
    // Left gives 60. Return moves toward slower.
    case SPEED: g.setGameSpeed(stepThrough(kSpeeds, g.getGameSpeed(), by ? -by : 1)); break;
    case MOTION: ink::setReducedMotion(!ink::reducedMotion()); break;
    case FULLSCREEN: g.toggleFullscreen(); break;
    case SCALE: {
      // A configured size above the offered range drops to 4 on the first change: from 7, both 6
      // and 8 are clamped to 4.
      const int next = std::clamp(scaleSetting() + (by ? by : 1), 0, kMostScale);
      ink::config().set("scale", std::to_string(next));
      notice_ = "the window takes its new size at the next start";
      break;
    }
    case BUTTONS: b.setMouseSwapped(!b.mouseSwapped()); break;
    case AIM: b.setAimSpeed(stepThrough(kAimSpeeds, b.aimSpeed(), by ? by : 1)); break;
    case PRESET: {
      const int n = static_cast<int>(stinkbane::controlPresets().size());
      // Stepping back adds n - 1 instead of subtracting 1, so the remainder is never negative:
      // with 4 presets, Left from 0 gives 3. With none shown yet, Right or Return starts at 0.
      presetShown = ((presetShown < 0 ? -1 : presetShown) + (by < 0 ? n - 1 : 1)) % n;
      b.applyPreset(stinkbane::controlPresets()[presetShown]);
      notice_ = "keys: " + stinkbane::controlPresets()[presetShown].name;
      break;
    }
    default:
      if (const int action = bindingAt(row); action >= 0 && by == 0) {
        waitingFor_ = action;
        notice_ = "press the new key for " + b.actions()[action].label + "   Esc: keep it as it is";
      } else if (row == static_cast<int>(items().size()) - 1 && by == 0) {
        leave();
      }
      break;
  }
}

// Needs waitingFor_ to be a valid action. A free key is bound at once; a key in use first raises a
// question, and clashWith_ and clashKey_ hold it until the next press answers it.
void OptionsScreen::keyPressed(K::Key key) {
  ink::Bindings& b = ink::bindings();
  const std::string& label = b.actions()[waitingFor_].label;
  if (clashWith_ >= 0) {
    // The question is up: Return swaps the two keys, anything else keeps both as they were.
    if (key == K::RETURN || key == K::KP_ENTER) {
      b.bindKey(waitingFor_, clashKey_, true);
      notice_ = label + " and " + b.actions()[clashWith_].label + " swapped keys";
    } else {
      notice_ = "nothing changed";
    }
    waitingFor_ = clashWith_ = -1;
    return;
  }
  // Tested before the clash check, so Escape always cancels here and can't itself be bound from
  // this screen.
  if (key == K::ESCAPE) {
    notice_ = "nothing changed";
    waitingFor_ = -1;
    return;
  }
  if (const int other = b.clashOf(waitingFor_, key); other >= 0) {
    clashWith_ = other;
    clashKey_ = key;
    notice_ = ink::game().keyLabel(key) + " is " + b.actions()[other].label + "'s key: Return swaps them, Esc keeps both";
    // waitingFor_ stays set, so the answer comes back to this method instead of moving the menu.
    return;
  }
  b.bindKey(waitingFor_, key, true);
  // The keys no longer match a preset, so its line goes back to "as set".
  presetShown = -1;
  notice_ = label + ": " + ink::game().keyLabel(key);
  waitingFor_ = -1;
}

void OptionsScreen::onKeyboard(const ink::EventKeyboard& e) {
  if (waitingFor_ >= 0) {
    // Releases are swallowed too. The release of the Return that chose the row arrives in this
    // state and must not be taken for the new key.
    if (e.getKeyboardAction() == ink::KEY_PRESSED) keyPressed(e.getKey());
    return;
  }
  act(panel_.onKeyboard(e, static_cast<int>(items().size())));
}

void OptionsScreen::onMouse(const ink::EventMouse& e) {
  if (waitingFor_ >= 0) return;  // the new key is a key
  act(panel_.onMouse(e, static_cast<int>(items().size())));
}

void OptionsScreen::act(MenuPanel::Result r) {
  switch (r) {
    case MenuPanel::CHOSEN: change(panel_.selected(), 0); break;
    case MenuPanel::LESS: change(panel_.selected(), -1); break;
    case MenuPanel::MORE: change(panel_.selected(), 1); break;
    case MenuPanel::BACK: leave(); break;
    case MenuPanel::NOTHING: break;
  }
}

// A configuration file named explicitly takes precedence over the user's own. The result may be
// empty, which leave reports as having no home folder.
std::string OptionsScreen::savePath() {
  const ink::Config& cfg = ink::config();
  return cfg.isSet("config") ? cfg.getString("config") : cfg.userConfigPath();
}

// Used both for the baseline and for the comparison on leaving, so equal settings give equal text.
// A setting added to the screen is saved only if it is listed here or comes from the bindings.
std::vector<std::pair<std::string, std::string>> OptionsScreen::currentSettings() {
  const ink::GameManager& g = ink::game();
  std::vector<std::pair<std::string, std::string>> s = {
      {"music_volume", std::to_string(g.musicVolume())},
      {"effects_volume", std::to_string(g.effectsVolume())},
      {"mute", g.isMuted() ? "1" : "0"},
      {"game_speed", std::to_string(g.getGameSpeed())},
      {"reduced_motion", ink::reducedMotion() ? "1" : "0"},
      {"fullscreen", g.isFullscreen() ? "1" : "0"},
      {"scale", std::to_string(scaleSetting())},
  };
  for (auto& line : ink::bindings().settings()) s.push_back(std::move(line));
  return s;
}

void OptionsScreen::leave() {
  // Only what the player changed here is written: a value that came from the environment, or
  // that nobody touched, stays where it was set.
  std::vector<std::pair<std::string, std::string>> changed;
  // Name and value are compared as a pair, so a volume moved from 50 to 60 and back to 50 isn't
  // written.
  for (auto& setting : currentSettings())
    if (std::find(opened_.begin(), opened_.end(), setting) == opened_.end()) changed.push_back(std::move(setting));
  const std::string path = savePath();
  std::string why;
  bool saved = false;
  // Tested first, so leaving with nothing changed succeeds even during a replay or without a home
  // folder.
  if (changed.empty()) {
    saved = true;
  } else if (ink::config().isSet("input")) {
    why = "a replay does not change the saved options";
  } else if (path.empty()) {
    why = "there is no home folder to keep them in";
  } else {
    saved = ink::config().saveSettings(path, changed, why);
  }
  if (saved) {
    // A second failed attempt matches neither branch and falls through to leaving, so a save that
    // can't work doesn't trap the player here.
    if (!changed.empty()) ink::logger().writeLog("options: %zu settings saved to %s", changed.size(), path.c_str());
  } else if (!failedOnce_) {
    // Said where the player looks, and in the log; a second Esc leaves without them.
    ink::logger().writeLog("options: not saved: %s", why.c_str());
    notice_ = "NOT SAVED: " + why + "   (Esc again: leave anyway)";
    failedOnce_ = true;
    return;
  }
  // Nothing after this call, here or in the callers, uses this screen's members. Keep it so, since
  // another overlay may be taking its place.
  if (backToPauseMenu_) ink::game().openOverlay(std::make_unique<PauseMenu>());
  else ink::game().closeOverlay();
}

void OptionsScreen::draw(ink::CellScreen& screen) {
  // Once set, a notice stays in place of the general help until another one replaces it.
  const std::string help = notice_.empty() ? "arrows: choose and change   Return: set a key   Esc: save and leave"
                                           : notice_;
  panel_.draw(screen, "OPTIONS", items(), help);
}
