/*
 * Turns score text into a Score in two passes. The first handles directives line by line and only
 * collects the text of voices and macros; the second plays each voice's text, moving a tick cursor
 * and adding note events. Voice text may therefore use instruments, kits, macros and a meter that
 * appear further down, while a kit needs its instruments above it. Characters carry their line and
 * column throughout, and the first error ends the parse with a ScoreError.
 */
#include "ScoreParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>

namespace inksynth {

ScoreError::ScoreError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
      file_(file),
      line_(line),
      column_(column),
      message_(message) {}

// Voices end at their tick cursor, so rests at the end count towards the length. Without voices
// the result is 0.
std::int64_t Score::lengthTicks() const {
  std::int64_t end = 0;
  for (const Voice& v : voices) end = std::max(end, v.endTick);
  return end;
}

// Callers pass absolute ticks, which keeps rounding errors from adding up. At tempo 120 a tick is
// 22.96875 samples: tick 40 rounds to 919 and tick 120 to 2756, where three rounded steps of 40
// would give 2757.
std::int64_t Score::tickToSample(std::int64_t tick) const {
  return std::llround(static_cast<double>(tick) * samplesPerTick());
}

namespace {

// A character of score text with the place it came from, so that text pulled in
// from a macro still reports its own line and column.
struct SourceChar {
  char c;
  int line;
  int column;
};
using Source = std::vector<SourceChar>;

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Letters, digits and '-' all continue a name, so a name in voice text needs a space or another
// character after it: "@leadc4" asks for an instrument called "leadc4", not for "lead" and a note.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Semitones above the c of the same octave. The -1 also serves as the test for whether a character
// is a note letter at all.
int letterSemitone(char letter) {
  switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
  }
}

// "3/16" style text for a number of ticks, for bar-check messages.
std::string tickFraction(std::int64_t ticks) {
  // Reduces the fraction: 720 ticks share a divisor of 240 with 1920, which gives "3/8".
  std::int64_t g = std::gcd(ticks, kTicksPerWhole);
  return std::to_string(ticks / g) + "/" + std::to_string(kTicksPerWhole / g);
}

// "2 bars and 3/8" style text for a stretch of time.
std::string durationText(std::int64_t ticks, std::int64_t barTicks) {
  // In 4/4 a bar is 1920 ticks, so 4560 ticks are 2 bars with 720 left over: "2 bars and 3/8". A
  // stretch of 0 gives an empty text.
  std::int64_t bars = ticks / barTicks, rest = ticks % barTicks;
  std::string text;
  if (bars > 0) text = std::to_string(bars) + (bars == 1 ? " bar" : " bars");
  if (rest > 0) text += (text.empty() ? "" : " and ") + tickFraction(rest);
  return text;
}

// Limits that only a runaway repeat reaches: a game track is a few minutes at most.
constexpr size_t kMaxNotesPerVoice = 200000;
// 7,680,000 ticks. sound() and the rest command test it before they move the cursor, so nested
// repeats stop here instead of filling memory.
constexpr std::int64_t kMaxTicks = kTicksPerWhole * 4000;

// Commands that keep their letters in a kit voice, so kits may not use them.
constexpr std::string_view kCommandLetters = "olvqrk";

struct Kit {
  std::string name;
  // The indices stay valid because instruments are only ever appended.
  std::map<char, int> hits;  // letter -> instrument index
};

struct Macro {
  Source body;
  int line, column;
};

// A word of a directive line, with the column it starts at.
struct Word {
  std::string text;
  int column;
};

class Parser {
 public:
  Parser(std::string_view text, std::string fileName) : text_(text), file_(std::move(fileName)) {}

  Score parse();

 private:
  [[noreturn]] void fail(int line, int column, const std::string& message) const {
    throw ScoreError(file_, line, column, message);
  }

  void directive(int lineNo, const std::string& line);
  void instrumentDirective(int lineNo, const std::vector<Word>& words);
  void instrumentParameter(int lineNo, Instrument& inst, const Word& word);
  void kitDirective(int lineNo, const std::vector<Word>& words);
  void voiceDirective(int lineNo, const std::vector<Word>& words);
  Voice& voiceNamed(const std::string& name, int line, int column);

  double number(int line, const Word& w, std::string_view text, int column, double lo, double hi) const;
  std::vector<double> numbers(int line, const Word& w, std::string_view value, int valueColumn, size_t minCount,
                              size_t maxCount) const;

  // Playing a voice's text.
  struct State {
    // One State lasts for a whole voice. Repeats and macros work on the same one, so an octave,
    // length, volume or instrument set inside them is still in force afterwards.
    std::int64_t tick = 0;
    int octave = 4;
    std::int64_t length = kTicksPerWhole / 4;
    int volume = 12;
    // Held part of a note in eighths of its length: with 7, a quarter of 480 ticks sounds for 420
    // and then releases.
    int gate = 7;
    int transpose = 0;
    int instrument = -1;
    // Points into kits_, which does not change while voices are played; null while a plain
    // instrument is chosen.
    const Kit* kit = nullptr;
    // Indices rather than pointers, since adding a note can move the contents of voice.notes.
    std::vector<size_t> lastNotes;   // events of the note or chord just played
    std::vector<size_t> pendingTie;  // events a '&' will extend
    SourceChar tieAt{};
    // Names of the macros being played right now, outermost first.
    std::vector<std::string> macroStack;
  };
  void play(Voice& voice, const Source& src, size_t begin, size_t end, State& st);
  size_t playNote(Voice& voice, const Source& src, size_t i, size_t end, State& st);
  size_t playChord(Voice& voice, const Source& src, size_t i, size_t end, State& st);
  size_t readLength(const Source& src, size_t i, size_t end, std::int64_t fallback, std::int64_t& out) const;
  size_t readInt(const Source& src, size_t i, size_t end, bool allowSign, int& out, bool& present) const;
  void sound(Voice& voice, const std::vector<double>& pitches, std::int64_t length, const SourceChar& at, State& st);

