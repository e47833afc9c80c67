#include "Check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "Mirror.h"
#include "SpriteRules.h"
#include "ink/Utf8.h"

namespace art {
namespace {

std::string utf8(char32_t ch) {
  std::string s;
  ink::appendUtf8(s, ch);
  return s;
}

// A range of one value prints as that value: {2,2} gives "2", {5,7} gives "5..7".
std::string show(const Range& r) {
  return r.min == r.max ? std::to_string(r.min) : std::to_string(r.min) + ".." + std::to_string(r.max);
}

// Frames are counted from 1 in messages but columns and rows from 0, so the first cell of a sprite
// is "frame 1 cell (0,0)".
std::string cellName(int frame, int col, int row) {
  return "frame " + std::to_string(frame + 1) + " cell (" + std::to_string(col) + "," + std::to_string(row) + ")";
}

}  // namespace

std::string Problem::text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// The result holds either a sprite or one problem saying why there is none, so callers test the
// sprite pointer. Only the file name goes into the problem, not the folder.
Loaded loadSprite(const std::filesystem::path& path) {
  Loaded out;
  const std::string name = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.problems.push_back({name, 0, "missing or unreadable"});
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ink::SpriteParse parsed = ink::parseSprite(text.str());
  if (!parsed.sprite) {
    out.problems.push_back({name, parsed.line, parsed.error});
    return out;
  }
  out.sprite = std::move(parsed.sprite);
  return out;
}

std::vector<Problem> checkMirror(const ink::Sprite& right, const ink::Sprite& rev, const std::string& revFile) {
  std::vector<Problem> problems;
  auto report = [&](std::string what) { problems.push_back({revFile, 0, std::move(what)}); };
  // Nothing further can be compared once the sizes differ: the loops below run over the pair's
  // width and height and would read outside a smaller sprite.
  if (rev.width != right.width || rev.height != right.height) {
    report("size " + std::to_string(rev.width) + "x" + std::to_string(rev.height) + " differs from its pair's " +
           std::to_string(right.width) + "x" + std::to_string(right.height));
    return problems;
  }
  if (rev.getFrameCount() != right.getFrameCount())
    report(std::to_string(rev.getFrameCount()) + " frames, its pair has " + std::to_string(right.getFrameCount()));
  if (rev.slowdown != right.slowdown)
    report("slowdown " + std::to_string(rev.slowdown) + ", its pair has " + std::to_string(right.slowdown));
  // A differing frame count has been reported but does not end the check; the frames both sprites
  // have are still compared.
  const int frames = std::min(rev.getFrameCount(), right.getFrameCount());
  const int w = right.width;
  // One line per kind of fault, so a sprite drawn the wrong way round does not flood the output.
  int mismatches = 0;
  for (int f = 0; f < frames; ++f) {
    for (int row = 0; row < right.height; ++row) {
      for (int col = 0; col < w; ++col) {
        const ink::SpriteCell& a = right.getFrame(f).at(col, row);
        // Columns are counted from the other end: at width 7, column 0 meets column 6 and column 3
        // meets itself.
        const ink::SpriteCell& b = rev.getFrame(f).at(w - 1 - col, row);
        std::optional<char32_t> m = mirrorChar(a.ch);
        // The tests form a chain, so a cell gives at most one reason, the character before the
        // colours. The foreground of a space is ignored because it does not show, but its
        // background still counts.
        std::string why;
        if (!m) why = "'" + utf8(a.ch) + "' at " + cellName(f, col, row) + " of the pair has no mirror image";
        else if (b.ch != *m)
          why =
              cellName(f, w - 1 - col, row) + " is '" + utf8(b.ch) + "', the mirror of its pair is '" + utf8(*m) + "'";
        else if (a.ch != U' ' && !(a.fg == b.fg))
          why = cellName(f, w - 1 - col, row) + " foreground differs from its pair";
        else if (a.hasBg != b.hasBg || (a.hasBg && !(a.bg == b.bg)))
          why = cellName(f, w - 1 - col, row) + " background differs from its pair";
        if (why.empty()) continue;
        // Every mismatch is counted, but only the first five are spelled out; with 12 of them, the
        // line after the loops reports 7 more.
        if (++mismatches <= 5) report("not the mirror of its pair: " + why);
      }
    }
  }
  if (mismatches > 5) report(std::to_string(mismatches - 5) + " more cells are not mirrored");
  return problems;
}

std::vector<Problem> checkSprites(const std::filesystem::path& dir) {
  std::vector<Problem> problems;
  for (const std::string& gap : catalogueGaps()) problems.push_back({"catalogue", 0, gap});
  // The keys are views of the catalogue's own labels, which outlive this map.
  std::map<std::string_view, std::unique_ptr<ink::Sprite>> loaded;
  for (const SpriteRule& rule : catalogue()) {
    const std::string file(rule.file);
    Loaded l = loadSprite(dir / file);
    problems.insert(problems.end(), l.problems.begin(), l.problems.end());
    // A file that failed to load stays out of the map, so the pair checks pass over it and its
    // fault is not reported twice.
    if (!l.sprite) continue;
    const ink::Sprite& s = *l.sprite;
    if (!rule.width.contains(s.width) || !rule.height.contains(s.height))
      problems.push_back({file, 0,
                          "size " + std::to_string(s.width) + "x" + std::to_string(s.height) + ", expected " +
                              show(rule.width) + " x " + show(rule.height)});
    if (!rule.frames.contains(s.getFrameCount()))
      problems.push_back({file, 0, std::to_string(s.getFrameCount()) + " frames, expected " + show(rule.frames)});
    if (s.getFrameCount() > 1 && s.slowdown == 0)
      problems.push_back({file, 0, "animated but slowdown 0 never advances it"});
    if (rule.pass.max > 0 && !rule.pass.contains(s.getFrameCount() * s.slowdown))
      problems.push_back({file, 0,
                          "frames x slowdown is " + std::to_string(s.getFrameCount() * s.slowdown) +
                              ", the screen must stay " + show(rule.pass) + " game frames"});
    // Sprites that broke a size or frame rule are kept too, so they are still compared with their
    // partners.
    loaded[rule.label] = std::move(l.sprite);
  }
  // Pairs once every file is read, so the order of the catalogue does not matter.
  for (const SpriteRule& rule : catalogue()) {
    auto self = loaded.find(rule.label);
    if (self == loaded.end()) continue;
    if (!rule.mirrorOf.empty()) {
      auto pair = loaded.find(rule.mirrorOf);
      if (pair != loaded.end()) {
        auto more = checkMirror(*pair->second, *self->second, std::string(rule.file));
        problems.insert(problems.end(), more.begin(), more.end());
      }
    }
    // Fitting the same range is not enough here: a snow 14 wide and a king 15 wide both pass their
    // own rules, but are refused as a pair.
    if (!rule.sameSizeAs.empty()) {
      auto other = loaded.find(rule.sameSizeAs);
      if (other != loaded.end() &&
          (other->second->width != self->second->width || other->second->height != self->second->height))
        problems.push_back({std::string(rule.file), 0,
                            "size " + std::to_string(self->second->width) + "x" + std::to_string(self->second->height) +
                                " must equal " + std::string(rule.sameSizeAs) + "'s " +
                                std::to_string(other->second->width) + "x" + std::to_string(other->second->height)});
    }
  }
  // A file the game does not load is most likely a misspelt name of one it does.
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    bool known = false;
    for (const SpriteRule& rule : catalogue()) known = known || rule.file == name;
    if (!known) problems.push_back({name, 0, "not a file of the catalogue (a misspelt name?)"});
  }
  return problems;
}

}  // namespace art
