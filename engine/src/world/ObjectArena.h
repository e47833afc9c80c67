#pragma once
// Where objects live. A frame visits every object several times (delivery, moves, animation,
// drawing), so in a crowd of many thousands what it costs is how the objects lie in memory:
// here they lie one after another in creation order, in large blocks that the system may back
// with huge pages, and a destroyed object's room is reused by the next one of its size.
// Memory comes back zero-filled. Under the address sanitizer every object is allocated on its
// own, so that a use after destruction is still caught.
#include <cstddef>

namespace ink::arena {

void* allocate(std::size_t size);              // zero-filled, aligned for any object
void release(void* memory, std::size_t size);  // `size` as allocated

}  // namespace ink::arena
