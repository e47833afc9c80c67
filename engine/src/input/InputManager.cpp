/*
 * Keeps the state of keys, mouse buttons and pointer, and turns changes to it into the game's
 * events. Inputs are queued by feed; once a frame, collect translates them through the bindings,
 * records them and applies them together with any script. The event getters are read after that
 * and empty what they report. During a playback the recorded actions drive this state instead,
 * while the player's real input is tracked apart in the outside copies. A capture keeps the
 * applied changes in script form.
 */
#include "ink/InputManager.h"

#include "ink/Bindings.h"
#include "ink/LineFile.h"

namespace ink {

InputManager& InputManager::getInstance() {
  static InputManager instance;
  return instance;
}

// The recording file is only let go of, not closed. The outside copies need no clearing, since
// startPlayback fills them before they are used.
void InputManager::reset() {
  down_.fill(false);
  button_.fill(false);
  keyTransitions_.clear();
  clicks_.clear();
  live_.clear();
  mouse_ = Vector();
  moved_ = quit_ = false;
  script_.clear();
  next_ = 0;
  record_ = nullptr;
  frame_ = 0;
  playing_ = interrupted_ = pointerMoved_ = capturing_ = false;
  playback_.clear();
  capture_.clear();
  thisFrame_.clear();
  playNext_ = 0;
}

// The actions must be in rising frame order: collect stops at the first one that lies ahead, so an
// earlier one behind it would wait.
void InputManager::setScript(std::vector<InputAction> actions) {
  script_ = std::move(actions);
  next_ = 0;
}

// The pointer is borrowed, so the file must outlive its use here; null turns recording off.
void InputManager::setRecording(LineFile* file) { record_ = file; }

// The frame number is dropped here, as the caller has already decided that the action is due.
RawInput InputManager::toRaw(const InputAction& a) {
  RawInput r;
  r.key = a.key;
  r.button = a.button;
  r.position = a.position;
  switch (a.kind) {
    case InputAction::KEY_PRESS: r.kind = RawInput::KEY_DOWN; break;
    case InputAction::KEY_RELEASE: r.kind = RawInput::KEY_UP; break;
    case InputAction::MOUSE_MOVE: r.kind = RawInput::MOUSE_MOVE; break;
    case InputAction::MOUSE_PRESS: r.kind = RawInput::BUTTON_DOWN; break;
    case InputAction::MOUSE_RELEASE: r.kind = RawInput::BUTTON_UP; break;
  }
  return r;
}

// Only queues the input; state and events stay as they are until the next collect.
void InputManager::feed(const RawInput& input) { live_.push_back(input); }

bool InputManager::collect(std::int64_t frame, Keyboard::Key pauseKey) {
  frame_ = frame;
  // The state before this frame is kept because startCapture may be called after collect, yet
  // needs to begin from what was held earlier.
  downBefore_ = down_;
  buttonBefore_ = button_;
  mouseBefore_ = mouse_;
  thisFrame_.clear();
  // The player's controls become the game's keys and clicks here, before they are recorded, so
  // a recording replays with any bindings.
  std::vector<RawInput> translated;
  for (const RawInput& raw : live_) bindings().translate(raw, translated);
  // Runs even when nothing was fed, so that a held aim key keeps moving the pointer.
  bindings().endOfInput(translated);
  bool sightLost = false;
  for (const RawInput& raw : live_) sightLost = sightLost || losesSight(raw.kind);
  // Out of sight, the game pauses as if the player had tapped the pause key after everything
  // else of the frame: recorded so, a replay pauses where the run did.
  if (sightLost && pauseKey >= 0 && pauseKey < Keyboard::KEY_COUNT) {
    // Press and release go together, so the pause key is not left held. The loss of sight stands
    // earlier in the list and has released every key, so this press counts as new even if the key
    // was down.
    translated.push_back(RawInput::ofKey(RawInput::KEY_DOWN, pauseKey));
    translated.push_back(RawInput::ofKey(RawInput::KEY_UP, pauseKey));
  }
  std::string lines;
  if (playing_) {
    // Playback frames count from playStart_. Started in frame 100, it is 101, so actions of frame
    // 0 are applied in frame 101 and those of frame 1 in frame 102.
    while (playNext_ < playback_.size() && playback_[playNext_].frame <= frame - playStart_)
      apply(toRaw(playback_[playNext_++]));
    while (next_ < script_.size() && script_[next_].frame <= frame) notice(toRaw(script_[next_++]));
    for (const RawInput& raw : translated) {
      // The player's input is compared with the outside copies here, as down_ and its fellows hold
      // the playback's state.
      if (record_) lines += recordLines(raw, outsideDown_, outsideButton_, outsideMouse_);
      notice(raw);
    }
  } else {
    while (next_ < script_.size() && script_[next_].frame <= frame) apply(toRaw(script_[next_++]));
    for (const RawInput& raw : translated) {
      // Before it is applied: the lines compare with the state.
      if (record_) lines += recordLines(raw, down_, button_, mouse_);
      apply(raw);
    }
  }
  live_.clear();
  // The frame's lines go out together, at once: a crash or a kill later loses none of them.
  if (record_ && !lines.empty()) record_->write(lines);
  return sightLost;
}

bool InputManager::losesSight(RawInput::Kind kind) {
  return kind == RawInput::FOCUS_LOST || kind == RawInput::SCREEN_HIDDEN || kind == RawInput::RESUMED_AFTER_STOP;
}

// Follows the real controls during a playback without touching the game's state; only a quit gets
// through. The outside copies must stay current, since recording compares with them and
// stopPlayback takes the pointer from them.
void InputManager::notice(const RawInput& raw) {
  const bool knownKey = raw.key >= 0 && raw.key < Keyboard::KEY_COUNT;
  switch (raw.kind) {
    case RawInput::KEY_DOWN:
      // Only a key going from up to down interrupts; the repeats of one held since before the
      // playback do not.
      if (knownKey && !outsideDown_[raw.key]) {
        outsideDown_[raw.key] = true;
        interrupted_ = true;
      }
      break;
    case RawInput::KEY_UP:
      if (knownKey) outsideDown_[raw.key] = false;
      break;
    case RawInput::BUTTON_DOWN:
      outsideMouse_ = raw.position;
      if (raw.button >= 0 && raw.button <= 2) outsideButton_[raw.button] = true;
      interrupted_ = true;
      break;
    case RawInput::BUTTON_UP:
      outsideMouse_ = raw.position;
      if (raw.button >= 0 && raw.button <= 2) outsideButton_[raw.button] = false;
      break;
    case RawInput::MOUSE_MOVE:
      // A pointer move has a flag of its own and does not count as an interruption.
      if (raw.position != outsideMouse_) pointerMoved_ = true;
      outsideMouse_ = raw.position;
      break;
    case RawInput::FOCUS_LOST:
    case RawInput::SCREEN_HIDDEN:
    case RawInput::RESUMED_AFTER_STOP:
      outsideDown_.fill(false);
      outsideButton_.fill(false);
      break;
    case RawInput::QUIT: quit_ = true; break;
    case RawInput::PAD_DOWN:
    case RawInput::PAD_UP: break;  // the bindings have made them keys already
  }
}

// Replaces any playback under way. The outside copies are taken only when none is running, because
// otherwise down_, button_ and mouse_ hold what the old playback pressed, not the player's
// controls.
void InputManager::startPlayback(std::vector<InputAction> actions) {
  if (!playing_) {
    outsideDown_ = down_;
    outsideButton_ = button_;
    outsideMouse_ = mouse_;
  }
  playback_ = std::move(actions);
  playNext_ = 0;
  playStart_ = frame_ + 1;
  playing_ = true;
  interrupted_ = pointerMoved_ = false;
  // The run played back starts from nothing held, as its script expects.
  down_.fill(false);
  button_.fill(false);
  mouse_ = Vector();
  keyTransitions_.clear();
  clicks_.clear();
  moved_ = false;
}

// Does nothing when no playback runs, so it may be called at any time without clearing live input.
void InputManager::stopPlayback() {
  if (!playing_) return;
  playing_ = interrupted_ = pointerMoved_ = false;
  playback_.clear();
  playNext_ = 0;
  // Nothing the playback held goes on, and a key the player pressed to end it acts on nothing
  // until it is pressed again.
  down_.fill(false);
  button_.fill(false);
  keyTransitions_.clear();
  clicks_.clear();
  // The pointer returns to where the player's own is, without a move event.
  mouse_ = outsideMouse_;
  moved_ = false;
}

// Opens the capture with the state before the current frame as frame 0, then this frame's changes
// as frame 1. If capture starts in frame 50, captureStart_ is 49, and changes made in frame 51 are
// numbered 2.
void InputManager::startCapture() {
  capturing_ = true;
  captureStart_ = frame_ - 1;
  capture_.clear();
  InputAction a;
  a.frame = 0;
  a.kind = InputAction::MOUSE_MOVE;
  // The pointer comes first, and the button presses below reuse this position, so replaying them
  // moves nothing.
  a.position = mouseBefore_;
  capture_.push_back(a);
  a.kind = InputAction::KEY_PRESS;
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k)
    if (downBefore_[k]) {
      a.key = static_cast<Keyboard::Key>(k);
      capture_.push_back(a);
    }
  a.kind = InputAction::MOUSE_PRESS;
  a.key = Keyboard::UNDEFINED_KEY;
  for (int b = 0; b < 3; ++b)
    if (buttonBefore_[b]) {
      a.button = static_cast<Mouse::Button>(b);
      capture_.push_back(a);
    }
  for (InputAction now : thisFrame_) {
    // These were stored before the capture began and so carry frame 0, which keep gives when not
    // capturing.
    now.frame = 1;
    capture_.push_back(now);
  }
}

