// The SDL window under the offscreen driver: what it paints, and the input it reports, read
// through the InputManager the way a frame reads it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameInput.h"
#include "SdlVideo.h"
#include "ink/InputManager.h"

namespace ink::platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

constexpr int kCols = 24, kRows = 8;
const Rgb kRed{230, 20, 20}, kGreen{20, 230, 20}, kBlue{40, 60, 250}, kYellow{250, 230, 40}, kNavy{20, 24, 48};

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

// Every case runs in SDL's software renderer (where the grid is composed on the CPU) and, where
// the offscreen driver can give one, in OpenGL (where the glyph atlas is drawn by the renderer).
class WindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (kLeakChecked && std::string(GetParam()) != "software")
      GTEST_SKIP() << "the system's GL driver does not free what it allocates, which the leak checker reports";
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, GetParam(), SDL_HINT_OVERRIDE);
    WindowSettings settings;
    settings.scale = 1;
    std::string error;
    ASSERT_EQ(video_.open(settings, kCols, kRows, error), 0) << error;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(video_.renderer(), &info);
    if (std::string(info.name) != GetParam()) GTEST_SKIP() << "no " << GetParam() << " renderer here";
    cw_ = video_.cellWidth();
    ch_ = video_.cellHeight();
    input().reset();
  }
  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
    video_.close();
    input().reset();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, nullptr, SDL_HINT_OVERRIDE);
  }

  // Paints the screen and keeps the window's pixels.
  void paint(const CellScreen& screen) {
    video_.render(screen);
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = video_.capture();
    ASSERT_NE(shot_, nullptr) << SDL_GetError();
  }
  Pixel at(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * 3;
    return Pixel{p[0], p[1], p[2]};
  }
  // A pixel of cell (col, row), at (dx, dy) inside it, where the grid is painted now.
  Pixel cellPixel(int col, int row, int dx, int dy) const {
    Letterbox box = video_.layout();
    int s = static_cast<int>(box.scale);
    return at(box.x + (col * cw_ + dx) * s, box.y + (row * ch_ + dy) * s);
  }
  Pixel cellCentre(int col, int row) const { return cellPixel(col, row, cw_ / 2, ch_ / 2); }
  // Pushes SDL events and runs one frame's input collection; the frame's events as words.
  std::string frame(int number, const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    collectFrame(video_, number);
    std::string words;
    for (const EventKeyboard& k : input().keyboardEvents()) {
      const char* action = k.getKeyboardAction() == KEY_PRESSED    ? "press"
                           : k.getKeyboardAction() == KEY_RELEASED ? "release"
                                                                   : "down";
      words += std::string(words.empty() ? "" : ", ") + action + " " + std::string(Keyboard::keyName(k.getKey()));
    }
    return words;
  }

  SdlVideo video_;
  SDL_Surface* shot_ = nullptr;
  int cw_ = 0, ch_ = 0;
};

static Pixel pixel(Rgb c) { return Pixel{c.r, c.g, c.b}; }

// The first pixel row where two R,G,B pictures differ; -1 when they are the same (0 when
// their sizes differ).
static int firstDifferentRow(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return 0;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 3) != 0)
      return y;
  return -1;
}

