/*
 * Runs the engine for three frames and checks that an object registered for step events counts
 * exactly three.
 */
#include <gtest/gtest.h>

#include "ink/Config.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/WorldManager.h"

namespace {

struct Counter : ink::Object {
  int steps = 0;
  Counter() { registerInterest(ink::STEP_EVENT); }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() == ink::STEP_EVENT) ++steps;
    return 1;
  }
};

TEST(Smoke, FramesDeliverSteps) {
  ink::config().set("video", "none");
  ink::config().set("audio", "off");
  // A failed start ends the test here, before the Counter is made or a frame runs.
  ASSERT_EQ(ink::game().startUp(), 0);
  auto* c = new Counter;
  ink::game().runFrames(3);
  EXPECT_EQ(c->steps, 3);
  ink::game().shutDown();
}

}  // namespace