  // Only a view: the caller's text has to live until parse() returns.
  std::string_view text_;
  std::string file_;
  Score score_;
  std::map<std::string, Kit> kits_;
  std::map<std::string, Macro> macros_;
  // Raw text by voice name. Lines for the same voice are joined here in file order, however far
  // apart they stand.
  std::map<std::string, Source> voiceText_;
};

// Splits at white space and knows nothing of quotes, which is why the title is read from the whole
// line instead. Columns count from 1.
std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    words.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
  }
  return words;
}

bool validName(const std::string& s) {
  if (s.empty() || !isNameStart(s[0])) return false;
  return std::all_of(s.begin(), s.end(), isNameChar);
}

Score Parser::parse() {
  // Pass 1: directives, macros and the raw text of each voice.
  int lineNo = 0;
  size_t pos = 0;
  // The position may equal the size, so a text without a final newline, or an empty one, still
  // goes through normally. Afterwards pos is one past the end and the loop stops.
  while (pos <= text_.size()) {
    size_t nl = text_.find('\n', pos);
    if (nl == std::string_view::npos) nl = text_.size();
    std::string line(text_.substr(pos, nl - pos));
    pos = nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // ';' starts a comment, except inside a quoted title.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == ';' && !quoted) {
        line.resize(i);
        break;
      }
    }
    // Runs after the carriage return and the comment are gone, so neither can trigger it. The cast
    // keeps bytes above 127, such as UTF-8 letters in a title, from looking negative and being
    // refused.
    for (char c : line) {
      if (c == '\t') continue;
      if (static_cast<unsigned char>(c) < 32) fail(lineNo, 1, "control character in score");
    }
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;

    // "name: notes..." adds to a voice.
    size_t nameEnd = first;
    while (nameEnd < line.size() && isNameChar(line[nameEnd])) ++nameEnd;
    size_t colon = line.find_first_not_of(" \t", nameEnd);
    // The colon alone decides, before any directive is looked up: "tempo: c d" adds notes to a
    // voice called tempo, while "voice lead gain=3" has no colon after its first word and goes on
    // to directive().
    if (nameEnd > first && isNameStart(line[first]) && colon != std::string::npos && line[colon] == ':') {
      std::string name = line.substr(first, nameEnd - first);
      voiceNamed(name, lineNo, static_cast<int>(first) + 1);
      Source& src = voiceText_[name];
      for (size_t i = colon + 1; i < line.size(); ++i) src.push_back({line[i], lineNo, static_cast<int>(i) + 1});
      // The added space keeps tokens of two lines apart. Without it, "l1" at the end of one line
      // and "6" at the start of the next would read as l16.
      src.push_back({' ', lineNo, static_cast<int>(line.size()) + 1});
      continue;
    }
    directive(lineNo, line);
  }

  // Pass 2: play every voice's text into notes.
  for (Voice& v : score_.voices) {
    // A voice directive creates the voice without any text, so a misspelt name in one shows up
    // here.
    auto it = voiceText_.find(v.name);
    if (it == voiceText_.end()) fail(v.line, v.column, "voice '" + v.name + "' has no notes");
    // Fresh settings for each voice: an octave or instrument chosen in one does not reach the
    // next.
    State st;
    play(v, it->second, 0, it->second.size(), st);
    if (!st.pendingTie.empty()) fail(st.tieAt.line, st.tieAt.column, "'&' at the end of the voice ties to nothing");
    v.endTick = st.tick;
  }
  if (score_.voices.empty()) fail(1, 1, "the score has no voices");

  // The rendered loop is as long as the longest voice, so a shorter one would fall silent before
  // the seam on each round. Rests at the end of its text make up the difference.
  if (score_.loop) {
    std::int64_t length = score_.lengthTicks();
    for (const Voice& v : score_.voices) {
      if (v.endTick != length)
        fail(v.line, v.column,
             "voice '" + v.name + "' ends " + durationText(length - v.endTick, score_.barTicks()) +
                 " before the longest voice; a looping score needs voices of equal length");
    }
  }
  return score_;
}

// Finds the voice or adds it, whichever of its lines comes first. The reference points into a
// vector and is good only until another voice is added. Voices keep the order of first appearance,
// and the renderer's noise seeds depend on that order.
Voice& Parser::voiceNamed(const std::string& name, int line, int column) {
  for (Voice& v : score_.voices)
    if (v.name == name) return v;
  Voice v;
  v.name = name;
  v.line = line;
  v.column = column;
  score_.voices.push_back(v);
  return score_.voices.back();
}

