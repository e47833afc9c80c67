#include "TerminalVideo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "display/MessageBox.h"
#include "ink/EchoText.h"
#include "ink/LogManager.h"
#include "ink/Utf8.h"

namespace ink::platform {
namespace {

// Taking the terminal: the alternate screen, no cursor, no line wrap, the application keypad,
// mouse reports with motion (SGR form), focus reports, the kitty keyboard protocol's
// disambiguation, event types, base-layout keys and all keys as codes (flags 1|2|4|8).
constexpr char kTake[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b=\x1b[?1003h\x1b[?1006h\x1b[?1004h\x1b[>15u";
// Then: which kitty flags are in force, and the device attributes that every terminal answers,
// so an answer to the second without one to the first means no kitty protocol.
constexpr char kQuery[] = "\x1b[?u\x1b[c";
// Giving it back, in the reverse order. CAN first ends any sequence a frame was cut off in
// (a signal can come in the middle of one).
constexpr char kGiveBack[] =
    "\x18\x1b[?2026l\x1b[0m\x1b[<u\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b>\x1b[?7h"
    "\x1b[?25h\x1b[?1049l";

constexpr int kEscapeWaitMs = 50;  // a lone ESC this old is the Escape key, not a sequence's start

// Each frame ends by asking the terminal's status; its answer says the frame has arrived. A new
// frame is painted only while fewer than this many are on their way, so a slow link holds a
// frame or two, not seconds of them in its buffers.
constexpr char kStatusQuery[] = "\x1b[5n";
constexpr int kFramesOnTheWay = 2;
constexpr int kAnswerLostMs = 3000;  // no answer for this long: they were lost, frames go on

// What the signal handlers and exit need; only one terminal is taken at a time.
volatile std::sig_atomic_t gTaken = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gResumed = 0;
volatile std::sig_atomic_t gGivenBack = 0;  // by Ctrl-Z: taken again when the game goes on
int gFd = -1;
termios gSaved{}, gRaw{};
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG] = {};
bool gAtExit = false;
// Standard error while the game has the terminal: what is written there is held in a file in
// memory, and the real one is kept to give back.
int gHeldErr = -1, gRealErr = -1;

// Writes it all, waiting while the terminal takes nothing (the descriptor does not block), but
// not for ever: a link that takes nothing for two seconds is given up on. Async-signal-safe.
bool writeAll(int fd, const char* data, std::size_t size) {
  int waitedMs = 0;
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitedMs < 2000) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      waitedMs += 100;
      continue;
    }
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    waitedMs = 0;
  }
  return true;
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void giveBack(int how) {
  if (!gTaken) return;
  const int saved = errno;
  writeAll(gFd, kGiveBack, sizeof kGiveBack - 1);
  tcsetattr(gFd, how, &gSaved);
  errno = saved;
}

// Standard error is the engine's while the screen is: a line a library or the log writes there
// would be painted over the game and stay.
void takeStderr() {
  if (gRealErr >= 0 || !::isatty(2)) return;
  const int held = ::memfd_create("ink-stderr", MFD_CLOEXEC);
  if (held < 0) return;
  const int real = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  std::fflush(stderr);
  if (real < 0 || ::dup2(held, 2) < 0) {
    if (real >= 0) ::close(real);
    ::close(held);
    return;
  }
  gHeldErr = held;
  gRealErr = real;
}

// Standard error back, then what was held written on it, once the terminal is given back.
// Async-signal-safe (dup2, pread, write, close): a second signal or a crash says it too.
void releaseStderr() {
  if (gRealErr < 0) return;
  const int saved = errno;
  ::dup2(gRealErr, 2);
  ::close(gRealErr);
  gRealErr = -1;
  static char chunk[4096];
  off_t at = 0;
  for (ssize_t n; (n = ::pread(gHeldErr, chunk, sizeof chunk, at)) > 0; at += n)
    if (!writeAll(2, chunk, static_cast<std::size_t>(n))) break;
  ::close(gHeldErr);
  gHeldErr = -1;
  errno = saved;
}

// The same, where there is a log file: the held lines go there instead (escaped, as the log's
// own are), and nothing is left for the terminal.
void releaseStderrToLog() {
  if (gRealErr < 0) return;
  if (!logger().writesToFile()) {
    releaseStderr();
    return;
  }
  std::string held;
  char chunk[4096];
  constexpr std::size_t kMostHeld = 256 * 1024;
  off_t at = 0;
  for (ssize_t n; held.size() < kMostHeld && (n = ::pread(gHeldErr, chunk, sizeof chunk, at)) > 0; at += n)
    held.append(chunk, static_cast<std::size_t>(n));
  // Emptied, so that giving standard error back writes none of it a second time.
  if (::ftruncate(gHeldErr, 0) != 0) {
    ::close(gHeldErr);
    gHeldErr = -1;
  }
  releaseStderr();
  std::size_t from = 0;
  while (from < held.size()) {
    std::size_t end = held.find('\n', from);
    if (end == std::string::npos) end = held.size();
    logger().writeLog("stderr: %s", printableText(std::string_view(held).substr(from, end - from), 1000).c_str());
    from = end + 1;
  }
}

void onResize(int) { gResized = 1; }

// Going on after a stop: the terminal is ours again at once, so that the rest of a frame cut
// off by Ctrl-Z lands on the game's screen; the next poll repaints it whole. The line settings
// are set again after any stop, as a shell may have put back its own.
void onContinue(int) {
  const int saved = errno;
  if (gTaken) {
    tcsetattr(gFd, TCSANOW, &gRaw);
    if (gGivenBack) writeAll(gFd, kTake, sizeof kTake - 1);
    gGivenBack = 0;
  }
  gResumed = 1;
  errno = saved;
}

void onStop(int) {
  const int saved = errno;
  giveBack(TCSANOW);
  if (gTaken) tcflush(gFd, TCIFLUSH);  // answers to the last frames' queries are not the shell's input
  gGivenBack = 1;
  // Stop as the terminal's default would, then take the terminal again on the way back.
  struct sigaction now {
  }, ours{};
  now.sa_handler = SIG_DFL;
  sigemptyset(&now.sa_mask);
  sigaction(SIGTSTP, &now, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here; SIGCONT's handler has taken the terminal again
  sigaction(SIGTSTP, &ours, nullptr);
  if (gGivenBack) onContinue(SIGCONT);  // not stopped after all (an orphaned process group)
  errno = saved;
}

// A crash: give the terminal back, then let the signal do what it did before (the default, or
// a sanitizer's report).
void onFatal(int sig, siginfo_t* info, void*) {
  giveBack(TCSANOW);
  gTaken = 0;
  releaseStderr();
  sigaction(sig, &gPrevious[sig], nullptr);
  // A fault happens again when the handler returns; a sent signal must be sent again.
  if (!info || info->si_code <= 0) raise(sig);
}

void atExit() {
  giveBack(TCSAFLUSH);
  gTaken = 0;
  releaseStderr();
}

void install(int sig, void (*handler)(int), void (*action)(int, siginfo_t*, void*)) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  if (action) {
    sa.sa_sigaction = action;
    sa.sa_flags = SA_SIGINFO;
  } else {
    sa.sa_handler = handler;
    sa.sa_flags = SA_RESTART;
  }
  if (sigaction(sig, &sa, &gPrevious[sig]) == 0) gInstalled[sig] = true;
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
// SIGHUP, SIGINT and SIGTERM are the game manager's: it ends the loop and closes the screen
// (and gives the terminal back at once on a second one, through signalSafeRestore).

void installHandlers() {
  install(SIGWINCH, onResize, nullptr);
  install(SIGCONT, onContinue, nullptr);
  install(SIGTSTP, onStop, nullptr);
  for (int sig : kCrashSignals) install(sig, nullptr, onFatal);
}

// Puts back what was there before, where our handler is still the one in place.
void removeHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!gInstalled[sig]) continue;
    gInstalled[sig] = false;
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0) continue;
    const bool ours =
        (current.sa_flags & SA_SIGINFO)
            ? current.sa_sigaction == onFatal
            : (current.sa_handler == onResize || current.sa_handler == onContinue || current.sa_handler == onStop);
    if (ours) sigaction(sig, &gPrevious[sig], nullptr);
  }
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The characters of a Linux console's font: asked of the console, or, where it cannot be
// asked (over ssh), what every console font has: ASCII, Latin-1, the light box lines, shades.
std::vector<char32_t> consoleFont(int fd, bool& asked) {
  std::vector<char32_t> font;
  asked = false;
#ifdef __linux__
  unimapdesc map{};
  map.entry_ct = 0;
  map.entries = nullptr;
  if (ioctl(fd, GIO_UNIMAP, &map) == 0 || errno == ENOMEM) {
    std::vector<unipair> pairs(map.entry_ct);
    map.entries = pairs.data();
    if (!pairs.empty() && ioctl(fd, GIO_UNIMAP, &map) == 0) {
      for (std::size_t i = 0; i < pairs.size() && i < map.entry_ct; ++i) font.push_back(pairs[i].unicode);
      asked = true;
      return font;
    }
  }
#else
  (void)fd;
#endif
  for (char32_t c = 0x20; c < 0x7F; ++c) font.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) font.push_back(c);
  for (char32_t c : std::u32string_view(U"─│┌┐└┘├┤┬┴┼█░▒▓")) font.push_back(c);
  return font;
}

std::uint32_t percentile(std::vector<std::uint32_t> v, int percent) {
  if (v.empty()) return 0;
  std::size_t k = (v.size() - 1) * static_cast<std::size_t>(percent) / 100;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

std::vector<std::string> TerminalVideo::sizeMessage(const std::string& title, int needColumns, int needRows,
                                                    int haveColumns, int haveRows, int width) {
  const std::string paragraphs[] = {
      title + " needs a terminal of at least " + std::to_string(needColumns) + " × " + std::to_string(needRows) +
          " characters; this one is " + std::to_string(haveColumns) + " × " + std::to_string(haveRows) + ".",
      "Make the window larger or the font smaller (Ctrl and minus in many terminals); the game goes on once it "
      "fits.",
      "Ctrl-C quits."};
  // Each paragraph wrapped at spaces, a blank line between them; "×" stays with its numbers.
  std::vector<std::string> lines;
  for (const std::string& text : paragraphs) {
    if (!lines.empty()) lines.emplace_back();
    std::istringstream words(text);
    std::string word, line;
    std::vector<std::string> all;
    while (words >> word) all.push_back(word);
    for (std::size_t i = 0; i < all.size(); ++i) {
      std::string w = all[i];
      if (i + 2 < all.size() && all[i + 1] == "×") {
        w += " × " + all[i + 2];
        i += 2;
      }
      const std::size_t length = decodeUtf8(line).size() + (line.empty() ? 0 : 1) + decodeUtf8(w).size();
      if (!line.empty() && static_cast<int>(length) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + w;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

int TerminalVideo::open(const WindowSettings& settings, int columns, int rows, std::string& error) {
  close();
  if (gTaken) {
    error = "the terminal is already in use";
    return -1;
  }
  const char* term = std::getenv("TERM");
  if (term && std::strcmp(term, "dumb") == 0) {
    error = "TERM=dumb: this terminal cannot place characters";
    return -1;
  }
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    error = std::string("no terminal to play in (/dev/tty: ") + std::strerror(errno) + ")";
    return -1;
  }
  if (tcgetattr(fd_, &saved_) != 0) {
    error = std::string("/dev/tty is not a terminal: ") + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    return -1;
  }
  // Writes never wait: a frame the terminal cannot take yet is dropped, not waited for.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  title_ = settings.title;
  columns_ = columns;
  rows_ = rows;
  exactReleases_ = answered_ = lost_ = answersStatus_ = false;
  unanswered_ = 0;
  pending_.clear();
  pendingAt_ = 0;
  frameBytes_.clear();
  dropped_ = unchanged_ = presents_ = 0;
  gFd = fd_;
  gSaved = gRaw = saved_;
  gTaken = 1;
  gResized = 0;
  gResumed = 0;
  gGivenBack = 0;
  installHandlers();
  takeStderr();
  if (!gAtExit) {
    std::atexit(atExit);
    gAtExit = true;
  }
  const TerminalPainter::Colors colors = TerminalPainter::colorsFor(std::getenv("COLORTERM"));
  painter_.setColors(colors);
  // A Linux console's font has a few hundred characters, not the game's every block and star.
  const bool console = term && std::strcmp(term, "linux") == 0;
  bool asked = false;
  painter_.setFont(console ? consoleFont(fd_, asked) : std::vector<char32_t>{});
  takeTerminal();
  if (!send(kQuery) || !flush(2000)) {
    close();
    error = "cannot write to the terminal";
    return -1;
  }
  logger().writeLog("terminal: %d x %d, %s colours", terminalColumns_, terminalRows_,
                    colors == TerminalPainter::Colors::TRUE_COLOR ? "24-bit" : "256");
  if (console)
    logger().writeLog("terminal: a Linux console: characters its font lacks are drawn as others it has (%s)",
                      asked ? "the font asked of the console" : "the console could not be asked: the usual font's");
  return 0;
}

void TerminalVideo::takeTerminal() {
  termios raw = saved_;
  // Raw input, but Ctrl-C, Ctrl-Z and Ctrl-\ still signal; reads never wait.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  gRaw = raw;
  tcsetattr(fd_, TCSAFLUSH, &raw);
  send(kTake);
  painter_.invalidate();
  layOut();
}

void TerminalVideo::layOut() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    terminalColumns_ = ws.ws_col;
    terminalRows_ = ws.ws_row;
  } else {
    terminalColumns_ = columns_;  // a terminal that does not say: take it to fit
    terminalRows_ = rows_;
  }
  tooSmall_ = terminalColumns_ < columns_ || terminalRows_ < rows_;
  messageShown_ = false;
  originColumn_ = std::max(0, (terminalColumns_ - columns_) / 2);
  originRow_ = std::max(0, (terminalRows_ - rows_) / 2);
  painter_.setPlace(originColumn_, originRow_, terminalColumns_, terminalRows_);
}

bool TerminalVideo::send(const std::string& bytes) {
  if (fd_ < 0 || lost_) return false;
  if (pendingAt_ >= pending_.size()) {
    pending_.clear();
    pendingAt_ = 0;
  }
  pending_ += bytes;
  flush(0);
  return !lost_;
}

bool TerminalVideo::flush(int waitMs) {
  if (fd_ < 0 || lost_) return false;
  if (gResumed) return true;  // what waits was cut off by a stop: the next poll drops it
  int waitedMs = 0;
  while (pendingAt_ < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + pendingAt_, pending_.size() - pendingAt_);
    if (n > 0) {
      pendingAt_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (waitedMs >= waitMs) return false;  // the rest goes when the terminal takes it
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, std::min(100, waitMs - waitedMs));
      waitedMs += 100;
      continue;
    }
    logger().writeLog("terminal: cannot write to it any more (%s); the game ends", std::strerror(errno));
    lost_ = true;
    return false;
  }
  return true;
}

void TerminalVideo::poll(std::vector<RawInput>& out) {
  if (fd_ < 0) return;
  const std::int64_t now = nowMs();
  if (gResumed) {
    gResumed = 0;
    // What was on its way was cut off (the stop's reset ended it) and the answers were dropped.
    pending_.clear();
    pendingAt_ = 0;
    unanswered_ = 0;
    painter_.invalidate();
    layOut();
    send(kQuery);
    std::vector<Keyboard::Key> released;
    hold_.releaseAll(released);
    out.push_back(RawInput::of(RawInput::RESUMED_AFTER_STOP));  // the player was away: the game waits
  }
  if (gResized) {
    gResized = 0;
    layOut();
  }
  // A terminal too small for the grid shows only what is wrong: the game cannot be seen.
  if (tooSmall_) out.push_back(RawInput::of(RawInput::SCREEN_HIDDEN));
  char buf[4096];
  for (int reads = 0; reads < 16 && !lost_; ++reads) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && errno != EINTR && errno != EAGAIN) {
      logger().writeLog("terminal: cannot read from it any more (%s); the game ends", std::strerror(errno));
      lost_ = true;
    }
    if (n <= 0) break;
    decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), events_);
    lastByteMs_ = now;
  }
  if (decoder_.pending() && now - lastByteMs_ >= kEscapeWaitMs) decoder_.flush(events_);
  flush(0);
  for (const TerminalEvent& e : events_) handle(e, now, out);
  events_.clear();
  std::vector<Keyboard::Key> released;
  hold_.expire(now, released);
  for (Keyboard::Key k : released) out.push_back({RawInput::KEY_UP, k, Mouse::UNDEFINED_MOUSE_BUTTON, {}});
  if (lost_) out.push_back({RawInput::QUIT, Keyboard::UNDEFINED_KEY, Mouse::UNDEFINED_MOUSE_BUTTON, {}});
}

