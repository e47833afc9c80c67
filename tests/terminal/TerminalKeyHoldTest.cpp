// Keys from a terminal that never says "released": held while the repeats come, let go soon
// after the last one.
#include <gtest/gtest.h>

#include <vector>

#include "TerminalKeyHold.h"

namespace ink::platform {
namespace {

using Keyboard::Key;

std::vector<Key> expire(TerminalKeyHold& h, std::int64_t now) {
  std::vector<Key> out;
  h.expire(now, out);
  return out;
}

TEST(KeyHold, APressNoRepeatFollowsIsHeldUntilTheRepeatDelayHasSurelyPassed) {
  TerminalKeyHold h;
  EXPECT_TRUE(h.arrive(Keyboard::W, 1000));
  EXPECT_TRUE(expire(h, 1000 + TerminalKeyHold::kFirstPressMs - 1).empty());
  EXPECT_EQ(expire(h, 1000 + TerminalKeyHold::kFirstPressMs), std::vector<Key>{Keyboard::W});
  EXPECT_FALSE(h.held(Keyboard::W));
  EXPECT_TRUE(h.arrive(Keyboard::W, 2000)) << "after its release the next arrival is a press again";
}

TEST(KeyHold, AHeldKeyIsNotLetGoBeforeItsFirstRepeatWhateverTheUsualRepeatDelay) {
  // Linux console and Windows 250 ms, most keyboards 500, X's default 660, the slowest desktop
  // setting 750; each repeat arriving up to 50 ms late (a busy machine, a link).
  for (int delayMs : {250, 500, 660, 750}) {
    SCOPED_TRACE(delayMs);
    TerminalKeyHold h;
    ASSERT_TRUE(h.arrive(Keyboard::D, 0));
    for (std::int64_t t = 0; t < delayMs + 50; t += 33) EXPECT_TRUE(expire(h, t).empty()) << "at " << t << " ms";
    EXPECT_FALSE(h.arrive(Keyboard::D, delayMs + 50)) << "the first repeat";
    EXPECT_TRUE(h.held(Keyboard::D));
  }
}

TEST(KeyHold, RepeatsKeepItHeldAndItIsLetGoSoonAfterTheLast) {
  struct Case {
    int gapMs;      // the keyboard's repeat interval
    int releaseMs;  // how long after the last repeat the key is let go
  } const cases[] = {
      {33, TerminalKeyHold::kRepeatMinMs},   // fast repeat: two frames at least
      {100, 150},                            // half as long again as the interval
      {400, TerminalKeyHold::kRepeatMaxMs},  // a slow one is capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapMs);
    TerminalKeyHold h;
    std::int64_t t = 0;
    ASSERT_TRUE(h.arrive(Keyboard::D, t));
    t = 500;  // the repeat delay
    for (int i = 0; i < 10; ++i, t += c.gapMs) {
      EXPECT_FALSE(h.arrive(Keyboard::D, t)) << "a repeat is no new press";
      EXPECT_TRUE(expire(h, t).empty());
    }
    const std::int64_t last = t - c.gapMs;
    EXPECT_TRUE(expire(h, last + c.releaseMs - 1).empty());
    EXPECT_EQ(expire(h, last + c.releaseMs), std::vector<Key>{Keyboard::D});
  }
}

TEST(KeyHold, KeysAreHeldOnTheirOwnAndAReleaseOrFocusLossEndsThem) {
  TerminalKeyHold h;
  h.arrive(Keyboard::W, 0);
  h.arrive(Keyboard::A, 300);
  EXPECT_EQ(expire(h, TerminalKeyHold::kFirstPressMs), std::vector<Key>{Keyboard::W});
  EXPECT_TRUE(h.held(Keyboard::A));
  EXPECT_TRUE(h.release(Keyboard::A));
  EXPECT_FALSE(h.release(Keyboard::A)) << "released once";
  h.arrive(Keyboard::S, 0);
  h.arrive(Keyboard::D, 0);
  std::vector<Key> all;
  h.releaseAll(all);
  EXPECT_EQ(all, (std::vector<Key>{Keyboard::S, Keyboard::D}));
  EXPECT_TRUE(expire(h, 100000).empty());
}

}  // namespace
}  // namespace ink::platform