// The whole text has to be used up, so "12x" is refused, as are an empty value and a leading '+'.
// from_chars ignores the locale, so the decimal sign is always a point.
double Parser::number(int line, const Word& w, std::string_view text, int column, double lo, double hi) const {
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    fail(line, column, "'" + std::string(text) + "' is not a number (in '" + w.text + "')");
  if (value < lo || value > hi) {
    std::ostringstream os;
    os << "'" << text << "' is out of range " << lo << " to " << hi << " (in '" << w.text << "')";
    fail(line, column, os.str());
  }
  return value;
}

// Splits at commas and keeps empty parts, so "1,,2" has three values and the middle one fails as a
// number at its own column. The range used here is only a wide outer bound; callers check each
// value against its real limits.
std::vector<double> Parser::numbers(int line, const Word& w, std::string_view value, int valueColumn, size_t minCount,
                                    size_t maxCount) const {
  std::vector<std::string_view> parts;
  std::vector<int> columns;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    size_t stop = comma == std::string_view::npos ? value.size() : comma;
    parts.push_back(value.substr(start, stop - start));
    columns.push_back(valueColumn + static_cast<int>(start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < minCount || parts.size() > maxCount) {
    std::string want =
        minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " to " + std::to_string(maxCount);
    fail(line, w.column, "'" + w.text + "' needs " + want + " comma-separated values");
  }
  std::vector<double> out;
  for (size_t i = 0; i < parts.size(); ++i) out.push_back(number(line, w, parts[i], columns[i], -1e9, 1e9));
  return out;
}

void Parser::directive(int lineNo, const std::string& line) {
  std::vector<Word> words = splitWords(line);
  // There is at least one word, because parse() skips blank lines before it gets here.
  const Word& head = words[0];
  auto need = [&](size_t count, const char* usage) {
    if (words.size() != count) fail(lineNo, head.column, std::string("usage: ") + usage);
  };
  if (head.text == "title") {
    size_t q1 = line.find('"');
    size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
    if (q2 == std::string::npos) fail(lineNo, head.column, "usage: title \"Name of the piece\"");
    score_.title = line.substr(q1 + 1, q2 - q1 - 1);
  } else if (head.text == "tempo") {
    need(2, "tempo <quarter notes per minute>");
    score_.tempo = number(lineNo, words[1], words[1].text, words[1].column, 20, 400);
  } else if (head.text == "meter") {
    need(2, "meter <beats>/<unit>, e.g. meter 6/8");
    const std::string& m = words[1].text;
    size_t slash = m.find('/');
    if (slash == std::string::npos) fail(lineNo, words[1].column, "usage: meter 4/4");
    score_.meterBeats =
        static_cast<int>(number(lineNo, words[1], std::string_view(m).substr(0, slash), words[1].column, 1, 32));
    // The unit must be a whole number that divides kTicksPerWhole, which keeps barTicks() exact:
    // 6/8 gives 1920 * 6 / 8 = 1440 ticks.
    double unit = number(lineNo, words[1], std::string_view(m).substr(slash + 1),
                         words[1].column + static_cast<int>(slash) + 1, 1, 64);
    if (unit != std::floor(unit) || kTicksPerWhole % static_cast<int>(unit) != 0)
      fail(lineNo, words[1].column + static_cast<int>(slash) + 1, "meter unit must be 1, 2, 4, 8, 16 or 32");
    score_.meterUnit = static_cast<int>(unit);
  } else if (head.text == "loop") {
    need(1, "loop");
    score_.loop = true;
  } else if (head.text == "loudness") {
    // An RMS level in dBFS, or with LUFS after it an integrated loudness (what one-shots of
    // different timbres need to sound equally loud).
    if (words.size() == 3 && words[2].text == "LUFS") {
      score_.loudnessInLufs = true;
    } else {
      need(2, "loudness <RMS level in dBFS, e.g. -16, or a loudness, e.g. -13 LUFS>");
      score_.loudnessInLufs = false;
    }
    score_.loudnessDb = number(lineNo, words[1], words[1].text, words[1].column, -60, -3);
  } else if (head.text == "instrument") {
    instrumentDirective(lineNo, words);
  } else if (head.text == "kit") {
    kitDirective(lineNo, words);
  } else if (head.text == "voice") {
    voiceDirective(lineNo, words);
  } else if (head.text == "def") {
    // The '=' must stand as a word of its own. The notes after it are not examined until a voice
    // plays the macro, so a body may call macros defined further down, and a mistake in it is
    // reported only when it is used.
    if (words.size() < 3 || words[2].text != "=") fail(lineNo, head.column, "usage: def <name> = <notes>");
    if (!validName(words[1].text)) fail(lineNo, words[1].column, "bad macro name '" + words[1].text + "'");
    if (macros_.count(words[1].text)) fail(lineNo, words[1].column, "macro '" + words[1].text + "' is already defined");
    Macro m{{}, lineNo, words[1].column};
    size_t eq = static_cast<size_t>(words[2].column);  // index just past '='
    for (size_t i = eq; i < line.size(); ++i) m.body.push_back({line[i], lineNo, static_cast<int>(i) + 1});
    macros_[words[1].text] = m;
  } else {
    fail(lineNo, head.column, "unknown directive '" + head.text + "'");
  }
}

void Parser::instrumentDirective(int lineNo, const std::vector<Word>& words) {
  if (words.size() < 3) fail(lineNo, words[0].column, "usage: instrument <name> <wave> [key=value ...]");
  const Word& name = words[1];
  if (!validName(name.text)) fail(lineNo, name.column, "bad instrument name '" + name.text + "'");
  for (const Instrument& i : score_.instruments)
    if (i.name == name.text) fail(lineNo, name.column, "instrument '" + name.text + "' is already defined");
  // Instruments and kits are both chosen with '@', and play() looks among the kits first, so the
  // two may not share a name. kitDirective() makes the same test from its side.
  if (kits_.count(name.text)) fail(lineNo, name.column, "'" + name.text + "' is already a kit");
  Instrument inst;
  inst.name = name.text;
  static const std::map<std::string, Wave> waves = {{"pulse", Wave::Pulse},
                                                    {"triangle", Wave::Triangle},
                                                    {"saw", Wave::Saw},
                                                    {"sine", Wave::Sine},
                                                    {"noise", Wave::Noise}};
  auto w = waves.find(words[2].text);
  if (w == waves.end())
    fail(lineNo, words[2].column, "unknown wave '" + words[2].text + "' (pulse, triangle, saw, sine or noise)");
  inst.wave = w->second;
  for (size_t i = 3; i < words.size(); ++i) instrumentParameter(lineNo, inst, words[i]);
  score_.instruments.push_back(inst);
}

void Parser::instrumentParameter(int lineNo, Instrument& inst, const Word& word) {
  size_t eq = word.text.find('=');
  if (eq == std::string::npos || eq == 0) fail(lineNo, word.column, "expected key=value, got '" + word.text + "'");
  std::string key = word.text.substr(0, eq);
  std::string_view value = std::string_view(word.text).substr(eq + 1);
  int vc = word.column + static_cast<int>(eq) + 1;
  // one() checks the range itself. list() only checks how many values there are, so each value
  // taken from it goes through check() as well.
  auto one = [&](double lo, double hi) { return number(lineNo, word, value, vc, lo, hi); };
  auto list = [&](size_t lo, size_t hi) { return numbers(lineNo, word, value, vc, lo, hi); };
  auto check = [&](double v, double lo, double hi) {
    if (v < lo || v > hi) {
      std::ostringstream os;
      os << "a value of '" << word.text << "' is out of range " << lo << " to " << hi;
      fail(lineNo, vc, os.str());
    }
    return v;
  };
  if (key == "duty") {
    inst.duty = one(0.01, 0.99);
  } else if (key == "env") {
    auto v = list(4, 4);
    inst.attackMs = check(v[0], 0, 20000);
    inst.decayMs = check(v[1], 0, 20000);
    inst.sustain = check(v[2], 0, 1);
    inst.releaseMs = check(v[3], 0, 20000);
  } else if (key == "curve") {
    inst.curve = one(0.2, 8);
  } else if (key == "vibrato") {
    auto v = list(2, 3);
    inst.vibratoHz = check(v[0], 0, 50);
    inst.vibratoDepth = check(v[1], 0, 12);
    inst.vibratoDelayMs = v.size() > 2 ? check(v[2], 0, 10000) : 0.0;
  } else if (key == "tremolo") {
    auto v = list(2, 2);
    inst.tremoloHz = check(v[0], 0, 200);
    inst.tremoloDepth = check(v[1], 0, 1);
  } else if (key == "drop") {
    auto v = list(2, 2);
    inst.pitchDrop = check(v[0], -48, 48);
    // The lower bound matters: renderNote() divides by this time once there is a drop.
    inst.pitchDropMs = check(v[1], 1, 10000);
  } else if (key == "glide") {
    inst.glideMs = one(0, 20000);
  } else if (key == "pwm") {
    auto v = list(2, 2);
    inst.pwmHz = check(v[0], 0, 50);
    inst.pwmDepth = check(v[1], 0, 0.49);
  } else if (key == "detune") {
    inst.detuneCents = one(-100, 100);
  } else if (key == "fm") {
    auto v = list(2, 3);
    inst.fmRatio = check(v[0], 0.01, 32);
    inst.fmIndex = check(v[1], 0, 20);
    // Zero, which is also what a missing third value means, keeps the modulation at full depth for
    // the whole note.
    inst.fmDecayMs = v.size() > 2 ? check(v[2], 0, 20000) : 0.0;
  } else if (key == "filter") {
    if (value == "lp") inst.filter = FilterMode::LowPass;
    else if (value == "hp") inst.filter = FilterMode::HighPass;
    else if (value == "bp") inst.filter = FilterMode::BandPass;
    else fail(lineNo, vc, "filter must be lp, hp or bp");
  } else if (key == "cutoff") {
    // The top lies just under half the sample rate, 11025 Hz. It is unused when "track" is set,
    // since renderNote() then derives the cutoff from the note.
    inst.cutoffHz = one(20, 11000);
  } else if (key == "track") {
    inst.keyTrack = one(0.05, 32);
  } else if (key == "reso") {
    inst.resonance = one(0, 0.97);
  } else if (key == "sweep") {
    auto v = list(2, 2);
    inst.sweepHz = check(v[0], 0, 50);
    inst.sweepOctaves = check(v[1], 0, 6);
  } else if (key == "fenv") {
    auto v = list(2, 2);
    inst.filterEnvOctaves = check(v[0], -8, 8);
    // As with "drop", renderNote() divides by this time, so 0 is not accepted.
    inst.filterEnvMs = check(v[1], 1, 20000);
  } else if (key == "gain") {
    inst.gainDb = one(-60, 24);
  } else if (key == "note") {
    int n = noteNumber(value);
    if (n < 0) fail(lineNo, vc, "'" + std::string(value) + "' is not a note such as c4 or f#2");
    inst.kitNote = n;
  } else {
    fail(lineNo, word.column, "unknown instrument setting '" + key + "'");
  }
}

void Parser::kitDirective(int lineNo, const std::vector<Word>& words) {
  // Asking for three words guarantees at least one hit. play() relies on that when it takes the
  // first hit of a kit without checking for an empty map.
  if (words.size() < 3) fail(lineNo, words[0].column, "usage: kit <name> <letter>=<instrument> ...");
  const Word& name = words[1];
  if (!validName(name.text)) fail(lineNo, name.column, "bad kit name '" + name.text + "'");
  if (kits_.count(name.text)) fail(lineNo, name.column, "kit '" + name.text + "' is already defined");
  for (const Instrument& i : score_.instruments)
    if (i.name == name.text) fail(lineNo, name.column, "'" + name.text + "' is already an instrument");
  Kit kit{name.text, {}};
  for (size_t i = 2; i < words.size(); ++i) {
    const Word& w = words[i];
    if (w.text.size() < 3 || w.text[1] != '=' || !std::islower(static_cast<unsigned char>(w.text[0])))
      fail(lineNo, w.column, "expected <letter>=<instrument>, got '" + w.text + "'");
    char letter = w.text[0];
    if (kCommandLetters.find(letter) != std::string_view::npos)
      fail(lineNo, w.column, std::string("'") + letter + "' is a command letter and cannot name a kit sound");
    if (kit.hits.count(letter)) fail(lineNo, w.column, std::string("'") + letter + "' is used twice in this kit");
    std::string inst = w.text.substr(2);
    int index = -1;
    // Searches only the instruments read so far, so a kit has to come after the instruments it
    // uses.
    for (size_t k = 0; k < score_.instruments.size(); ++k)
      if (score_.instruments[k].name == inst) index = static_cast<int>(k);
    if (index < 0) fail(lineNo, w.column + 2, "unknown instrument '" + inst + "'");
    kit.hits[letter] = index;
  }
  kits_[name.text] = kit;
}

void Parser::voiceDirective(int lineNo, const std::vector<Word>& words) {
  if (words.size() < 3) fail(lineNo, words[0].column, "usage: voice <name> key=value ...");
  if (!validName(words[1].text)) fail(lineNo, words[1].column, "bad voice name '" + words[1].text + "'");
  // May come before or after the voice's notes, and more than once: a later line changes just the
  // settings it names.
  Voice& v = voiceNamed(words[1].text, lineNo, words[1].column);
  for (size_t i = 2; i < words.size(); ++i) {
    const Word& w = words[i];
    size_t eq = w.text.find('=');
    if (eq == std::string::npos) fail(lineNo, w.column, "expected key=value, got '" + w.text + "'");
    std::string key = w.text.substr(0, eq);
    std::string_view value = std::string_view(w.text).substr(eq + 1);
    int vc = w.column + static_cast<int>(eq) + 1;
    if (key == "echo") {
      auto e = numbers(lineNo, w, value, vc, 3, 3);
      if (e[0] < 1 || e[0] > 2000) fail(lineNo, vc, "echo delay must be 1 to 2000 ms");
      // Below 1, so that each repeat is quieter than the last and the echo dies away; echoTail()
      // also needs this for its logarithm.
      if (e[1] < 0 || e[1] > 0.9) fail(lineNo, vc, "echo feedback must be 0 to 0.9");
      if (e[2] < 0 || e[2] > 1) fail(lineNo, vc, "echo mix must be 0 to 1");
      v.settings.echoMs = e[0];
      v.settings.echoFeedback = e[1];
      v.settings.echoMix = e[2];
    } else if (key == "gain") {
      v.settings.gainDb = number(lineNo, w, value, vc, -60, 24);
    } else {
      fail(lineNo, w.column, "unknown voice setting '" + key + "'");
    }
  }
}

// Reads digits from i and returns the position after them. Without digits it returns i itself,
// leaves out untouched and does not consume a sign either, so the caller can carry on as if
// nothing had been tried. The limit is tested after each digit, long before the value could
// overflow.
size_t Parser::readInt(const Source& src, size_t i, size_t end, bool allowSign, int& out, bool& present) const {
  int sign = 1;
  size_t j = i;
  if (allowSign && j < end && (src[j].c == '-' || src[j].c == '+')) {
    sign = src[j].c == '-' ? -1 : 1;
    ++j;
  }
  long value = 0;
  size_t digits = j;
  while (j < end && isDigit(src[j].c)) {
    value = value * 10 + (src[j].c - '0');
    if (value > 100000) fail(src[digits].line, src[digits].column, "number too large");
    ++j;
  }
  present = j > digits;
  if (!present) return i;
  out = static_cast<int>(value) * sign;
  return j;
}

// A length: an optional note value (4 = quarter, 8 = eighth, 12 = triplet eighth ...)
// followed by dots, each adding half of what the last one added.
size_t Parser::readLength(const Source& src, size_t i, size_t end, std::int64_t fallback, std::int64_t& out) const {
  int value = 0;
  bool present = false;
  size_t j = readInt(src, i, end, false, value, present);
  std::int64_t length = fallback;
  if (present) {
    if (value < 1 || value > 64 || kTicksPerWhole % value != 0)
      fail(src[i].line, src[i].column,
           "length " + std::to_string(value) + " is not a note value (1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64 ...)");
    length = kTicksPerWhole / value;
  }
  // "4.." is 480 + 240 + 120 = 840 ticks. Dots work without a number too: after l8, "c." lasts 240
  // + 120 = 360. Ticks are whole, so an odd value cannot be halved: "64." is 30 + 15, and a second
  // dot is an error.
  std::int64_t add = length;
  while (j < end && src[j].c == '.') {
    if (add % 2 != 0) fail(src[j].line, src[j].column, "too many dots for this length");
    add /= 2;
    length += add;
    ++j;
  }
  out = length;
  return j;
}

void Parser::sound(Voice& voice, const std::vector<double>& pitches, std::int64_t length, const SourceChar& at,
                   State& st) {
  if (voice.notes.size() + pitches.size() > kMaxNotesPerVoice || st.tick + length > kMaxTicks)
    fail(at.line, at.column, "the voice is far too long (a runaway repeat?)");
  // The cursor later moves by the full length; only the held part is shortened. At least one tick
  // remains, however short the note.
  std::int64_t gate = std::max<std::int64_t>(1, length * st.gate / 8);
  std::vector<size_t> played;
  if (!st.pendingTie.empty()) {
    if (st.pendingTie.size() != pitches.size())
      fail(at.line, at.column,
           "a tie joins " + std::to_string(st.pendingTie.size()) + " notes to " + std::to_string(pitches.size()));
    // A tie makes no new event but stretches the old one. With the gate at 7, "c4&c4" first holds
    // 420 ticks; the second note starts at 480, so the gate becomes 480 + 420 = 900. A different
    // pitch adds a step at 480, which the renderer plays as a slide. Notes of tied chords pair up
    // in the order written, and the first note's volume and instrument stay.
    for (size_t k = 0; k < pitches.size(); ++k) {
      NoteEvent& e = voice.notes[st.pendingTie[k]];
      std::int64_t offset = st.tick - e.startTick;
      e.gateTicks = offset + gate;
      if (e.pitch.back().note != pitches[k]) e.pitch.push_back({offset, pitches[k]});
    }
    // Handing the same events on lets a further '&' stretch them again, so "c&c&c" is a single
    // event.
    played = st.pendingTie;
    st.pendingTie.clear();
  } else {
    for (double p : pitches) {
      NoteEvent e;
      e.startTick = st.tick;
      e.gateTicks = gate;
      e.instrument = st.instrument;
      // 15 is full scale: the default of 12 gives 0.8.
      e.volume = st.volume / 15.0;
      e.pitch.push_back({0, p});
      played.push_back(voice.notes.size());
      voice.notes.push_back(e);
    }
  }
  st.lastNotes = played;
  st.tick += length;
}

size_t Parser::playNote(Voice& voice, const Source& src, size_t i, size_t end, State& st) {
  const SourceChar& at = src[i];
  if (st.instrument < 0) fail(at.line, at.column, "no instrument chosen: start the voice with @name");
  double pitch = 0;
  size_t j = i + 1;
  if (st.kit) {
    auto hit = st.kit->hits.find(at.c);
    if (hit == st.kit->hits.end())
      fail(at.line, at.column, std::string("kit '") + st.kit->name + "' has no sound '" + at.c + "'");
    // A tie keeps the first event's instrument, so a different hit would be lost. Looking at one
    // entry is enough: a kit voice has no chords, and '@' is refused inside a tie.
    if (!st.pendingTie.empty() && voice.notes[st.pendingTie[0]].instrument != hit->second)
      fail(at.line, at.column, "a tie must join two hits of the same kit sound");
    // sound() takes the instrument from the state, so each hit sets it. The pitch comes from that
    // instrument, and the octave and transpose settings have no effect in a kit voice.
    st.instrument = hit->second;
    pitch = score_.instruments[static_cast<size_t>(hit->second)].kitNote;
  } else {
    int semitone = letterSemitone(at.c);
    if (semitone < 0) fail(at.line, at.column, std::string("unexpected '") + at.c + "'");
    while (j < end && (src[j].c == '#' || src[j].c == '+' || src[j].c == '-')) {
      semitone += src[j].c == '-' ? -1 : 1;
      ++j;
    }
    // In octave 4, a is 12 * 5 + 9 = 69. The semitone may leave 0 to 11: b# becomes 72, the same
    // as c of the octave above.
    int midi = 12 * (st.octave + 1) + semitone + st.transpose;
    if (midi < 0 || midi > 127) fail(at.line, at.column, "note out of range");
    pitch = midi;
  }
  std::int64_t length = 0;
  j = readLength(src, j, end, st.length, length);
  sound(voice, {pitch}, length, at, st);
  return j;
}

// Collects the pitches up to ')' and passes them to sound() together, so they share one start,
// length and volume. In octave 4, "(ce>c)2" gives 60, 64 and 72 for 960 ticks, and the voice is
// still in octave 4 afterwards.
size_t Parser::playChord(Voice& voice, const Source& src, size_t i, size_t end, State& st) {
  const SourceChar& open = src[i];
  if (st.kit) fail(open.line, open.column, "chords are not available in a kit voice");
  if (st.instrument < 0) fail(open.line, open.column, "no instrument chosen: start the voice with @name");
  int octave = st.octave;  // octave marks inside a chord stay inside it
  std::vector<double> pitches;
  size_t j = i + 1;
  while (true) {
    if (j >= end) fail(open.line, open.column, "'(' without a closing ')'");
    char c = src[j].c;
    if (c == ')') break;
    if (c == ' ' || c == '\t') {
      ++j;
    } else if (c == '<' || c == '>') {
      octave += c == '>' ? 1 : -1;
      if (octave < 0 || octave > 8) fail(src[j].line, src[j].column, "octave out of range 0 to 8");
      ++j;
    } else if (letterSemitone(c) >= 0) {
      int semitone = letterSemitone(c);
      size_t noteAt = j++;
      while (j < end && (src[j].c == '#' || src[j].c == '+' || src[j].c == '-')) {
        semitone += src[j].c == '-' ? -1 : 1;
        ++j;
      }
      // A length belongs to the chord as a whole, so one on a single note gets its own message
      // instead of being called an unexpected character.
      if (j < end && (isDigit(src[j].c) || src[j].c == '.'))
        fail(src[j].line, src[j].column, "put the chord's length after ')'");
      int midi = 12 * (octave + 1) + semitone + st.transpose;
      if (midi < 0 || midi > 127) fail(src[noteAt].line, src[noteAt].column, "note out of range");
      pitches.push_back(midi);
    } else {
      fail(src[j].line, src[j].column, std::string("unexpected '") + c + "' in a chord");
    }
  }
  if (pitches.empty()) fail(open.line, open.column, "empty chord");
  std::int64_t length = 0;
  j = readLength(src, j + 1, end, st.length, length);
  sound(voice, pitches, length, open, st);
  return j;
}

// Plays the characters from begin up to end. It calls itself for the inside of a repeat, on a
// smaller range of the same text, and for a macro, on the macro's text. Ranges are cut without
// their brackets, so a ']' or ':' met in the main loop is a stray one.
void Parser::play(Voice& voice, const Source& src, size_t begin, size_t end, State& st) {
  size_t i = begin;
  while (i < end) {
    const SourceChar& at = src[i];
    char c = at.c;
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // Besides returning the value, this moves i past the number, so the commands that use it must
    // not advance i again.
    auto integer = [&](bool allowSign, int lo, int hi, const char* what) {
      int value = 0;
      bool present = false;
      size_t j = readInt(src, i + 1, end, allowSign, value, present);
      if (!present) fail(at.line, at.column, std::string("'") + c + "' needs a number (" + what + ")");
      if (value < lo || value > hi)
        fail(at.line, at.column, std::string(what) + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
      i = j;
      return value;
    };
    if (c == '&') {
      if (st.lastNotes.empty()) fail(at.line, at.column, "'&' must follow a note");
      // The events wait here until the next note. Commands such as an octave or volume change may
      // stand between; a rest or '@' may not. lastNotes is emptied, so a second '&' in a row is an
      // error.
      st.pendingTie = st.lastNotes;
      st.tieAt = at;
      st.lastNotes.clear();
      ++i;
    } else if (c == 'r') {
      if (!st.pendingTie.empty()) fail(at.line, at.column, "a tie must be followed by a note, not a rest");
      std::int64_t length = 0;
      i = readLength(src, i + 1, end, st.length, length);
      if (st.tick + length > kMaxTicks) fail(at.line, at.column, "the voice is far too long (a runaway repeat?)");
      st.tick += length;
      // Without this, "c r & c" would hold the first note straight through the rest.
      st.lastNotes.clear();
    } else if (c == 'o') {
      st.octave = integer(false, 0, 8, "octave");
    } else if (c == '<' || c == '>') {
      st.octave += c == '>' ? 1 : -1;
      if (st.octave < 0 || st.octave > 8) fail(at.line, at.column, "octave out of range 0 to 8");
      ++i;
    } else if (c == 'l') {
      std::int64_t length = 0;
      // The fallback of 0 marks a missing number: a bare "l." moves the position but leaves the
      // length at 0, so the next test catches it as well.
      size_t j = readLength(src, i + 1, end, 0, length);
      if (j == i + 1 || length == 0) fail(at.line, at.column, "'l' needs a note value, e.g. l8");
      st.length = length;
      i = j;
    } else if (c == 'v') {
      st.volume = integer(false, 0, 15, "volume");
    } else if (c == 'q') {
      st.gate = integer(false, 1, 8, "gate (eighths of the note held)");
    } else if (c == 'k') {
      st.transpose = integer(true, -48, 48, "transpose in semitones");
    } else if (c == '@' || c == '$') {
      size_t j = i + 1;
      while (j < end && isNameChar(src[j].c)) ++j;
      std::string name;
      for (size_t k = i + 1; k < j; ++k) name += src[k].c;
      if (name.empty()) fail(at.line, at.column, std::string("'") + c + "' needs a name");
      if (c == '@') {
        if (!st.pendingTie.empty()) fail(at.line, at.column, "cannot change instrument inside a tie");
        auto kit = kits_.find(name);
        if (kit != kits_.end()) {
          st.kit = &kit->second;
          // Stands in until a hit is played: playNote() refuses an instrument below 0 before it
          // looks at the kit, and then sets the one the letter names.
          st.instrument = kit->second.hits.begin()->second;
        } else {
          int index = -1;
          for (size_t k = 0; k < score_.instruments.size(); ++k)
            if (score_.instruments[k].name == name) index = static_cast<int>(k);
          if (index < 0) fail(at.line, at.column + 1, "unknown instrument or kit '" + name + "'");
          st.kit = nullptr;
          st.instrument = index;
        }
        // A '&' directly after the change would otherwise tie a note of the old instrument to one
        // of the new.
        st.lastNotes.clear();
      } else {
        auto m = macros_.find(name);
        if (m == macros_.end()) fail(at.line, at.column + 1, "unknown macro '" + name + "'");
        // Only macros still being played are on the stack, so "$a $a" is fine, while a macro that
        // reaches itself through another one is caught before the recursion runs away.
        if (std::find(st.macroStack.begin(), st.macroStack.end(), name) != st.macroStack.end())
          fail(at.line, at.column, "macro '" + name + "' calls itself");
        st.macroStack.push_back(name);
        // Brackets are matched inside the body alone, so a repeat cannot open in a macro and close
        // outside it.
        play(voice, m->second.body, 0, m->second.body.size(), st);
        st.macroStack.pop_back();
      }
      i = j;
    } else if (c == '[') {
      // Find the matching ']' and a ':' at this depth (the part skipped on the last pass).
      int depth = 0;
      // The value end means "not found" for both. Counting the depth skips the brackets and ':' of
      // inner repeats, which are handled when this part is played.
      size_t close = end, split = end;
      for (size_t k = i + 1; k < end; ++k) {
        if (src[k].c == '[') ++depth;
        else if (src[k].c == ']') {
          if (depth == 0) {
            close = k;
            break;
          }
          --depth;
        } else if (src[k].c == ':' && depth == 0 && split == end) {
          split = k;
        }
      }
      if (close == end) fail(at.line, at.column, "'[' without a closing ']'");
      int count = 2;
      bool present = false;
      // A missing count means two passes. "[c d : e]3" plays c d e, c d e, c d: the part before
      // ':' in each pass, the part after it in all but the last.
      size_t after = readInt(src, close + 1, end, false, count, present);
      if (present && (count < 1 || count > 999))
        fail(src[close].line, src[close].column, "repeat count must be 1 to 999");
      if (!present) count = 2;
      for (int pass = 0; pass < count; ++pass) {
        bool last = pass == count - 1;
        play(voice, src, i + 1, split == end ? close : split, st);
        if (split != end && !last) play(voice, src, split + 1, close, st);
      }
      i = after;
    } else if (c == ']') {
      fail(at.line, at.column, "']' without a matching '['");
    } else if (c == ':') {
      fail(at.line, at.column, "':' is only allowed inside [ ]");
    } else if (c == '|') {
      // A '|' only checks and changes nothing. The count runs from the start of the voice, and
      // inside a repeat the check happens on each pass. In 4/4 at tick 1680 it reports 7/8 too
      // much or 1/8 too little in bar 1.
      std::int64_t into = st.tick % score_.barTicks();
      if (into != 0)
        fail(at.line, at.column,
             "bar check: this bar holds " + tickFraction(into) + " too much or " +
                 tickFraction(score_.barTicks() - into) + " too little (bar " +
                 std::to_string(st.tick / score_.barTicks() + 1) + ")");
      ++i;
    } else if (c == '(') {
      i = playChord(voice, src, i, end, st);
    } else if (std::islower(static_cast<unsigned char>(c)) && (st.kit || letterSemitone(c) >= 0)) {
      i = playNote(voice, src, i, end, st);
    } else {
      fail(at.line, at.column, std::string("unexpected '") + c + "'");
    }
  }
}

}  // namespace

// Works out the number as playNote() does, but the octave is a required single digit and nothing
// is transposed: "f#2" is 12 * 3 + 6 = 42. A '-' is a flat and not a minus sign, so "c-1" is 23.
// Capital letters are accepted, and whatever does not fit gives -1.
int noteNumber(std::string_view name) {
  if (name.empty()) return -1;
  int semitone = letterSemitone(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
  if (semitone < 0) return -1;
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == '+' || name[i] == '-')) {
    semitone += name[i] == '-' ? -1 : 1;
    ++i;
  }
  if (i + 1 != name.size() || !isDigit(name[i])) return -1;
  int midi = 12 * (name[i] - '0' + 1) + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

// The parser lives only for this call, and the Score holds its own copies, so the text may be
// discarded afterwards.
Score parseScore(std::string_view text, const std::string& fileName) { return Parser(text, fileName).parse(); }

Score loadScore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Line and column 0 mark an error about the file as a whole, since positions in the text start
  // at 1.
  if (!in) throw ScoreError(path, 0, 0, "cannot read the score");
  std::ostringstream text;
  text << in.rdbuf();
  return parseScore(text.str(), path);
}

}  // namespace inksynth