SDL_Event key(Uint32 type, SDL_Scancode sc, int repeat = 0, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = static_cast<Uint8>(repeat);
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event down(SDL_Scancode sc, int repeat = 0) { return key(SDL_KEYDOWN, sc, repeat); }
SDL_Event up(SDL_Scancode sc) { return key(SDL_KEYUP, sc); }
SDL_Event focusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}
SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_P(WindowTest, PaintsBackgroundsGlyphsAndBlack) {
  CellScreen s;
  s.resize(kCols, kRows);
  s.putBackground(1, 1, kRed);
  s.put(5, 1, U'A', kGreen);
  s.put(7, 1, U'W', kYellow);
  s.putBackground(7, 1, kNavy);
  paint(s);
  EXPECT_EQ(cellCentre(1, 1), pixel(kRed));
  for (int dy = 0; dy < ch_; ++dy)
    for (int dx = 0; dx < cw_; ++dx) {
      ASSERT_EQ(cellPixel(1, 1, dx, dy), pixel(kRed)) << "the whole cell is its background";
      ASSERT_EQ(cellPixel(3, 1, dx, dy), (Pixel{0, 0, 0})) << "a blank cell is black";
      ASSERT_EQ(cellPixel(2, 1, dx, dy), (Pixel{0, 0, 0})) << "a background stays in its cell";
    }
  // A glyph cell has lit pixels in its own colour and nothing of another hue.
  int lit = 0, navy = 0, full = 0;
  for (int dy = 0; dy < ch_; ++dy)
    for (int dx = 0; dx < cw_; ++dx) {
      Pixel p = cellPixel(5, 1, dx, dy);
      if (p.g > 0) ++lit;
      if (p == pixel(kGreen)) ++full;
      EXPECT_GE(p.g, p.r);
      EXPECT_GE(p.g, p.b);
      Pixel w = cellPixel(7, 1, dx, dy);
      if (w == pixel(kNavy)) ++navy;
    }
  EXPECT_GT(lit, cw_ * ch_ / 10);
  EXPECT_GT(full, 0) << "the glyph's core is its full colour";
  EXPECT_GT(navy, cw_ * ch_ / 3) << "a glyph shows its cell's background around it";
}

TEST_P(WindowTest, BlocksAndLinesJoinWithoutSeams) {
  CellScreen s;
  s.resize(kCols, kRows);
  for (int c = 2; c < 5; ++c)
    for (int r = 2; r < 5; ++r) s.put(c, r, U'█', kBlue);
  s.put(8, 2, U'▀', kYellow);
  for (int c = 10; c < 14; ++c) s.put(c, 3, U'─', kGreen);
  for (int r = 2; r < 6; ++r) s.put(16, r, U'│', kGreen);
  for (int c = 10; c < 14; ++c) s.put(c, 6, U'═', kGreen);
  for (int r = 2; r < 6; ++r) s.put(19, r, U'║', kGreen);
  paint(s);
  Letterbox box = video_.layout();
  // Full blocks fill their cells to the edge.
  for (int y = 2 * ch_; y < 5 * ch_; ++y)
    for (int x = 2 * cw_; x < 5 * cw_; ++x) ASSERT_EQ(at(box.x + x, box.y + y), pixel(kBlue)) << x << "," << y;
  // The upper half block: its top half lit, its bottom half black.
  EXPECT_EQ(cellPixel(8, 2, cw_ / 2, 1), pixel(kYellow));
  EXPECT_EQ(cellPixel(8, 2, cw_ / 2, ch_ - 2), (Pixel{0, 0, 0}));
  // Some pixel row runs lit through the whole horizontal line, some column through the vertical.
  // Pixel rows lit through the whole run of a horizontal line, and columns through a vertical.
  auto rowsThrough = [&](int row) {
    int n = 0;
    for (int dy = 0; dy < ch_; ++dy) {
      bool all = true;
      for (int x = 10 * cw_; x < 14 * cw_ && all; ++x) all = at(box.x + x, box.y + row * ch_ + dy).g > 100;
      n += all;
    }
    return n;
  };
  auto columnsThrough = [&](int col) {
    int n = 0;
    for (int dx = 0; dx < cw_; ++dx) {
      bool all = true;
      for (int y = 2 * ch_; y < 6 * ch_ && all; ++y) all = at(box.x + col * cw_ + dx, box.y + y).g > 100;
      n += all;
    }
    return n;
  };
  EXPECT_GE(rowsThrough(3), 1) << "─ has a gap between cells";
  EXPECT_GE(columnsThrough(16), 1) << "│ has a gap between rows";
  EXPECT_GE(rowsThrough(6), 2) << "═ is not two unbroken lines";
  EXPECT_GE(columnsThrough(19), 2) << "║ is not two unbroken lines";
}

