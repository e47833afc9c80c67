#include "ObjectArena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define INK_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INK_ARENA_OFF 1
#endif
#endif

namespace ink::arena {

#if defined(INK_ARENA_OFF)

void* allocate(std::size_t size) {
  void* memory = std::calloc(1, size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void release(void* memory, std::size_t) { std::free(memory); }

#else

namespace {

constexpr std::size_t kGrain = 64;            // every size is rounded up to this: a cache line
constexpr std::size_t kLargest = 2048;        // larger objects are allocated on their own
constexpr std::size_t kFirstBlock = 64 << 10;  // blocks double from here...
constexpr std::size_t kHugeBlock = 2 << 20;    // ...to a huge page, and stay there

struct Arena {
  // A freed room of each size, each holding a pointer to the next.
  void* freeRooms[kLargest / kGrain + 1] = {};
  char* next = nullptr;  // the unused rest of the newest block
  char* end = nullptr;
  std::size_t blockSize = kFirstBlock;
  std::vector<void*> blocks;  // kept for the life of the process: objects may outlive the world

  void* take(std::size_t rounded) {
    void*& head = freeRooms[rounded / kGrain];
    if (head) {
      void* room = head;
      std::memcpy(&head, room, sizeof(void*));
      std::memset(room, 0, rounded);
      return room;
    }
    if (static_cast<std::size_t>(end - next) < rounded) grow();
    void* room = next;  // fresh blocks are zero-filled already
    next += rounded;
    return room;
  }

  void grow() {
    const std::size_t size = blockSize;
    void* block = std::aligned_alloc(size >= kHugeBlock ? kHugeBlock : kGrain, size);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= kHugeBlock) madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages it works the same
#endif
    std::memset(block, 0, size);
    blocks.push_back(block);
    next = static_cast<char*>(block);
    end = next + size;
    if (blockSize < kHugeBlock) blockSize *= 2;
  }
};

// Never destroyed: an object may be deleted during the program's exit, after static objects.
Arena& theArena() {
  static Arena* arena = new Arena;
  return *arena;
}

}  // namespace

void* allocate(std::size_t size) {
  const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
  if (rounded > kLargest || rounded == 0) {
    void* memory = std::calloc(1, size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
  }
  return theArena().take(rounded);
}

void release(void* memory, std::size_t size) {
  if (!memory) return;
  const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
  if (rounded > kLargest || rounded == 0) {
    std::free(memory);
    return;
  }
  void*& head = theArena().freeRooms[rounded / kGrain];
  std::memcpy(memory, &head, sizeof(void*));
  head = memory;
}

#endif

}  // namespace ink::arena
