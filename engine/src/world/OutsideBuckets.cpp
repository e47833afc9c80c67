#include "OutsideBuckets.h"

#include <algorithm>

namespace ink {

void OutsideBuckets::clear() {
  slots_.clear();
  used_ = 0;
  spill_.clear();
}

std::size_t OutsideBuckets::home(std::uint64_t key) const {
  // Neighbouring buckets' keys differ in a few bits: mixed, they spread over the table.
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key) & (slots_.size() - 1);
}

std::size_t OutsideBuckets::find(std::uint64_t key) const {
  if (used_ == 0) return kNowhere;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.count == kFree) return kNowhere;
    if (s.key == key) return i;
  }
}

void OutsideBuckets::prefetch(std::uint64_t key) const {
  if (used_ != 0) __builtin_prefetch(&slots_[home(key)]);
}

void OutsideBuckets::grow() {
  LargeArray<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.count == kFree) continue;
    std::size_t i = home(s.key);
    while (slots_[i].count != kFree) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void OutsideBuckets::add(std::uint64_t key, std::uint32_t number) {
  std::size_t i = find(key);
  if (i == kNowhere) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    i = home(key);
    while (slots_[i].count != kFree) i = (i + 1) & mask;
    slots_[i].key = key;
    slots_[i].count = 0;
    ++used_;
  }
  Slot& s = slots_[i];
  if (s.count < kInline) s.number[s.count] = number;
  else spill_[key].push_back(number);
  ++s.count;
}

// The last number takes the dropped one's place; order within a bucket means nothing.
void OutsideBuckets::drop(std::uint64_t key, std::uint32_t number) {
  const std::size_t i = find(key);
  if (i == kNowhere) return;
  Slot& s = slots_[i];
  std::vector<std::uint32_t>* spill = s.count > kInline ? &spill_.at(key) : nullptr;
  auto at = [&](std::uint32_t k) -> std::uint32_t& { return k < kInline ? s.number[k] : (*spill)[k - kInline]; };
  for (std::uint32_t k = 0; k < s.count; ++k) {
    if (at(k) != number) continue;
    at(k) = at(s.count - 1);
    if (spill) {
      spill->pop_back();
      if (spill->empty()) spill_.erase(key);
    }
    if (--s.count == 0) erase(i);  // escapees travel: keep only the buckets in use
    return;
  }
}

// Frees a slot, moving back the later slots of its run that would no longer be found.
void OutsideBuckets::erase(std::size_t i) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t j = (i + 1) & mask; slots_[j].count != kFree; j = (j + 1) & mask) {
    const std::size_t k = home(slots_[j].key);
    // Slot j may move to i unless its home lies cyclically in (i, j].
    const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i].count = kFree;
  --used_;
}

}  // namespace ink
