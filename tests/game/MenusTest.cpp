// The pause menu and the options screen as a player drives them: by the keys, by the mouse and
// by a pad; giving up only once it is confirmed; changes applied at once and saved on leaving,
// a save that fails shown on the screen and in the log.
#include <sys/stat.h>

#include <filesystem>

#include "GameFixture.h"
#include "Stinkbane.h"
#include "combat/EventDamage.h"
#include "heroes/Player.h"
#include "ink/Bindings.h"
#include "ink/Effects.h"
#include "ink/Utf8.h"
#include "options/Controls.h"
#include "options/OptionsScreen.h"
#include "options/PauseMenu.h"

namespace {

namespace K = ink::Keyboard;
using ink::RawInput;

class Menus : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("menus-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    ink::config().set("config", (dir_ / "ink.cfg").string());  // where the options are saved
    stinkbane::declareControls();
    stinkbane::beginGame();
    frames(1);
  }
  void TearDown() override {
    ink::bindings().declare({});
    GameFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void startRun() {
    tap(K::NUM3, 2);  // the Warrior
    ASSERT_EQ(count("Warrior"), 1);
  }
  static PauseMenu* pauseMenu() { return dynamic_cast<PauseMenu*>(ink::game().overlay()); }
  static OptionsScreen* options() { return dynamic_cast<OptionsScreen*>(ink::game().overlay()); }
  // The view cell of a line of the menu, found on the screen by its text.
  static ink::Vector cellOf(const std::string& text) {
    const auto rows = screenRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (auto at = ink::decodeUtf8(rows[r]).find(ink::decodeUtf8(text)); at != std::u32string::npos)
        return ink::Vector(static_cast<float>(at) + 0.5f, static_cast<float>(r) + 0.5f);
    ADD_FAILURE() << "no '" << text << "' on the screen:\n" << screenText();
    return ink::Vector();
  }
  std::filesystem::path dir_;
};

TEST_F(Menus, EscOpensThePauseMenuOverAPausedRunAndEscResumes) {
  startRun();
  const auto steps = ink::game().getStepCount();
  tap(K::ESCAPE, 2);
  ASSERT_NE(pauseMenu(), nullptr);
  EXPECT_TRUE(ink::game().isPaused());
  EXPECT_EQ(ink::game().getStepCount(), steps) << "no step while the menu is up";
  for (const char* line : {"PAUSED", "Resume", "Options", "Give up the run", "Quit the game"})
    EXPECT_NE(screenText().find(line), std::string::npos) << line << "\n" << screenText();
  EXPECT_NE(screenText().find("▶ Resume"), std::string::npos) << "the chosen line is marked, not only coloured";
  tap(K::ESCAPE, 1);
  EXPECT_EQ(ink::game().overlay(), nullptr);
  EXPECT_FALSE(ink::game().isPaused());
  frames(2);
  EXPECT_GT(ink::game().getStepCount(), steps);
  // F10 is still the plain pause: any key resumes it.
  tap(K::F10, 1);
  EXPECT_TRUE(ink::game().isPaused());
  EXPECT_EQ(ink::game().overlay(), nullptr);
  EXPECT_NE(screenText().find("PAUSED"), std::string::npos);
  tap(K::J, 1);
  EXPECT_FALSE(ink::game().isPaused());
}

TEST_F(Menus, GivingUpAsksFirstAndNoKeepsTheRun) {
  startRun();
  tap(K::ESCAPE, 1);
  tap(K::DOWNARROW);
  tap(K::DOWNARROW);
  EXPECT_EQ(pauseMenu()->selected(), PauseMenu::GIVE_UP);
  tap(K::RETURN, 1);
  ASSERT_TRUE(pauseMenu()->isAsking());
  EXPECT_NE(screenText().find("Give up the run?"), std::string::npos);
  EXPECT_EQ(pauseMenu()->selected(), 0) << "No comes first";
  tap(K::RETURN, 1);  // No
  ASSERT_NE(pauseMenu(), nullptr);
  EXPECT_FALSE(pauseMenu()->isAsking());
  EXPECT_EQ(count("Warrior"), 1);
  tap(K::RETURN, 1);       // Give up the run? (still the chosen line)
  tap(K::ESCAPE, 1);       // Esc backs out of the question too
  EXPECT_FALSE(pauseMenu()->isAsking());
  EXPECT_EQ(count("Warrior"), 1);
  tap(K::RETURN, 1);
  tap(K::DOWNARROW);
  tap(K::RETURN, 3);  // Yes
  EXPECT_EQ(ink::game().overlay(), nullptr);
  EXPECT_EQ(count("Warrior"), 0) << "the hero gave up";
  EXPECT_EQ(count("GameOver"), 1);
  EXPECT_FALSE(ink::game().getGameOver()) << "giving up is not quitting";
}

// Right after a hit the hero cannot be hurt for a while; giving up must end the run then as
// well, by the menu or by the key, and the same way: the hero dies into the game-over screen.
class GiveUpWhileInvulnerable : public Menus, public ::testing::WithParamInterface<bool> {};

TEST_P(GiveUpWhileInvulnerable, EndsTheRun) {
  startRun();
  auto* hero = first<Player>("Warrior");
  ASSERT_NE(hero, nullptr);
  EventDamage hit(1);
  hero->eventHandler(&hit);
  ASSERT_GT(hero->getInvulnerableTimer(), 0);
  ASSERT_GT(hero->getHealth(), 0);
  if (GetParam()) {
    tap(K::ESCAPE, 1);
    tap(K::DOWNARROW);
    tap(K::DOWNARROW);
    tap(K::RETURN, 1);
    tap(K::DOWNARROW);
    tap(K::RETURN, 3);  // Yes
    EXPECT_EQ(ink::game().overlay(), nullptr);
  } else {
    tap(K::Q, 3);
  }
  EXPECT_EQ(count("Warrior"), 0) << "the hero gave up\n" << screenText();
  EXPECT_EQ(count("GameOver"), 1);
  EXPECT_FALSE(ink::game().getGameOver()) << "giving up is not quitting";
}

INSTANTIATE_TEST_SUITE_P(Menus, GiveUpWhileInvulnerable, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ByTheMenu" : "ByQ"; });

TEST_F(Menus, TheMouseHighlightsAndClicksAndThePadDrivesItToo) {
  startRun();
  tap(K::ESCAPE, 1);
  const ink::Vector quit = cellOf("Quit the game");
  mouseMove(quit.getX(), quit.getY());
  frames(1);
  EXPECT_EQ(pauseMenu()->selected(), PauseMenu::QUIT);
  const ink::Vector opts = cellOf("Options");
  click(ink::Mouse::LEFT, opts.getX(), opts.getY(), 1);
  ASSERT_NE(options(), nullptr) << "a click on Options opens them";
  tap(K::ESCAPE, 1);  // back to the pause menu, saved
  ASSERT_NE(pauseMenu(), nullptr);
  tap(K::ESCAPE, 1);
  ASSERT_EQ(ink::game().overlay(), nullptr);
  // The pad: Start opens the menu, the d-pad moves, A chooses, B goes back.
  auto pad = [](ink::Pad::Button b) {
    feed(RawInput::ofPad(RawInput::PAD_DOWN, b));
    frames(1);
    feed(RawInput::ofPad(RawInput::PAD_UP, b));
    frames(1);
  };
  pad(ink::Pad::START);
  ASSERT_NE(pauseMenu(), nullptr);
  pad(ink::Pad::DPAD_DOWN);
  EXPECT_EQ(pauseMenu()->selected(), PauseMenu::OPTIONS);
  pad(ink::Pad::SOUTH);
  ASSERT_NE(options(), nullptr);
  pad(ink::Pad::EAST);
  ASSERT_NE(pauseMenu(), nullptr);
  pad(ink::Pad::EAST);
  EXPECT_EQ(ink::game().overlay(), nullptr);
  EXPECT_FALSE(ink::game().isPaused());
}

TEST_F(Menus, TheTitlesOptionsApplyAtOnceAndAreSavedBesideTheFilesOtherLines) {
  std::filesystem::create_directories(dir_);
  {
    std::ofstream(dir_ / "ink.cfg") << "# my own\nscale = 2  # big\nfont_size = 18\n";
  }
  tap(K::O, 1);
  ASSERT_NE(options(), nullptr);
  EXPECT_EQ(count("QuestStart"), 1);
  tap(K::LEFTARROW);  // music volume 100 -> 90
  EXPECT_EQ(ink::game().musicVolume(), 90);
  tap(K::DOWNARROW);
  tap(K::DOWNARROW);
  tap(K::DOWNARROW);
  tap(K::LEFTARROW);  // game speed 100 -> 90
  EXPECT_EQ(ink::game().getGameSpeed(), 90);
  tap(K::DOWNARROW);
  tap(K::RETURN);  // reduced motion on
  EXPECT_TRUE(ink::reducedMotion());
  // A key: walk up onto I, then attack onto W, which walking up no longer has... then onto I: a clash.
  while (options()->items()[options()->selected()].label != "Walk up") tap(K::DOWNARROW);
  tap(K::RETURN);
  EXPECT_NE(screenText().find("press a key"), std::string::npos);
  tap(K::I);
  EXPECT_EQ(ink::bindings().keysOf(ink::bindings().find("walk_up")), std::vector<K::Key>{K::I});
  tap(K::DOWNARROW);  // Walk left
  tap(K::RETURN);
  tap(K::I);  // Walk up's: asks
  EXPECT_NE(options()->notice().find("is Walk up's key"), std::string::npos) << options()->notice();
  EXPECT_NE(screenText().find("Return swaps them"), std::string::npos);
  tap(K::RETURN);
  EXPECT_EQ(ink::bindings().keysOf(ink::bindings().find("walk_left")), std::vector<K::Key>{K::I});
  EXPECT_EQ(ink::bindings().keysOf(ink::bindings().find("walk_up")), std::vector<K::Key>{K::A});
  tap(K::ESCAPE, 1);  // leave: saved
  EXPECT_EQ(ink::game().overlay(), nullptr);
  const std::string saved = [&] {
    std::ifstream in(dir_ / "ink.cfg");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  for (const char* line : {"# my own\n", "scale = 2  # big\n", "font_size = 18\n", "music_volume = 90\n",
                           "game_speed = 90\n", "reduced_motion = 1\n", "bind_walk_up = A\n", "bind_walk_left = I\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  EXPECT_EQ(saved.find("bind_attack"), std::string::npos) << "only what was changed is written";
  EXPECT_EQ(logCount("settings saved to"), 1);
  // Back on the title, in play: the new keys walk.
  ink::setReducedMotion(false);
}

TEST_F(Menus, ASaveThatFailsSaysSoOnTheScreenAndInTheLogAndASecondEscLeaves) {
  // The folder of the file is a file: the save cannot be made.
  std::filesystem::create_directories(dir_);
  { std::ofstream(dir_ / "blocker") << "x"; }
  ink::config().set("config", (dir_ / "blocker" / "ink.cfg").string());
  tap(K::O, 1);
  tap(K::LEFTARROW);  // something to save
  tap(K::ESCAPE, 1);
  ASSERT_NE(options(), nullptr) << "a failed save stays to say so";
  EXPECT_NE(screenText().find("NOT SAVED"), std::string::npos) << screenText();
  EXPECT_EQ(logCount("options: not saved:"), 1);
  EXPECT_NE(logText().find("Not a directory"), std::string::npos);
  tap(K::ESCAPE, 1);
  EXPECT_EQ(ink::game().overlay(), nullptr);
}

}  // namespace
