// Reads the text score notation (see docs/AUDIO.md) into a Score.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Score.h"

namespace inksynth {

// A mistake in a score, located by file, line and column (both from 1).
// what() reads "file:line:column: message", the form editors jump to.
class ScoreError : public std::runtime_error {
 public:
  ScoreError(const std::string& file, int line, int column, const std::string& message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string message_;
};

// Parses a whole score; `fileName` only labels error messages. Throws ScoreError.
Score parseScore(std::string_view text, const std::string& fileName);

// Reads and parses a score file. Throws ScoreError (line 0) when the file cannot be read.
Score loadScore(const std::string& path);

// The MIDI number of a note name such as "a4", "c#3" or "e-2"; -1 if it is not one.
int noteNumber(std::string_view name);

}  // namespace inksynth
