/*
 * Builds one JSON object as text from the world, the resource manager and the display: counters,
 * view, HUD, objects, music and the characters on screen. The text grows by appending to a single
 * string, in a fixed order, with small helpers for escaping and for numbers. The object list is
 * fetched once and walked twice, first for the HUD entries and then for the full list.
 */
#include "ink/Snapshot.h"

#include <cstdio>

#include "ink/DisplayManager.h"
#include "ink/ResourceManager.h"
#include "ink/ViewObject.h"
#include "ink/WorldManager.h"

namespace ink {
namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays whole. The cast to unsigned
// matters where char is signed: without it such bytes would be negative and count as control
// characters.
void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// The longest finite float takes a sign, 39 digits, a point, four decimals and the end mark: 46
// bytes, which fit.
void appendNumber(std::string& out, float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  out += buf;
}

const char* solidnessName(Solidness s) { return s == HARD ? "HARD" : s == SOFT ? "SOFT" : "SPECTRAL"; }

}  // namespace

std::string makeSnapshot(std::int64_t frame, std::int64_t step, const char* interruptedBy) {
  std::string out;
  out.reserve(64 * 1024);
  out += "{\"frame\": " + std::to_string(frame) + ", \"step\": " + std::to_string(step);
  Box v = world().getView();
  out += ", \"view\": [";
  appendNumber(out, v.getCorner().getX());
  out += ", ";
  appendNumber(out, v.getCorner().getY());
  out += ", " + std::to_string(static_cast<int>(v.getHorizontal())) + ", " +
         std::to_string(static_cast<int>(v.getVertical())) + "]";
  ObjectList all = world().getAllObjects(true);
  out += ", \"hud\": [";
  bool first = true;
  // A view object is listed here and again under "objects", since the second loop skips nothing.
  for (Object* o : all) {
    auto* view = dynamic_cast<ViewObject*>(o);
    if (!view) continue;
    out += first ? "" : ", ";
    first = false;
    out += "{\"label\": ";
    appendJsonString(out, view->getViewString());
    out += ", \"value\": " + std::to_string(view->getValue()) + ", \"location\": \"";
    out += locationName(view->getLocation());
    out += "\"}";
  }
  out += "], \"objects\": [";
  first = true;
  for (Object* o : all) {
    out += first ? "" : ", ";
    first = false;
    out += "{\"id\": " + std::to_string(o->getId()) + ", \"type\": ";
    appendJsonString(out, o->getType());
    out += ", \"x\": ";
    appendNumber(out, o->getPosition().getX());
    out += ", \"y\": ";
    appendNumber(out, o->getPosition().getY());
    out += ", \"vx\": ";
    appendNumber(out, o->getVelocity().getX());
    out += ", \"vy\": ";
    appendNumber(out, o->getVelocity().getY());
    // The casts drop the fraction, so a width of 3.9 is written as 3.
    Box b = o->getBox();
    out += ", \"w\": " + std::to_string(static_cast<int>(b.getHorizontal())) +
           ", \"h\": " + std::to_string(static_cast<int>(b.getVertical())) + ", \"sprite\": ";
    if (const Sprite* s = o->getAnimation().getSprite()) appendJsonString(out, s->label);
    else out += "null";
    out += ", \"solidness\": \"";
    out += solidnessName(o->getSolidness());
    out += "\", \"altitude\": " + std::to_string(o->getAltitude());
    out += o->isActive() ? ", \"active\": true}" : ", \"active\": false}";
  }
  out += "], \"music\": [";
  first = true;
  for (const std::string& label : resources().playingMusic()) {
    out += first ? "" : ", ";
    first = false;
    appendJsonString(out, label);
  }
  out += "], \"screen\": [";
  const CellScreen& screen = display().screen();
  for (int r = 0; r < screen.rows(); ++r) {
    if (r) out += ", ";
    appendJsonString(out, screen.rowText(r));
  }
  out += "]";
  // The key is there only when a name was given; a null pointer leaves it out altogether.
  if (interruptedBy) {
    out += ", \"interrupted\": ";
    appendJsonString(out, interruptedBy);
  }
  out += "}";
  return out;
}

}  // namespace ink
