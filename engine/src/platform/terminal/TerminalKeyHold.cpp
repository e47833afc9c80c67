/*
 * Holds one entry per key, in the order pressed, as arrive searches before it adds. No timer runs
 * here: a key whose repeats stopped stays held until expire is called.
 */
#include "TerminalKeyHold.h"

#include <algorithm>

namespace ink::platform {

// Gaps of 30, 100 and 500 ms give waits of 70 (45 raised), 150 and 250 (750 cut).
std::int64_t TerminalKeyHold::deadline(const Held& h) {
  if (h.gap == 0) return h.last + kFirstPressMs;
  // Half as long again as the keyboard's own repeat, so one late repeat is no release.
  return h.last + std::clamp<std::int64_t>(h.gap * 3 / 2, kRepeatMinMs, kRepeatMaxMs);
}

bool TerminalKeyHold::arrive(Keyboard::Key key, std::int64_t nowMs) {
  for (Held& h : held_)
    if (h.key == key) {
      // At least 1, since a gap of 0 would bring back the long first-press wait.
      h.gap = std::max<std::int64_t>(1, nowMs - h.last);
      h.last = nowMs;
      return false;
    }
  held_.push_back({key, nowMs, 0});
  return true;
}

bool TerminalKeyHold::release(Keyboard::Key key) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
  if (it == held_.end()) return false;
  held_.erase(it);
  return true;
}

void TerminalKeyHold::expire(std::int64_t nowMs, std::vector<Keyboard::Key>& released) {
  // Stable, so keys come out in press order; one whose deadline equals nowMs is already let go.
  auto gone = std::stable_partition(held_.begin(), held_.end(), [&](const Held& h) { return nowMs < deadline(h); });
  for (auto it = gone; it != held_.end(); ++it) released.push_back(it->key);
  held_.erase(gone, held_.end());
}

void TerminalKeyHold::releaseAll(std::vector<Keyboard::Key>& released) {
  for (const Held& h : held_) released.push_back(h.key);
  held_.clear();
}

bool TerminalKeyHold::held(Keyboard::Key key) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
}

}  // namespace ink::platform