TEST_P(WindowTest, AFullGlyphCacheStartsAgainWithoutSpoilingTheFrame) {
  // Three times more distinct glyphs than the cache holds, twice over, on a coloured ground.
  CellScreen s;
  s.resize(kCols, kRows);
  for (int i = 0; i < 3 * kCols; ++i) {
    s.put(i % kCols, i / kCols, static_cast<char32_t>(U'!' + i % 90), Rgb{static_cast<std::uint8_t>(i), 200, 90});
    if (i % 3 == 0) s.putBackground(i % kCols, i / kCols, kNavy);
  }
  paint(s);
  SDL_Surface* expected = SDL_DuplicateSurface(shot_);
  video_.close();
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, GetParam(), SDL_HINT_OVERRIDE);  // SDL_Quit forgot it
  WindowSettings settings;
  settings.scale = 1;
  std::string error;
  ASSERT_EQ(video_.open(settings, kCols, kRows, error), 0) << error;
  video_.composer().limitGlyphCache(25);
  paint(s);
  paint(s);  // unchanged: the grid texture is reused
  EXPECT_EQ(firstDifferentRow(shot_, expected), -1);
  SDL_FreeSurface(expected);
}

TEST_P(WindowTest, AFrameOfAFewChangesPaintsTheSameAsAWholeOne) {
  CellScreen before, after;
  before.resize(kCols, kRows);
  for (int c = 0; c < kCols; c += 3) before.put(c, c % kRows, U'*', kYellow);
  after = before;
  after.put(2, 1, U'Q', kGreen);
  after.putBackground(20, 6, kNavy);
  after.put(0, 0, U' ', kRed);
  paint(before);
  paint(after);
  SDL_Surface* partly = SDL_DuplicateSurface(shot_);
  video_.composer().invalidate();
  paint(after);  // composed and copied whole
  EXPECT_EQ(firstDifferentRow(shot_, partly), -1);
  SDL_FreeSurface(partly);
}

// Over a window the display made black, a first frame copies only the rows it drew on; any
// other row is copied whole the first time it changes, so that a row sent from its first change
// to its last never carries what the framebuffer held before (magenta here).
TEST_P(WindowTest, AFirstFrameOverABlackWindowFillsOtherRowsWholeAsTheyChange) {
  if (std::string(GetParam()) != "software") GTEST_SKIP() << "only the framebuffer keeps its picture";
  video_.setStartsBlack(true);
  SDL_Surface* framebuffer = video_.windowFramebuffer();
  ASSERT_NE(framebuffer, nullptr) << SDL_GetError();
  SDL_FillRect(framebuffer, nullptr, SDL_MapRGB(framebuffer->format, 255, 0, 255));
  const Pixel magenta{255, 0, 255}, black{0, 0, 0};
  CellScreen s;
  s.resize(kCols, kRows);
  s.put(2, 3, U'\u2588', kRed);
  paint(s);
  EXPECT_EQ(cellCentre(2, 3), pixel(kRed));
  EXPECT_EQ(cellCentre(kCols - 1, 3), black) << "a row drawn on is copied whole";
  EXPECT_EQ(cellCentre(5, 5), magenta) << "a blank row is left to the display's black";
  s.put(1, 5, U'\u2588', kGreen);
  s.put(kCols - 2, 5, U'\u2588', kGreen);
  paint(s);
  EXPECT_EQ(cellCentre(1, 5), pixel(kGreen));
  for (int c = 2; c < kCols - 2; ++c) ASSERT_EQ(cellCentre(c, 5), black) << "between the changes, column " << c;
  EXPECT_EQ(cellCentre(5, 6), magenta) << "rows still unchanged are not touched";
  // Changes two rows apart go out as one rectangle, the unchanged row between them too.
  s.put(3, 5, U'\u2588', kBlue);
  s.put(3, 7, U'\u2588', kBlue);
  paint(s);
  EXPECT_EQ(cellCentre(5, 6), black) << "a row sent between two changes is the picture's";
  EXPECT_EQ(cellCentre(5, 1), magenta);
}

