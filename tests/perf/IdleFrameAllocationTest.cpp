// A frame of the shipped main scene in which the player does nothing allocates no memory: the frame
// loop, physics sync and trigger scan, UI, tweens, routines and timers all reuse what they have. The
// counting allocator replaces this program's allocation functions, so a regression fails here.

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "tests/support/MainSceneWorld.h"

namespace {

// Past start-up, the indicators' reveal and the first brain ticks and turns, so that lists, pools and
// caches have grown to what the idle scene needs.
constexpr int kWarmUpFrames = 600;
constexpr int kCountedFrames = 120;

TEST(IdleFrame, TheMainSceneAllocatesNothingOnceWarm) {
  frametest::MainSceneWorld game;
  ASSERT_TRUE(game.LoadMainScene());
  game.Run(kWarmUpFrames);

  int framesThatAllocated = 0;
  std::uint64_t allocations = 0;
  for (int frame = 0; frame < kCountedFrames; ++frame) {
    const allocationcounter::CountAllocations count;
    game.Run(1);
    allocations += count.Allocations();
    if (count.Allocations() > 0) ++framesThatAllocated;
  }
  EXPECT_EQ(allocations, 0u) << framesThatAllocated << " of " << kCountedFrames << " idle frames allocated";
}

TEST(IdleFrame, TheCounterSeesAllocations) {
  const allocationcounter::CountAllocations count;
  // Through a volatile pointer, so the compiler cannot leave the allocation out.
  int* volatile value = new int(7);
  delete value;
  EXPECT_EQ(count.Allocations(), 1u);
}

}  // namespace
