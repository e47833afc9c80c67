#pragma once
// Most terminals send a key when it goes down and again for each auto-repeat, never when it
// comes up. This keeps such a key held while its repeats keep coming and lets it go a little
// after the last one: soon after a repeat, later after a first press, which a repeat only
// follows after the keyboard's repeat delay. Times are milliseconds on any steady clock.
#include <cstdint>
#include <vector>

#include "ink/Keyboard.h"

namespace ink::platform {

class TerminalKeyHold {
 public:
  // After a press no repeat follows for the keyboard's repeat delay: 500 ms on most keyboards,
  // 660 ms in X's default, up to 750 ms in desktop settings; then a frame or two of lateness.
  static constexpr int kFirstPressMs = 820;
  static constexpr int kRepeatMinMs = 70;    // at least two frames after a repeat
  static constexpr int kRepeatMaxMs = 250;   // however slowly the keyboard repeats

  // The key came in again; true when it was up (a press), false for a repeat.
  bool arrive(Keyboard::Key key, std::int64_t nowMs);
  // The terminal said it was let go; true when it was held here.
  bool release(Keyboard::Key key);
  // Appends the keys whose repeats have stopped coming, and forgets them.
  void expire(std::int64_t nowMs, std::vector<Keyboard::Key>& released);
  // Appends every held key and forgets them (focus lost, the terminal given up).
  void releaseAll(std::vector<Keyboard::Key>& released);
  bool held(Keyboard::Key key) const;

 private:
  struct Held {
    Keyboard::Key key;
    std::int64_t last;  // when it last came in
    std::int64_t gap;   // between its last two arrivals; 0 before the first repeat
  };
  static std::int64_t deadline(const Held& h);
  std::vector<Held> held_;
};

}  // namespace ink::platform