// The swap hands the list over and leaves capture_ empty for the next one.
std::vector<InputAction> InputManager::takeCapture() {
  capturing_ = false;
  std::vector<InputAction> kept;
  kept.swap(capture_);
  return kept;
}

// Each change is stored for the frame even with no capture running, because one may still start
// later in the same frame.
void InputManager::keep(InputAction::Kind kind, Keyboard::Key key, Mouse::Button button, Vector at) {
  InputAction a;
  a.frame = capturing_ ? static_cast<int>(frame_ - captureStart_) : 0;
  a.kind = kind;
  a.key = key;
  a.button = button;
  a.position = at;
  thisFrame_.push_back(a);
  if (capturing_) capture_.push_back(a);
}

// What the player did, in the script's own words: only what changes the state, so a replay
// gives the same events, and nothing else.
std::string InputManager::recordLines(const RawInput& raw, const std::array<bool, Keyboard::KEY_COUNT>& down_,
                                      const std::array<bool, 3>& button_, Vector mouse_) const {
  // The parameters down_, button_ and mouse_ hide the members of the same names. The caller picks
  // the state to compare with: the game's own, or the outside copies during a playback.
  InputAction a;
  a.frame = static_cast<int>(frame_);
  a.key = raw.key;
  a.button = raw.button;
  a.position = raw.position;
  const bool knownKey = raw.key >= 0 && raw.key < Keyboard::KEY_COUNT;
  std::string out;
  switch (raw.kind) {
    case RawInput::KEY_DOWN:
      if (!knownKey || down_[raw.key]) return out;  // a repeat
      a.kind = InputAction::KEY_PRESS;
      break;
    case RawInput::KEY_UP:
      if (!knownKey || !down_[raw.key]) return out;
      a.kind = InputAction::KEY_RELEASE;
      break;
    case RawInput::MOUSE_MOVE:
      if (raw.position == mouse_) return out;  // the pointer did not move
      a.kind = InputAction::MOUSE_MOVE;
      break;
    case RawInput::BUTTON_DOWN: a.kind = InputAction::MOUSE_PRESS; break;
    case RawInput::BUTTON_UP: a.kind = InputAction::MOUSE_RELEASE; break;
    case RawInput::FOCUS_LOST:
    case RawInput::SCREEN_HIDDEN:
    case RawInput::RESUMED_AFTER_STOP:
      // The engine lets go of everything held; the replay must too, buttons as well as keys.
      a.kind = InputAction::KEY_RELEASE;
      for (int k = 0; k < Keyboard::KEY_COUNT; ++k)
        if (down_[k]) {
          a.key = static_cast<Keyboard::Key>(k);
          out += formatInputAction(a) + "\n";
        }
      a.kind = InputAction::MOUSE_RELEASE;
      // Releases are written at the present pointer position, so replaying them does not move it.
      a.position = mouse_;
      for (int b = 0; b < 3; ++b)
        if (button_[b]) {
          a.button = static_cast<Mouse::Button>(b);
          out += formatInputAction(a) + "\n";
        }
      return out;
    case RawInput::QUIT:
    case RawInput::PAD_DOWN:
    case RawInput::PAD_UP: return out;  // the binding table has turned the pad into keys and clicks
  }
  return formatInputAction(a) + "\n";
}