void TerminalVideo::handle(const TerminalEvent& e, std::int64_t now, std::vector<RawInput>& out) {
  auto push = [&](RawInput::Kind kind, Keyboard::Key key, Mouse::Button button = Mouse::UNDEFINED_MOUSE_BUTTON,
                  Vector at = {}) {
    out.push_back({kind, key, button, at});
  };
  switch (e.kind) {
    case TerminalEvent::KEYBOARD_FLAGS:
      if ((e.flags & 2) && !exactReleases_)
        logger().writeLog("terminal: kitty keyboard protocol: key releases are exact");
      exactReleases_ = (e.flags & 2) != 0;
      return;
    case TerminalEvent::DEVICE_ATTRIBUTES:
      if (!answered_ && !exactReleases_)
        logger().writeLog("terminal: no kitty keyboard protocol: a key is held while it repeats");
      answered_ = true;
      return;
    case TerminalEvent::FOCUS_OUT: {
      std::vector<Keyboard::Key> released;
      hold_.releaseAll(released);
      push(RawInput::FOCUS_LOST, Keyboard::UNDEFINED_KEY);
      return;
    }
    case TerminalEvent::FOCUS_IN: return;
    case TerminalEvent::STATUS_OK:
      if (!answersStatus_) logger().writeLog("terminal: it answers the status query: frames wait for it on a slow link");
      answersStatus_ = true;
      if (unanswered_ > 0) --unanswered_;
      lastAnswerMs_ = now;
      return;
    case TerminalEvent::KEY:
      // With the kitty protocol Ctrl-C and Ctrl-Z come as keys, not as signals: make them signals.
      if (e.action == TerminalEvent::PRESS && !e.typed && (e.modifiers & TerminalDecoder::kModCtrl)) {
        if (e.key == Keyboard::C) {
          raise(SIGINT);
          return;
        }
        if (e.key == Keyboard::Z) {
          raise(SIGTSTP);
          return;
        }
      }
      // Ctrl-L paints the whole screen again (after a line from elsewhere, or a garbled link).
      if (e.key == Keyboard::L && (e.modifiers & TerminalDecoder::kModCtrl)) {
        if (e.action == TerminalEvent::PRESS) layOut();  // the size read again, the next frame whole
        return;
      }
      if (e.key == Keyboard::UNDEFINED_KEY) return;
      if (e.action == TerminalEvent::RELEASE) {
        hold_.release(e.key);
        push(RawInput::KEY_UP, e.key);
        return;
      }
      if (tooSmall_) return;  // nothing may resume the game while it cannot be seen
      if (exactReleases_ && !e.typed) {
        if (e.action == TerminalEvent::PRESS) push(RawInput::KEY_DOWN, e.key);
      } else if (hold_.arrive(e.key, now)) {
        push(RawInput::KEY_DOWN, e.key);
      }
      return;
    case TerminalEvent::MOUSE: {
      if (tooSmall_) return;
      const Vector at(static_cast<float>(std::clamp(e.column - originColumn_, 0, columns_ - 1)),
                      static_cast<float>(std::clamp(e.row - originRow_, 0, rows_ - 1)));
      if (e.action == TerminalEvent::MOVE) {
        // Only where the pointer ended up matters for a frame: one move per poll.
        if (!out.empty() && out.back().kind == RawInput::MOUSE_MOVE) out.back().position = at;
        else push(RawInput::MOUSE_MOVE, Keyboard::UNDEFINED_KEY, Mouse::UNDEFINED_MOUSE_BUTTON, at);
      } else if (e.action == TerminalEvent::PRESS) {
        if (e.button != Mouse::UNDEFINED_MOUSE_BUTTON)
          push(RawInput::BUTTON_DOWN, Keyboard::UNDEFINED_KEY, e.button, at);
      } else if (e.button != Mouse::UNDEFINED_MOUSE_BUTTON) {
        push(RawInput::BUTTON_UP, Keyboard::UNDEFINED_KEY, e.button, at);
      } else {  // the old reports do not say which button came up
        for (Mouse::Button b : {Mouse::LEFT, Mouse::RIGHT, Mouse::MIDDLE})
          push(RawInput::BUTTON_UP, Keyboard::UNDEFINED_KEY, b, at);
      }
      return;
    }
  }
}

