// The collision grid's buckets beyond the world's edge: an open-addressed table whose buckets
// come and go as objects travel. Checked against a plain map through many adds and drops, with
// buckets crowded past a slot's room, the table growing, and runs of slots closing up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "world/OutsideBuckets.h"

namespace {

std::vector<std::uint32_t> held(const ink::OutsideBuckets& buckets, std::uint64_t key) {
  std::vector<std::uint32_t> numbers;
  buckets.visit(key, [&](std::uint32_t n) { numbers.push_back(n); });
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

TEST(OutsideBuckets, HoldWhatWasAddedAndNotDroppedThroughGrowthAndChurn) {
  ink::OutsideBuckets buckets;
  std::map<std::uint64_t, std::vector<std::uint32_t>> model;
  // Keys as the grid makes them (column in the high half, row in the low), a few hundred of
  // them so that slots share runs; a handful of crowded ones spill past a slot's room.
  auto keyOf = [](int x, int y) { return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y); };
  unsigned seed = 7;
  auto below = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  std::uint32_t nextNumber = 0;
  for (int step = 0; step < 60000; ++step) {
    const bool crowded = below(10) == 0;
    const std::uint64_t key = crowded ? keyOf(-1, -static_cast<int>(below(3)) - 1) : keyOf(static_cast<int>(below(40)) - 60, static_cast<int>(below(20)) * 7 - 70);
    auto& numbers = model[key];
    // Grow for the first half, then mostly drop, so that buckets empty and slots close up.
    const bool add = numbers.empty() || below(100) < (step < 30000 ? 60u : 35u);
    if (add) {
      buckets.add(key, nextNumber);
      numbers.push_back(nextNumber++);
    } else {
      const std::size_t at = below(static_cast<unsigned>(numbers.size()));
      buckets.drop(key, numbers[at]);
      numbers.erase(numbers.begin() + static_cast<long>(at));
    }
    if (step % 997 == 0 || step > 59000)
      for (auto& [k, expected] : model) {
        std::vector<std::uint32_t> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(held(buckets, k), sorted) << "step " << step << ", key " << k;
      }
  }
  // Dropping what is not there changes nothing; emptied buckets are gone.
  buckets.drop(keyOf(5, 5), 12345);
  for (auto& [k, numbers] : model)
    for (std::uint32_t n : std::vector<std::uint32_t>(numbers)) buckets.drop(k, n);
  EXPECT_TRUE(buckets.empty());
  for (auto& [k, numbers] : model) EXPECT_TRUE(held(buckets, k).empty());
}

}  // namespace