TEST_P(WindowTest, AnUnchangedFrameIsNeitherComposedNorShownUntilTheWindowAsks) {
  CellScreen s;
  s.resize(kCols, kRows);
  s.put(4, 4, U'@', kYellow);
  video_.present(s);
  const std::uint64_t composed = video_.composer().composedCells();
  const int shown = video_.presents();
  for (int i = 0; i < 3; ++i) video_.present(s);
  EXPECT_EQ(video_.composer().composedCells(), composed);
  EXPECT_EQ(video_.presents(), shown) << "the window already shows this picture";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(video_.window());
  SDL_PushEvent(&exposed);
  std::vector<RawInput> ignored;
  video_.poll(ignored);
  video_.present(s);
  EXPECT_EQ(video_.presents(), shown + 1) << "an exposed window is painted again";
  EXPECT_EQ(video_.composer().composedCells(), composed) << "from the picture it already has";
  s.put(5, 4, U'#', kYellow);
  video_.present(s);
  EXPECT_EQ(video_.composer().composedCells(), composed + 1);
  EXPECT_EQ(video_.presents(), shown + 2);
}

TEST_P(WindowTest, AMessageShowsOverTheBlackScreenUntilTakenAway) {
  CellScreen s;
  s.resize(kCols, kRows);
  auto lit = [&] {
    int n = 0;
    for (int y = 0; y < shot_->h; ++y)
      for (int x = 0; x < shot_->w; ++x) n += at(x, y) != (Pixel{0, 0, 0});
    return n;
  };
  video_.showMessage("no sprite could be found\nstart the game from its folder, where sprites/ lies beside it");
  paint(s);
  EXPECT_GT(lit(), cw_ * ch_ * kCols) << "a box of text in the middle";
  EXPECT_EQ(cellPixel(0, 0, 0, 0), (Pixel{0, 0, 0})) << "the corners stay the game's";
  video_.showMessage("");
  paint(s);
  EXPECT_EQ(lit(), 0);
}

TEST_P(WindowTest, GrowsTheCellsAndRelaysOutForAnotherScreenSize) {
  if (std::string(GetParam()) != "software")
    GTEST_SKIP() << "the offscreen driver's GL surface keeps the size it was made with";
  CellScreen s;
  s.resize(kCols, kRows);
  s.putBackground(1, 1, kRed);
  // Twice the grid with gutters on both sides: the font is drawn larger, not the picture blown up.
  const int windowW = 2 * kCols * cw_ + 41, windowH = 2 * kRows * ch_ + 30;
  SDL_SetWindowSize(video_.window(), windowW, windowH);
  std::vector<RawInput> ignored;
  video_.poll(ignored);
  const int baseW = cw_, baseH = ch_;
  paint(s);
  cw_ = video_.cellWidth();
  ch_ = video_.cellHeight();
  Letterbox box = video_.layout();
  ASSERT_EQ(box.scale, 1);
  EXPECT_GT(cw_, baseW);
  EXPECT_GT(ch_, baseH);
  EXPECT_LE(kCols * cw_, windowW);
  EXPECT_LE(kRows * ch_, windowH);
  EXPECT_TRUE(kCols * (cw_ + 1) > windowW || kRows * (ch_ + 1) > windowH) << "as large as fits, or the font's next size";
  EXPECT_EQ(box.x, (windowW - kCols * cw_) / 2);
  EXPECT_EQ(box.y, (windowH - kRows * ch_) / 2);
  EXPECT_EQ(cellCentre(1, 1), pixel(kRed));
  EXPECT_EQ(cellPixel(1, 1, 0, 0), pixel(kRed));
  if (box.x > 0) {
    EXPECT_EQ(at(box.x - 1, box.y + ch_ + 2), (Pixel{0, 0, 0})) << "gutters are black";
  }
  EXPECT_EQ(at(box.x + cw_ - 1, box.y + ch_ + 2), (Pixel{0, 0, 0})) << "cell (0, 1) stays black";

  // A screen of another size is laid out again in the same window, with larger cells still.
  CellScreen small;
  small.resize(kCols / 2, kRows / 2);
  small.putBackground(3, 2, kGreen);
  paint(small);
  EXPECT_GT(video_.cellHeight(), ch_);
  cw_ = video_.cellWidth();
  ch_ = video_.cellHeight();
  EXPECT_EQ(cellCentre(3, 2), pixel(kGreen));
  EXPECT_EQ(cellCentre(1, 1), (Pixel{0, 0, 0}));
}

struct TimingCase {
  const char* name;
  std::vector<std::vector<SDL_Event>> frames;
  std::vector<std::string> expected;  // the keyboard events of each frame
};