bool TerminalVideo::readyForFrame() {
  if (!flush(0)) return false;  // the last frame is still going out
  if (!answersStatus_ || unanswered_ < kFramesOnTheWay) return true;
  const std::int64_t now = nowMs();
  if (now - lastAnswerMs_ < kAnswerLostMs) return false;
  logger().writeLog("terminal: no answer for %d frames in %d ms; going on without", unanswered_, kAnswerLostMs);
  unanswered_ = 0;
  return true;
}

void TerminalVideo::present(const CellScreen& screen) {
  if (fd_ < 0 || lost_) return;
  lastPresentMs_ = nowMs();
  if (presents_++ == 0) firstPresentMs_ = lastPresentMs_;
  if (tooSmall_) {
    if (!messageShown_ && flush(0)) {
      frame_.clear();
      painter_.paintMessage(sizeMessage(title_.empty() ? "The game" : title_, columns_, rows_, terminalColumns_,
                                        terminalRows_, terminalColumns_),
                            frame_);
      send(frame_);
      messageShown_ = true;
    }
    return;
  }
  // A frame the terminal cannot take now is not painted: the next one is painted against what
  // was sent last, which is what the terminal shows once it has caught up.
  if (!readyForFrame()) {
    ++dropped_;
    return;
  }
  const CellScreen* shown = &screen;
  if (!message_.empty()) {
    withMessage_ = screen;
    drawMessageBox(withMessage_, message_);
    shown = &withMessage_;
  }
  frame_.clear();
  painter_.paint(*shown, frame_);
  if (frameBytes_.size() < (1u << 20)) frameBytes_.push_back(static_cast<std::uint32_t>(frame_.size()));
  if (frame_.empty()) {
    ++unchanged_;
    return;
  }
  frame_ += kStatusQuery;
  if (unanswered_ == 0) lastAnswerMs_ = nowMs();  // the wait for an answer starts now
  ++unanswered_;
  send(frame_);
}