// Changes the held state for live, scripted and played-back input alike, and stores the matching
// event and script action with each change. Repeated presses and releases of what is not down
// change nothing.
void InputManager::apply(const RawInput& raw) {
  const Keyboard::Key noKey = Keyboard::UNDEFINED_KEY;
  const Mouse::Button noButton = Mouse::UNDEFINED_MOUSE_BUTTON;
  auto moveTo = [&](Vector p) {
    if (p != mouse_) {
      mouse_ = p;
      moved_ = true;
      keep(InputAction::MOUSE_MOVE, noKey, noButton, p);
    }
  };
  switch (raw.kind) {
    case RawInput::KEY_DOWN:
      if (raw.key < 0 || raw.key >= Keyboard::KEY_COUNT || down_[raw.key]) return;  // repeats are not presses
      down_[raw.key] = true;
      keyTransitions_.emplace_back(raw.key, KEY_PRESSED);
      keep(InputAction::KEY_PRESS, raw.key, noButton, {});
      break;
    case RawInput::KEY_UP:
      if (raw.key < 0 || raw.key >= Keyboard::KEY_COUNT || !down_[raw.key]) return;
      down_[raw.key] = false;
      keyTransitions_.emplace_back(raw.key, KEY_RELEASED);
      keep(InputAction::KEY_RELEASE, raw.key, noButton, {});
      break;
    case RawInput::MOUSE_MOVE: moveTo(raw.position); break;
    case RawInput::BUTTON_DOWN:
      // The pointer moves before the button is checked, so even a repeated or unknown button
      // brings it to the right place.
      moveTo(raw.position);
      if (raw.button < 0 || raw.button > 2 || button_[raw.button]) return;
      button_[raw.button] = true;
      clicks_.emplace_back(CLICKED, raw.button, raw.position);
      keep(InputAction::MOUSE_PRESS, noKey, raw.button, raw.position);
      break;
    // A release adds no mouse event; the game sees it as PRESSED no longer being reported.
    case RawInput::BUTTON_UP:
      moveTo(raw.position);
      if (raw.button >= 0 && raw.button <= 2 && button_[raw.button]) {
        button_[raw.button] = false;
        keep(InputAction::MOUSE_RELEASE, noKey, raw.button, raw.position);
      }
      break;
    case RawInput::FOCUS_LOST:
    case RawInput::SCREEN_HIDDEN:
    case RawInput::RESUMED_AFTER_STOP:
      for (int k = 0; k < Keyboard::KEY_COUNT; ++k)
        if (down_[k]) {
          down_[k] = false;
          keyTransitions_.emplace_back(static_cast<Keyboard::Key>(k), KEY_RELEASED);
          keep(InputAction::KEY_RELEASE, static_cast<Keyboard::Key>(k), noButton, {});
        }
      for (int b = 0; b < 3; ++b)
        if (button_[b]) keep(InputAction::MOUSE_RELEASE, noKey, static_cast<Mouse::Button>(b), mouse_);
      button_.fill(false);
      break;
    case RawInput::QUIT: quit_ = true; break;
    case RawInput::PAD_DOWN:
    case RawInput::PAD_UP: break;  // only through the binding table
  }
}

