#pragma once
// The game in the terminal it was started from (a console, ssh, tmux): the cell screen as
// ANSI text on the alternate screen, keys and the mouse read in raw mode. Whatever way the run
// ends (a clean close, a crash signal, exit), the terminal is given back as it was; Ctrl-Z
// gives it back until the game is resumed. While the game has it, standard error is held (it
// goes to the log, or out once the terminal is given back), so nothing else paints on it. A terminal smaller than the screen shows what it
// needs, and the game stays paused until it is large enough.
#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TerminalDecoder.h"
#include "TerminalKeyHold.h"
#include "TerminalPainter.h"
#include "ink/Backend.h"

namespace ink::platform {

class TerminalVideo : public VideoBackend {
 public:
  ~TerminalVideo() override { close(); }
  int open(const WindowSettings& settings, int columns, int rows, std::string& error) override;
  bool mayLackPointer() const override { return true; }
  // Appends the input since the last poll. Keys the terminal reports only as typed are held
  // while they repeat (TerminalKeyHold); with the kitty keyboard protocol releases are exact.
  void poll(std::vector<RawInput>& out) override;
  void present(const CellScreen& screen) override;
  void close() override;
  bool hasWindow() const override { return fd_ >= 0; }
  SignalSafeRestore signalSafeRestore() const override;                    // the modes back, from a signal handler
  void showMessage(const std::string& text) override { message_ = text; }  // over the picture

  // The message shown when the terminal is too small, in lines no wider than `width`.
  static std::vector<std::string> sizeMessage(const std::string& title, int needColumns, int needRows, int haveColumns,
                                              int haveRows, int width);

 private:
  void layOut();        // reads the terminal's size and places the screen in it
  void takeTerminal();  // raw mode, the alternate screen, the reports we read
  // Output never waits for the terminal: bytes it cannot take yet wait here for the next try.
  bool send(const std::string& bytes);
  bool flush(int waitMs);  // true when nothing waits any more
  bool readyForFrame();    // the last frame is out and few enough are unanswered
  void awaitAnswers();
  void handle(const TerminalEvent& e, std::int64_t nowMs, std::vector<RawInput>& out);

  int fd_ = -1;
  termios saved_{};
  std::string title_;
  int columns_ = 0, rows_ = 0;  // of the game's screen
  int terminalColumns_ = 0, terminalRows_ = 0;
  int originColumn_ = 0, originRow_ = 0;  // the screen's top-left cell in the terminal
  bool tooSmall_ = false, messageShown_ = false;
  bool exactReleases_ = false;  // the terminal reports releases (kitty protocol)
  bool answered_ = false;       // it answered our queries
  bool lost_ = false;           // writing or reading failed: the terminal is gone
  std::int64_t lastByteMs_ = 0;
  TerminalDecoder decoder_;
  TerminalKeyHold hold_;
  TerminalPainter painter_;
  std::vector<TerminalEvent> events_;
  std::string frame_;
  std::string message_;                    // shown over the picture while set
  CellScreen withMessage_;                 // the picture with it
  std::vector<std::uint32_t> frameBytes_;  // bytes written per frame, for the closing log line
  std::uint32_t dropped_ = 0, unchanged_ = 0, presents_ = 0;
  std::int64_t firstPresentMs_ = 0, lastPresentMs_ = 0;
  std::string pending_;        // what the terminal has not taken yet, from pendingAt_ on
  std::size_t pendingAt_ = 0;
  bool answersStatus_ = false;  // it answers the status query that ends each frame
  int unanswered_ = 0;          // frames sent whose answer has not come back
  std::int64_t lastAnswerMs_ = 0;
};

}  // namespace ink::platform