void TerminalVideo::close() {
  if (fd_ < 0) return;
  awaitAnswers();
  // The shell gets the terminal as it was; input not yet read (mouse reports) is dropped.
  giveBack(TCSAFLUSH);
  gTaken = 0;
  releaseStderrToLog();
  removeHandlers();
  ::close(fd_);
  fd_ = -1;
  gFd = -1;
  std::uint64_t total = 0;
  for (std::uint32_t b : frameBytes_) total += b;
  const std::size_t painted = frameBytes_.size();
  const double seconds = static_cast<double>(lastPresentMs_ - firstPresentMs_) / 1000.0;
  logger().writeLog(
      "terminal: %u frames in %.2f s (%.1f a second): %zu painted (%u of them unchanged), %u dropped while the "
      "terminal caught up; %llu bytes; a frame: mean %llu, median %u, p95 %u, p99 %u bytes",
      presents_, seconds, seconds > 0 ? (presents_ - 1) / seconds : 0.0, painted, unchanged_, dropped_,
      static_cast<unsigned long long>(total),
      static_cast<unsigned long long>(painted ? total / painted : 0), percentile(frameBytes_, 50),
      percentile(frameBytes_, 95), percentile(frameBytes_, 99));
}

// The answers to the last frames' status queries, so that they do not land in the shell. The
// frame still going out is dropped (the reset that gives the terminal back ends it).
void TerminalVideo::awaitAnswers() {
  int waiting = unanswered_ - (pendingAt_ < pending_.size() ? 1 : 0);
  if (!answersStatus_ || lost_) return;
  const std::int64_t until = nowMs() + 250;
  char buf[512];
  std::vector<TerminalEvent> events;
  for (std::int64_t now = nowMs(); waiting > 0 && now < until; now = nowMs()) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(until - now)) <= 0) break;
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) break;
    decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), events);
    for (const TerminalEvent& e : events)
      if (e.kind == TerminalEvent::STATUS_OK) --waiting;
    events.clear();
  }
}

VideoBackend::SignalSafeRestore TerminalVideo::signalSafeRestore() const {
  return [] {
    giveBack(TCSANOW);
    gTaken = 0;
    releaseStderr();
  };
}

}  // namespace ink::platform

namespace ink {

std::unique_ptr<VideoBackend> createTerminalVideo() { return std::make_unique<platform::TerminalVideo>(); }

}  // namespace ink
