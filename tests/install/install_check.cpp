// Reads what an installed game left behind after a headless run and checks that every resource
// was found: the title art on the first snapshot's screen, a sprite on every object that should
// have one, the title music and then the forest music, and no load failure in the log.
//
//   install_check <snapshots.jsonl> <ink.log> <installed title sprite file>
//
// Prints one line per problem and exits 1 if there is any.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Just enough JSON for a snapshot line: objects, arrays, strings (with \u escapes), scalars.
struct Json {
  enum Kind { NUL, SCALAR, STRING, ARRAY, OBJECT } kind = NUL;
  std::string text;  // a string's value, or a number / true / false as written
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  const Json& operator[](const std::string& key) const {
    static const Json none;
    auto it = fields.find(key);
    return it == fields.end() ? none : it->second;
  }
};

class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}
  bool parse(Json& out) {
    bool ok = value(out);
    skip();
    return ok && i_ == s_.size();
  }

 private:
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool eat(char c) {
    skip();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  static void utf8(unsigned code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u':
          if (i_ + 4 > s_.size()) return false;
          utf8(static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16)), out);
          i_ += 4;
          break;
        default: out += e; break;  // \" \\ \/
      }
    }
    return eat('"');
  }
  bool value(Json& out) {
    skip();
    if (i_ >= s_.size()) return false;
    if (s_[i_] == '"') {
      out.kind = Json::STRING;
      return string(out.text);
    }
    if (eat('[')) {
      out.kind = Json::ARRAY;
      if (eat(']')) return true;
      do {
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
      } while (eat(','));
      return eat(']');
    }
    if (eat('{')) {
      out.kind = Json::OBJECT;
      if (eat('}')) return true;
      do {
        std::string key;
        skip();
        if (!string(key) || !eat(':') || !value(out.fields[key])) return false;
      } while (eat(','));
      return eat('}');
    }
    std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != ']' && s_[i_] != '}' && s_[i_] != ' ') ++i_;
    out.text = s_.substr(start, i_ - start);
    out.kind = out.text == "null" ? Json::NUL : Json::SCALAR;
    return !out.text.empty();
  }

  const std::string& s_;
  std::size_t i_ = 0;
};

// The art rows of a sprite file's first frame (the lines between "frame" and the next keyword).
std::vector<std::string> firstFrame(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  bool inFrame = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inFrame) {
      inFrame = line == "frame";
      continue;
    }
    if (line == "colors" || line == "background" || line == "end") break;
    rows.push_back(line);
  }
  return rows;
}

std::string trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string musicOf(const Json& snapshot) {
  std::string out;
  for (const Json& m : snapshot["music"].items) out += (out.empty() ? "" : ", ") + m.text;
  return "[" + out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: install_check <snapshots.jsonl> <ink.log> <title sprite file>\n");
    return 2;
  }
  std::vector<std::string> problems;
  auto fail = [&](const std::string& what) { problems.push_back(what); };

  std::vector<Json> snapshots;
  std::ifstream dump(argv[1]);
  for (std::string line; std::getline(dump, line);) {
    if (line.empty()) continue;
    snapshots.emplace_back();
    if (!Parser(line).parse(snapshots.back()))
      fail("snapshot line " + std::to_string(snapshots.size()) + " is not JSON");
  }
  if (snapshots.size() < 2) {
    std::printf("FAIL: expected a snapshot at frame 0 and one at the end, got %zu\n", snapshots.size());
    return 1;
  }
  const Json& title = snapshots.front();
  const Json& played = snapshots.back();
  if (title["frame"].text != "0") fail("the first snapshot is frame " + title["frame"].text + ", not 0");

  // The title art: every drawn row of the installed sprite is on the screen of frame 0.
  std::vector<std::string> art = firstFrame(argv[3]);
  if (art.empty()) fail(std::string("no art rows in ") + argv[3]);
  std::size_t missing = 0, drawn = 0;
  for (const std::string& row : art) {
    std::string want = trimmed(row);
    if (want.empty()) continue;
    ++drawn;
    bool found = false;
    for (const Json& screenRow : title["screen"].items) found = found || screenRow.text.find(want) != std::string::npos;
    if (!found) ++missing;
  }
  if (missing > 0)
    fail(std::to_string(missing) + " of " + std::to_string(drawn) + " title rows are not on the screen of frame 0");

  // Sprites: only the pause key, the readouts, the aiming mark (drawn by hand) and the plain
  // hero (never drawn) go without one.
  const std::set<std::string> spriteless = {"Pause", "ViewObject", "Reticle", "Player"};
  int skunks = 0;
  std::map<std::string, int> bare;
  for (const Json& o : played["objects"].items) {
    const std::string& type = o["type"].text;
    skunks += type == "Skunk";
    if (o["sprite"].kind == Json::NUL && !spriteless.count(type)) ++bare[type];
  }
  for (const auto& [type, n] : bare) fail(std::to_string(n) + " object(s) of type " + type + " have no sprite");
  if (skunks == 0) fail("no skunk in the forest: the hero key did not start the quest");

  // Music: the title theme first, the forest's after the hero key.
  if (musicOf(title) != "[start music]") fail("frame 0 plays " + musicOf(title) + ", not [start music]");
  if (musicOf(played) != "[forest bgm]") fail("the forest plays " + musicOf(played) + ", not [forest bgm]");

  std::ifstream log(argv[2]);
  if (!log) fail(std::string("no log at ") + argv[2]);
  for (std::string line; std::getline(log, line);)
    for (const char* what : {"loadSprite:", "loadSound:", "loadMusic:"})
      if (line.find(what) != std::string::npos) fail("log: " + line);

  for (const std::string& p : problems) std::printf("FAIL: %s\n", p.c_str());
  if (problems.empty())
    std::printf("ok: title art on frame 0, %d skunks with sprites, music %s then %s, no load failures\n", skunks,
                musicOf(title).c_str(), musicOf(played).c_str());
  return problems.empty() ? 0 : 1;
}
