#pragma once
// The collision grid's buckets beyond the world's edge, kept by their coordinates. Objects
// that leave the world travel on, so these buckets come and go: an open-addressed table of
// cache-line slots, each a bucket's key and its first numbers, finds one in a single memory
// read (which can be asked for ahead), and a bucket that empties gives its slot back. The
// rare bucket holding more keeps the rest in a list of its own.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/LargeArray.h"

namespace ink {

class OutsideBuckets {
 public:
  void clear();
  bool empty() const { return used_ == 0; }
  void add(std::uint64_t key, std::uint32_t number);
  void drop(std::uint64_t key, std::uint32_t number);  // nothing when it is not there
  void prefetch(std::uint64_t key) const;
  // Calls visit(number) for each number in the bucket.
  template <typename Visit>
  void visit(std::uint64_t key, Visit&& visit) const {
    const std::size_t i = find(key);
    if (i == kNowhere) return;
    const Slot& s = slots_[i];
    for (std::uint32_t k = 0; k < s.count && k < kInline; ++k) visit(s.number[k]);
    if (s.count > kInline)
      for (std::uint32_t n : spill_.at(key)) visit(n);
  }

 private:
  static constexpr std::uint32_t kInline = 13;
  static constexpr std::uint32_t kFree = ~0u;  // a slot's count when it holds no bucket
  static constexpr std::size_t kNowhere = ~std::size_t{0};
  struct alignas(64) Slot {
    std::uint64_t key = 0;
    std::uint32_t count = kFree;
    std::uint32_t number[kInline] = {};
  };
  std::size_t home(std::uint64_t key) const;
  std::size_t find(std::uint64_t key) const;  // kNowhere when absent
  void grow();
  void erase(std::size_t slot);

  LargeArray<Slot> slots_;  // a power of two of them, at most half in use
  std::size_t used_ = 0;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> spill_;  // past kInline, by key
};

}  // namespace ink
