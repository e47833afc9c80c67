#pragma once
// A list of objects, in world order. It owns nothing.
#include <vector>

namespace ink {
class Object;
using ObjectList = std::vector<Object*>;
}  // namespace ink