// What the window tells of the player leaving it: out of sight when it loses the focus or is
// minimised or hidden (the engine then pauses); coming back says nothing (a key resumes).
TEST_P(WindowTest, TheWindowSaysWhenItGoesOutOfSight) {
  struct Case {
    const char* name;
    SDL_WindowEventID event;
    int kind;  // -1: no input
  };
  const Case cases[] = {
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, RawInput::FOCUS_LOST},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, RawInput::SCREEN_HIDDEN},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, RawInput::SCREEN_HIDDEN},
      {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, -1},
      {"restored", SDL_WINDOWEVENT_RESTORED, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(c.event);
    e.window.windowID = SDL_GetWindowID(video_.window());
    SDL_PushEvent(&e);
    std::vector<RawInput> out;
    video_.poll(out);
    int seen = -1;
    for (const RawInput& r : out)
      if (InputManager::losesSight(r.kind)) seen = r.kind;
    EXPECT_EQ(seen, c.kind);
  }
}

TEST_P(WindowTest, KeyTimingThroughTheInputManager) {
  // clang-format off
  const TimingCase cases[] = {
      {"a tap inside one frame still presses and releases",
       {{down(SDL_SCANCODE_W), up(SDL_SCANCODE_W)}, {}},
       {"press W, release W", ""}},
      {"held over frames, then let go",
       {{down(SDL_SCANCODE_A)}, {}, {up(SDL_SCANCODE_A)}},
       {"press A, down A", "down A", "release A"}},
      {"auto-repeat is not a press, and no release",
       {{down(SDL_SCANCODE_D)}, {down(SDL_SCANCODE_D, 1), down(SDL_SCANCODE_D, 1)}, {up(SDL_SCANCODE_D)}},
       {"press D, down D", "down D", "release D"}},
      {"losing focus releases every held key",
       {{down(SDL_SCANCODE_S), down(SDL_SCANCODE_KP_1)}, {focusLost()}, {}},
       {"press S, press KP1, down S, down KP1", "release S, release KP1", ""}},
      {"digit row and keypad: 0 is after 9 in SDL, but is its own key",
       {{down(SDL_SCANCODE_0), down(SDL_SCANCODE_KP_0), up(SDL_SCANCODE_0), up(SDL_SCANCODE_KP_0)}},
       {"press 0, press KP0, release 0, release KP0"}},
      {"the window's keys come through as keys (the game manager takes them)",
       {{down(SDL_SCANCODE_F12), up(SDL_SCANCODE_F12), down(SDL_SCANCODE_F10), up(SDL_SCANCODE_F10)}},
       {"press F12, release F12, press F10, release F10"}},
  };
  // clang-format on
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    input().reset();
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f)
      EXPECT_EQ(frame(static_cast<int>(f), c.frames[f]), c.expected[f]) << "frame " << f;
  }
}

TEST_P(WindowTest, KeysAreReadByPlaceNotByLetter) {
  // On a French keyboard the key where W sits prints Z.
  EXPECT_EQ(frame(0, {key(SDL_KEYDOWN, SDL_SCANCODE_W, 0, SDLK_z)}), "press W, down W");
}

TEST_P(WindowTest, MouseInViewCellsWithEachClickAtItsOwnPlace) {
  CellScreen s;
  s.resize(kCols, kRows);
  paint(s);
  for (SDL_Event e : {motion(4 * cw_ + 1, 2 * ch_ + 3), motion(6 * cw_, 3 * ch_),
                      button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10 * cw_, 5 * ch_),
                      button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12 * cw_ + cw_ / 2, 1 * ch_)})
    SDL_PushEvent(&e);
  collectFrame(video_, 0);
  input().keyboardEvents();
  std::vector<EventMouse> events = input().mouseEvents();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].getMouseAction(), MOVED);
  EXPECT_EQ(events[1].getMouseAction(), CLICKED);
  EXPECT_EQ(events[1].getMouseButton(), Mouse::LEFT);
  EXPECT_NEAR(events[1].getMousePosition().getX(), 10 + 0.5f / cw_, 1e-4);
  EXPECT_NEAR(events[1].getMousePosition().getY(), 5 + 0.5f / ch_, 1e-4);
  EXPECT_EQ(events[2].getMouseAction(), CLICKED);
  EXPECT_EQ(events[2].getMouseButton(), Mouse::RIGHT);
  EXPECT_NEAR(events[2].getMousePosition().getX(), 12.5f + 0.5f / cw_, 1e-4);
  EXPECT_NEAR(events[2].getMousePosition().getY(), 1 + 0.5f / ch_, 1e-4);

  // Releases, then a move alone: MOVED at the last place the pointer went.
  for (SDL_Event e : {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10 * cw_, 5 * ch_),
                      button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10 * cw_, 5 * ch_), motion(3 * cw_, 4 * ch_),
                      motion(2 * cw_, 7 * ch_)})
    SDL_PushEvent(&e);
  collectFrame(video_, 1);
  events = input().mouseEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].getMouseAction(), MOVED);
  EXPECT_NEAR(events[0].getMousePosition().getX(), 2 + 0.5f / cw_, 1e-4);
  EXPECT_NEAR(events[0].getMousePosition().getY(), 7 + 0.5f / ch_, 1e-4);
}