// Gives the changes in the order they happened, then KEY_DOWN for each key still held. A key
// pressed this frame yields both KEY_PRESSED and KEY_DOWN; one tapped within the frame yields a
// press and a release only. The swap empties the changes, so a second call reports held keys
// alone.
std::vector<EventKeyboard> InputManager::keyboardEvents() {
  std::vector<EventKeyboard> events;
  events.swap(keyTransitions_);
  for (int k = 0; k < Keyboard::KEY_COUNT; ++k)
    if (down_[k]) events.emplace_back(static_cast<Keyboard::Key>(k), KEY_DOWN);
  return events;
}

std::vector<EventMouse> InputManager::mouseEvents() {
  std::vector<EventMouse> events;
  // Several moves in a frame become one event at the last position, while each click below keeps
  // the place where it happened.
  if (moved_) events.emplace_back(MOVED, Mouse::UNDEFINED_MOUSE_BUTTON, mouse_);
  moved_ = false;
  for (EventMouse& click : clicks_) events.push_back(click);
  clicks_.clear();
  for (int b = 0; b < 3; ++b)
    if (button_[b]) events.emplace_back(PRESSED, static_cast<Mouse::Button>(b), mouse_);
  return events;
}

// The range check guards the array index; a key outside the range counts as not down.
bool InputManager::isKeyDown(Keyboard::Key key) const { return key >= 0 && key < Keyboard::KEY_COUNT && down_[key]; }

}  // namespace ink
