#pragma once
// A 2-d position or velocity in world cells.
#include <cmath>

namespace ink {

class Vector {
 public:
  Vector() = default;
  Vector(float x, float y) : x_(x), y_(y) {}

  float getX() const { return x_; }  // horizontal part
  float getY() const { return y_; }  // vertical part (grows downward)
  void setX(float x) { x_ = x; }     // sets the horizontal part
  void setY(float y) { y_ = y; }     // sets the vertical part
  void setXY(float x, float y) {
    x_ = x;
    y_ = y;
  }                                                                    // sets both parts
  float getMagnitude() const { return std::sqrt(x_ * x_ + y_ * y_); }  // length
  // Makes the length 1; a zero vector stays zero.
  void normalize() {
    float m = getMagnitude();
    if (m > 0) {
      x_ /= m;
      y_ /= m;
    }
  }
  void scale(float s) {
    x_ *= s;
    y_ *= s;
  }  // multiplies the length by s

  Vector operator+(const Vector& o) const { return {x_ + o.x_, y_ + o.y_}; }
  Vector operator-(const Vector& o) const { return {x_ - o.x_, y_ - o.y_}; }
  Vector operator*(float s) const { return {x_ * s, y_ * s}; }
  bool operator==(const Vector& o) const { return x_ == o.x_ && y_ == o.y_; }
  bool operator!=(const Vector& o) const { return !(*this == o); }

 private:
  float x_ = 0;
  float y_ = 0;
};

}  // namespace ink