TEST_P(WindowTest, ClosingTheWindowEndsTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  frame(0, {quit});
  EXPECT_TRUE(input().quitRequested());
}

TEST_P(WindowTest, AScreenshotIsThePictureTheWindowShows) {
  const std::string path = std::string("window-shot-") + GetParam() + ".png";
  std::filesystem::remove(path);
  EXPECT_FALSE(video_.saveScreenshot(path).empty()) << "nothing shown yet: there is no picture to save";
  CellScreen s;
  s.resize(kCols, kRows);
  s.putBackground(0, 0, kRed);
  s.put(3, 2, U'G', kGreen);
  s.put(4, 2, U'▄', kYellow);
  s.put(5, 2, U'┼', kBlue);
  paint(s);
  ASSERT_EQ(video_.saveScreenshot(path), "");
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(png);
  EXPECT_EQ(firstDifferentRow(rgb, shot_), -1) << "the screenshot differs from the window";
  SDL_FreeSurface(rgb);
  std::filesystem::remove(path);
}

// Under a real X server (the same cases run under Xvfb, with its shared memory and without):
// where the framebuffer is shared with the server, what the server shows after each present
// is the picture, through frames of a few changes, of changes all over, and a resize.
TEST_P(WindowTest, WhatIsPresentedIsWhatTheServerShows) {
  if (const char* expected = std::getenv("INK_TEST_SHARED_FRAMEBUFFER"); expected && std::string(GetParam()) == "software") {
    EXPECT_EQ(video_.sharesWithServer(), std::string(expected) == "1");
  }
  if (!video_.sharesWithServer()) GTEST_SKIP() << "the framebuffer is not shared with an X server here";
  auto expectShown = [this](const CellScreen& screen, const char* what) {
    video_.present(screen);
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = video_.capture();
    SDL_Surface* shown = video_.captureShown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(firstDifferentRow(shown, shot_), -1) << what;
    SDL_FreeSurface(shown);
  };
  CellScreen s;
  s.resize(kCols, kRows);
  s.put(1, 1, U'A', kYellow);
  s.putBackground(kCols - 1, kRows - 1, kRed);
  expectShown(s, "a first frame");
  s.put(2, 3, U'\u2588', kGreen);
  expectShown(s, "a change");
  for (int c = 0; c < kCols; ++c) s.put(c, (c * 5) % kRows, U'*', kBlue);
  expectShown(s, "changes in every row");
  s.put(0, kRows - 1, U'Z', kNavy);
  s.putBackground(0, kRows - 1, kYellow);
  expectShown(s, "a change in the last row");
  int w = 0, h = 0;
  SDL_GetWindowSize(video_.window(), &w, &h);
  SDL_SetWindowSize(video_.window(), w + 3 * cw_ + 5, h + 2 * ch_ + 3);
  for (int i = 0; i < 20; ++i) {  // the resize reaches the window's events
    frame(i, {});
    SDL_Delay(5);
  }
  s.put(5, 5, U'R', kRed);
  expectShown(s, "after a resize");
  SDL_GetWindowSize(video_.window(), &w, &h);
  EXPECT_EQ(shot_->w, w);
  EXPECT_EQ(shot_->h, h);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ink::platform
