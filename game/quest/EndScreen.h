#pragma once
// The picture that ends a run: shown at the centre of the view for one pass of its animation,
// then its destructor clears the run's objects and brings back the title screen. GameOver and
// Win differ only in their EndScreenRow.
#include <string_view>
#include <vector>

#include "ink/Object.h"

struct EndScreenRow {
  const char* sprite;
  const char* type;
  bool spectral;                          // false leaves the engine's HARD
  const char* tune;                       // looped while the screen shows
  std::vector<std::string_view> removed;  // object types cleared at the hand-over
  bool cancelsBanners;                    // an area banner still counting builds nothing
};

class EndScreen : public ink::Object {
 public:
  int eventHandler(const ink::Event* event) override;  // counts steps
  ~EndScreen() override;                               // the hand-over to the title screen
  int getLifetime() const { return lifetime; }
  // Takes the screen away without a hand-over: another end screen already handed over.
  void cancel();
  // An end screen now showing and not cancelled (other than `besides`), or null.
  static EndScreen* showing(const ink::Object* besides = nullptr);

 protected:
  explicit EndScreen(const EndScreenRow& row);

 private:
  int lifetime = 0;
  const EndScreenRow* screenRow = nullptr;
  bool cancelled = false;
};
