#pragma once
// The picture that ends a run: shown at the centre of the view for one pass of its animation,
// then its destructor clears the run's objects and brings back the title screen. GameOver and
// Win differ only in their EndScreenRow.
#include <string>
#include <vector>

#include "quest/Interlude.h"

struct EndScreenRow {
  const char* sprite;
  const char* type;
  bool spectral;        // false leaves the engine's HARD
  const char* tune;     // looped while the screen shows
  bool cancelsBanners;  // an area banner still counting builds nothing
};

enum EndScreenKind { LOST_RUN = 0, WON_RUN = 1 };

class EndScreen : public Interlude {
 public:
  int eventHandler(const ink::Event* event) override;  // counts steps
  int draw() override;                                 // the picture, and the run's summary beneath it
  ~EndScreen() override;                               // the hand-over to the title screen
  int getLifetime() const { return lifetime; }
  // An end screen now showing and not cancelled (other than `besides`), or null.
  static EndScreen* showing(const ink::Object* besides = nullptr);

 protected:
  explicit EndScreen(EndScreenKind kind);

 private:
  int lifetime = 0;
  const EndScreenRow* screenRow = nullptr;
  std::vector<std::string> summary;  // the run's, when a run ended here
};
