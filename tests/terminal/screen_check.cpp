// Compares a terminal's text (tmux capture-pane -p -N) with the "screen" rows of the game's own
// snapshots (INK_DUMP), cell for cell, the screen placed at a column and row of the terminal.
//   screen_check <snapshots.jsonl> <capture.txt> <column> <row> <frame>   that frame's screen
//   screen_check <snapshots.jsonl> <capture.txt> <column> <row> any       any snapshot's screen
// Prints "frame F step S" for the (last) snapshot that matches (exit 0), else the first
// difference against the snapshot asked for, or the last one (exit 1).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ink/Utf8.h"

namespace {

struct Snapshot {
  int frame = -1, step = -1;
  std::vector<std::u32string> screen;
};

int numberAfter(const std::string& line, const std::string& key) {
  std::size_t at = line.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 4);
}

// The JSON strings of the "screen" array.
std::vector<std::u32string> screenOf(const std::string& line) {
  std::vector<std::u32string> rows;
  std::size_t at = line.find("\"screen\": [");
  if (at == std::string::npos) return rows;
  at += 11;
  while (at < line.size() && line[at] != ']') {
    if (line[at] != '"') {
      ++at;
      continue;
    }
    std::string s;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
      if (line[at] != '\\') {
        s += line[at];
        continue;
      }
      const char e = line[++at];
      if (e == 'u') {
        s += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
        at += 4;
      } else {
        s += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      }
    }
    ++at;
    rows.push_back(ink::decodeUtf8(s));
  }
  return rows;
}

// Empty when the terminal shows the screen; else where and how it differs.
std::string difference(const Snapshot& s, const std::vector<std::u32string>& term, int column, int row) {
  for (std::size_t y = 0; y < s.screen.size(); ++y) {
    const std::size_t ty = y + row;
    if (ty >= term.size()) return "the terminal has no row " + std::to_string(ty);
    for (std::size_t x = 0; x < s.screen[y].size(); ++x) {
      const std::size_t tx = x + column;
      const char32_t got = tx < term[ty].size() ? term[ty][tx] : U' ';
      if (got != s.screen[y][x]) {
        std::string want, have;
        ink::appendUtf8(want, s.screen[y][x]);
        ink::appendUtf8(have, got);
        std::string wantRow, haveRow;
        for (char32_t c : s.screen[y]) ink::appendUtf8(wantRow, c);
        for (std::size_t k = column; k < column + s.screen[y].size() && k < term[ty].size(); ++k)
          ink::appendUtf8(haveRow, term[ty][k]);
        return "screen row " + std::to_string(y) + " column " + std::to_string(x) + ": '" + want +
               "' in the snapshot, '" + have + "' in the terminal\n  snapshot: " + wantRow + "\n  terminal: " + haveRow;
      }
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: screen_check <snapshots.jsonl> <capture.txt> <column> <row> <frame|any>\n");
    return 2;
  }
  std::ifstream dump(argv[1]), capture(argv[2]);
  if (!dump || !capture) {
    std::fprintf(stderr, "screen_check: cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  const int column = std::atoi(argv[3]), row = std::atoi(argv[4]);
  const std::string wanted = argv[5];
  std::vector<std::u32string> term;
  for (std::string line; std::getline(capture, line);) term.push_back(ink::decodeUtf8(line));
  Snapshot last, matched;
  for (std::string line; std::getline(dump, line);) {
    Snapshot s{numberAfter(line, "frame"), numberAfter(line, "step"), screenOf(line)};
    if (wanted != "any" && std::to_string(s.frame) != wanted) continue;
    if (!s.screen.empty() && difference(s, term, column, row).empty()) matched = s;
    last = std::move(s);
  }
  if (matched.frame >= 0) {
    std::printf("frame %d step %d\n", matched.frame, matched.step);
    return 0;
  }
  if (last.frame < 0) {
    std::printf("no snapshot of frame %s\n", wanted.c_str());
    return 1;
  }
  std::printf("frame %d: %s\n", last.frame, difference(last, term, column, row).c_str());
  return 1;
}
