// A slow link to the game: runs a program in a pseudo-terminal of its own and reads what it
// writes at a fixed number of bytes a second, as an ssh session over a slow line would. What it
// reads goes to a small terminal of ours (characters only), which answers the status and
// device-attribute queries as a terminal does. When the program leaves the alternate screen,
// the screen it left is written out in the form of `tmux capture-pane -p -N` (for
// screen_check).
//   slow_link <bytes a second> <columns> <rows> <capture file> <program> [arguments...]
// Prints "frames shown N" (the frames begun, counted by their synchronized-update start) and
// exits with the program's status.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ink/Utf8.h"

namespace {

class Screen {
 public:
  Screen(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows, U' ') {}

  // Takes what it can of `bytes` (an unfinished sequence or character waits for the next call);
  // what the program is answered goes to `reply`.
  void feed(std::string& bytes, std::string& reply) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        if (i + 1 >= bytes.size()) break;
        if (bytes[i + 1] != '[') {
          i += 2;  // ESC = and ESC >: keypad modes
          continue;
        }
        std::size_t j = i + 2;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
               static_cast<unsigned char>(bytes[j]) <= 0x3F)
          ++j;
        if (j >= bytes.size()) break;
        csi(bytes.substr(i + 2, j - i - 2), bytes[j], reply);
        i = j + 1;
      } else if (c == '\n') {
        ++row_;
        ++i;
      } else if (c == '\r') {
        column_ = 0;
        ++i;
      } else if (c < 0x20 || c == 0x7F) {
        ++i;  // CAN and the like
      } else {
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        if (i + n > bytes.size()) break;
        const std::u32string ch = ink::decodeUtf8(bytes.substr(i, n));
        if (!ch.empty() && column_ >= 0 && column_ < columns_ && row_ >= 0 && row_ < rows_)
          cells_[row_ * columns_ + column_] = ch[0];
        ++column_;
        i += n;
      }
    }
    bytes.erase(0, i);
  }

  int framesBegun() const { return frames_; }
  bool left() const { return left_; }
  const std::vector<std::string>& leftScreen() const { return leftScreen_; }

 private:
  void csi(const std::string& params, char final, std::string& reply) {
    const bool privateMode = !params.empty() && params[0] == '?';
    std::vector<int> p;
    std::size_t start = privateMode ? 1 : 0;
    while (start <= params.size()) {
      std::size_t end = params.find(';', start);
      if (end == std::string::npos) end = params.size();
      p.push_back(std::atoi(params.substr(start, end - start).c_str()));
      start = end + 1;
    }
    auto n = [&](std::size_t k) { return k < p.size() && p[k] > 0 ? p[k] : 1; };
    if (privateMode) {
      if (final == 'h' && p[0] == 2026) ++frames_;
      if (final == 'h' && p[0] == 1049) clear();
      if (final == 'l' && p[0] == 1049) {
        leftScreen_.clear();
        for (int y = 0; y < rows_; ++y) {
          std::string line;
          for (int x = 0; x < columns_; ++x) ink::appendUtf8(line, cells_[y * columns_ + x]);
          leftScreen_.push_back(line);
        }
        left_ = true;
      }
      return;  // the kitty protocol's query (?u) has no answer here
    }
    switch (final) {
      case 'H':
        row_ = n(0) - 1;
        column_ = n(1) - 1;
        break;
      case 'A': row_ -= n(0); break;
      case 'B': row_ += n(0); break;
      case 'C': column_ += n(0); break;
      case 'D': column_ -= n(0); break;
      case 'J':
        if (p[0] == 2) clear();
        break;
      case 'n':
        if (p[0] == 5) reply += "\x1b[0n";
        break;
      case 'c':
        if (params.empty() || params == "0") reply += "\x1b[?62;22c";
        break;
      default: break;  // colours and the rest: not looked at
    }
  }
  void clear() { std::fill(cells_.begin(), cells_.end(), U' '); }

  int columns_, rows_;
  std::vector<char32_t> cells_;
  int column_ = 0, row_ = 0;
  int frames_ = 0;
  bool left_ = false;
  std::vector<std::string> leftScreen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: slow_link <bytes a second> <columns> <rows> <capture file> <program> [args...]\n");
    return 2;
  }
  const double rate = std::atof(argv[1]);
  const int columns = std::atoi(argv[2]), rows = std::atoi(argv[3]);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("slow_link: forkpty");
    return 2;
  }
  if (child == 0) {
    execvp(argv[5], argv + 5);
    std::perror("slow_link: exec");
    _exit(127);
  }
  Screen screen(columns, rows);
  std::string bytes, reply;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double budget = 0;
  char buf[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    ::poll(&p, 1, 10);
    const auto now = clock::now();
    // Bytes come at the link's rate, in bursts no larger than a twentieth of a second's worth.
    budget = std::min(budget + rate * std::chrono::duration<double>(now - last).count(), rate / 20 + 1);
    last = now;
    if (budget < 1) {
      usleep(2000);
      continue;
    }
    const ssize_t n = ::read(master, buf, std::min(sizeof buf, static_cast<std::size_t>(budget)));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the program and everything it started have closed the terminal
    budget -= static_cast<double>(n);
    bytes.append(buf, static_cast<std::size_t>(n));
    screen.feed(bytes, reply);
    if (!reply.empty()) {
      if (::write(master, reply.data(), reply.size()) < 0) break;
      reply.clear();
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ofstream capture(argv[4]);
  for (const std::string& line : screen.leftScreen()) capture << line << '\n';
  std::printf("frames shown %d\n", screen.framesBegun());
  if (!screen.left()) std::printf("the alternate screen was never left\n");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
