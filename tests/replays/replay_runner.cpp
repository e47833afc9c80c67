// Runs one golden replay: the game headless with the script's seed and input, snapshots at the
// script's frames, compared line by line with <name>.expected. A mismatch names the first
// differing frame and field. With INK_REGEN=1 it writes <name>.expected instead (review the
// diff before committing it: a regenerated golden accepts whatever the game now does).
//
//   replay_runner <game binary> <name>.script
//
// The script's first comment lines give the run:  # seed: 7   # frames: 200   # dump_at: 10,50
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// The run's settings from the script's leading comment lines ("# key: value").
std::map<std::string, std::string> header(const std::string& script) {
  std::map<std::string, std::string> out;
  for (const std::string& line : lines(script)) {
    if (line[0] != '#') break;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto trim = [](std::string s) {
      const char* ws = " \t\r";
      s.erase(0, s.find_first_not_of(ws));
      s.erase(s.find_last_not_of(ws) + 1);
      return s;
    };
    out[trim(line.substr(1, colon - 1))] = trim(line.substr(colon + 1));
  }
  return out;
}

// A snapshot line flattened to (path, value) pairs: "objects[3].x" -> "161.0".
class Flattener {
 public:
  explicit Flattener(const std::string& text) : s_(text) {}
  std::vector<std::pair<std::string, std::string>> run() {
    value("");
    return out_;
  }

 private:
  void skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  std::string string() {
    std::string v;
    ++i_;  // opening quote
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) v += s_[i_++];
      v += s_[i_++];
    }
    ++i_;
    return v;
  }
  void value(const std::string& path) {
    skip();
    if (i_ >= s_.size()) return;
    if (s_[i_] == '{') {
      ++i_;
      for (skip(); i_ < s_.size() && s_[i_] != '}'; skip()) {
        std::string key = string();
        skip();
        ++i_;  // colon
        value(path.empty() ? key : path + "." + key);
        skip();
        if (s_[i_] == ',') ++i_;
      }
      ++i_;
    } else if (s_[i_] == '[') {
      ++i_;
      int n = 0;
      for (skip(); i_ < s_.size() && s_[i_] != ']'; skip()) {
        value(path + "[" + std::to_string(n++) + "]");
        skip();
        if (s_[i_] == ',') ++i_;
      }
      ++i_;
      out_.push_back({path + ".length", std::to_string(n)});
    } else if (s_[i_] == '"') {
      out_.push_back({path, "\"" + string() + "\""});
    } else {
      const std::size_t from = i_;
      while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' &&
             !std::isspace(static_cast<unsigned char>(s_[i_])))
        ++i_;
      out_.push_back({path, s_.substr(from, i_ - from)});
    }
  }
  const std::string& s_;
  std::size_t i_ = 0;
  std::vector<std::pair<std::string, std::string>> out_;
};

std::string frameOf(const std::string& line) {
  for (const auto& [path, value] : Flattener(line).run())
    if (path == "frame") return value;
  return "?";
}

// The first difference between two snapshot lines, as "field: expected X, got Y".
std::string firstDifference(const std::string& expected, const std::string& actual) {
  auto a = Flattener(expected).run(), b = Flattener(actual).run();
  std::map<std::string, std::string> bm(b.begin(), b.end());
  for (const auto& [path, value] : a) {
    auto it = bm.find(path);
    if (it == bm.end()) return path + ": expected " + value + ", missing";
    if (it->second != value) return path + ": expected " + value + ", got " + it->second;
  }
  std::map<std::string, std::string> am(a.begin(), a.end());
  for (const auto& [path, value] : b)
    if (!am.count(path)) return path + ": not expected, got " + value;
  return "the lines differ in layout only";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: replay_runner <game binary> <name>.script\n";
    return 2;
  }
  const fs::path game = fs::absolute(argv[1]);
  const fs::path script = fs::absolute(argv[2]);
  fs::path expectedPath = script;
  expectedPath.replace_extension(".expected");
  const std::string name = script.stem().string();
  auto settings = header(readFile(script));
  for (const char* key : {"seed", "frames", "dump_at"})
    if (!settings.count(key)) {
      std::cerr << script.filename().string() << ": the header lacks '# " << key << ": ...'\n";
      return 2;
    }

  const fs::path work = fs::temp_directory_path() / ("stinkbane-replay-" + name + "-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const fs::path dump = work / "dump.jsonl", log = work / "game.log", settingsFile = work / "empty.cfg";
  // The game runs beside its data, as a player would run it, but with no settings file of the
  // player's (~/.config/stinkbane/ink.cfg, an ink.cfg beside it): only the replay's own count.
  // Nor the player's records: a replay starts from none and leaves none behind.
  std::ofstream(settingsFile).flush();
  const std::string cmd = "cd '" + game.parent_path().string() + "' && env XDG_DATA_HOME='" + (work / "data").string() +
                          "' INK_CONFIG='" + settingsFile.string() +
                          "' INK_VIDEO=none INK_AUDIO=off INK_FRAME_MS=0 INK_SPLASH=0 INK_SEED=" + settings["seed"] +
                          " INK_FRAMES=" + settings["frames"] + " INK_DUMP_AT=" + settings["dump_at"] + " INK_INPUT='" +
                          script.string() + "' INK_DUMP='" + dump.string() + "' INK_LOG='" + log.string() + "' './" +
                          game.filename().string() + "'";
  const int raw = std::system(cmd.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const std::string actualText = readFile(dump);
  fs::remove_all(work);
  if (status != 0) {
    std::cerr << name << ": the game exited with status " << status << "\n";
    return 1;
  }
  const std::vector<std::string> actual = lines(actualText);

  if (const char* regen = std::getenv("INK_REGEN"); regen && std::string(regen) == "1") {
    std::ofstream(expectedPath, std::ios::binary) << actualText;
    std::cout << name << ": wrote " << actual.size() << " snapshots to " << expectedPath.filename().string()
              << "; review the diff before committing it\n";
    return 0;
  }

  const std::vector<std::string> expected = lines(readFile(expectedPath));
  if (expected.empty()) {
    std::cerr << name << ": no expected snapshots (INK_REGEN=1 writes them)\n";
    return 1;
  }
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    std::cerr << name << ": frame " << frameOf(expected[i]) << " differs at " << firstDifference(expected[i], actual[i])
              << "\n";
    return 1;
  }
  if (expected.size() != actual.size()) {
    std::cerr << name << ": expected " << expected.size() << " snapshots, got " << actual.size() << "\n";
    return 1;
  }
  std::cout << name << ": " << actual.size() << " snapshots match\n";
  return 0;
}
