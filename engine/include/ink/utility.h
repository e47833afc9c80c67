#pragma once
// Geometry helpers, and outside text made safe to show in a message.
#include <cstddef>
#include <string>
#include <string_view>

#include "ink/Box.h"
#include "ink/Vector.h"

namespace ink {

class Object;

float distance(Vector a, Vector b);                      // Euclidean, in cells
float distance(const Object* a, const Object* b);        // between their positions
bool boxContainsPosition(const Box& box, Vector p);      // corner inclusive, far edges exclusive
bool boxIntersectsBox(const Box& a, const Box& b);       // overlap of positive area
Vector viewToWorld(Vector viewPosition);                 // a view cell to the world cell shown there
Vector worldToView(Vector worldPosition);                // the other way

// Text from a file or the environment as a message may echo it: in single quotes, with control
// bytes, quotes, backslashes and malformed UTF-8 escaped (\x1b, \', \\, \xff) and cut after
// maxChars characters (the whole length then follows), so that no message can carry a
// terminal's escape sequences, stop at a NUL or grow with its input.
std::string quoteText(std::string_view text, std::size_t maxChars = 60);
// The same without the quotes, for a file name at the head of a message ("x.cfg:3: ...").
std::string printableText(std::string_view text, std::size_t maxChars = 200);

}  // namespace ink
