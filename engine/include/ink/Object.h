#pragma once
// The base of everything in the world. An object enters the world in its constructor and is
// owned by it; remove it with WorldManager::markForDelete, never with delete.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ink/Animation.h"
#include "ink/Box.h"
#include "ink/Event.h"
#include "ink/Vector.h"

namespace ink {

// clang-format off
enum Solidness {
  HARD,      // collides, and blocks other HARD objects
  SOFT,      // collides, never blocks
  SPECTRAL,  // never collides
};
// clang-format on

inline constexpr int kMaxAltitude = 4;
inline constexpr int kMaxInterests = 100;

// A reference that survives its object: look it up with WorldManager::find.
struct Handle {
  std::int64_t id = 0;  // ids are never reused in a run, so a stale handle simply finds nothing
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Handle, Handle) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Objects live in zero-filled memory: a field no constructor sets starts at 0, false or null.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);  // `size`: of the object's own class

  std::int64_t getId() const { return id_; }        // unique for the whole run (from 1 at start-up)
  Handle getHandle() const { return Handle{id_}; }  // a safe reference to this object

  void setType(std::string type) { type_ = std::move(type); }  // names what the object is
  const std::string& getType() const { return type_; }         // its name

  virtual int setPosition(Vector position);         // moves it without collision checks; 0
  Vector getPosition() const { return position_; }  // its centre, in world cells

  virtual int eventHandler(const Event* event);  // 1 if the event was handled, 0 if not
  virtual int draw();                            // draws the current picture; 0

  int setSprite(std::string_view label);                        // 0, or -1 (and no change) if unknown
  Animation& getAnimation() { return animation_; }              // the picture it shows
  const Animation& getAnimation() const { return animation_; }  // the picture it shows

  Box getBox() const { return box_; }     // its extent, centred on the position
  Box getWorldBox() const { return getWorldBoxAt(position_); }  // the box placed at the position
  Box getWorldBoxAt(Vector where) const {                        // the box placed at another position
    return Box(where + box_.getCorner(), box_.getHorizontal(), box_.getVertical());
  }

  void setVelocity(Vector velocity);                // cells per frame
  Vector getVelocity() const { return velocity_; }  // cells per frame
  void setSpeed(float speed);                       // keeps the direction
  float getSpeed() const { return speed_; }         // the length of the velocity
  void setDirection(Vector direction);              // keeps the speed

  int setSolidness(Solidness s);  // 0
  Solidness getSolidness() const { return static_cast<Solidness>(solidness_); }
  bool isSolid() const { return solidness_ != SPECTRAL; }  // takes part in collisions

  int setAltitude(int altitude);  // 0..4; -1 (no change) outside
  int getAltitude() const { return altitude_; }

  // On: the out-of-world event comes as soon as any part of the box leaves the world, not only
  // the position (an object that must be seen whole). A box reaching the far edge counts as
  // leaving, as it is drawn a cell past it once its position rounds up.
  void setOutByBox(bool on) { outByBox_ = on; }
  bool isOutByBox() const { return outByBox_; }

  int setActive(bool active);  // inactive: no events, moves, drawing
  bool isActive() const { return active_; }

  // An object whose draw shows only its picture at its box, and does nothing else (the
  // engine's own draw does just that), may say so: drawing then skips it while its box lies
  // off the view, which in a large world is nearly every object. Off by default, since a
  // draw of one's own may draw anywhere.
  void setDrawnOnlyInView(bool only);
  bool isDrawnOnlyInView() const { return drawnOnlyInView_; }

  int registerInterest(std::string_view eventType);    // one delivery per call; -1 past 100
  int unregisterInterest(std::string_view eventType);  // drops every registration of the type

 private:
  friend class WorldManager;
  friend class CollisionGrid;
  friend class ViewObject;
  // What every frame reads of every object (delivery, moves, animation, drawing) fills the
  // first cache line, with the virtual table pointer: in a crowd of many thousands a frame
  // costs the memory it touches, and each pass then reads one line of an object, not all of it
  // (objects are allocated on cache lines).
  Vector position_;
  Vector velocity_;
  Box box_;
  Animation animation_;
  std::uint32_t gridNumber_ = 0;  // its number in the collision grid, while inGrid_ and not gridWide_
  std::uint8_t solidness_ = HARD;
  std::uint8_t altitude_ = 2;
  bool active_ = true;
  bool outByBox_ : 1 = false;
  bool marked_ : 1 = false;
  bool inWorld_ : 1 = false;  // from the world's books in the constructor to out of them in the destructor
  bool readout_ : 1 = false;  // a ViewObject: drawn by the readout pass
  bool drawnOnlyInView_ : 1 = false;
  bool inGrid_ : 1 = false;     // held by the collision grid...
  bool gridWide_ : 1 = false;   // ...in its list of boxes too large for its buckets
  // The rest is read when something asks.
  std::uint32_t slot_ = 0;  // its place in the world's creation-ordered list
  std::int64_t id_;
  std::string type_ = "Object";
  Vector direction_;  // unit length, or zero before the object first had one
  float speed_ = 0;
  int interestCount_ = 0;
  std::vector<std::string> interestTypes_;  // each registered type once, for fast removal
};

}  // namespace ink
