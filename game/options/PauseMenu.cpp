/*
 * Turns keyboard and mouse events into one MenuPanel result, which act() applies to whichever list
 * is up: the menu, or the give-up question while asking_ is set. The same flag picks the list that
 * is drawn, so input and picture stay in step. openGameMenu opens the options alone while a
 * QuestStart object exists.
 */
#include "options/PauseMenu.h"

#include <memory>

#include "combat/HeroTypes.h"
#include "heroes/Player.h"
#include "ink/GameManager.h"
#include "ink/WorldManager.h"
#include "options/OptionsScreen.h"

namespace {

// In the order of Entry, since act() switches on the selected row's number.
const char* const kEntries[PauseMenu::ENTRY_COUNT] = {"Resume", "Options", "Give up the run", "Quit the game"};

}  // namespace

void openGameMenu() {
  if (!ink::world().objectsOfType("QuestStart").empty())
    ink::game().openOverlay(std::make_unique<OptionsScreen>(false));
  else
    ink::game().openOverlay(std::make_unique<PauseMenu>());
}

void PauseMenu::onKeyboard(const ink::EventKeyboard& e) {
  act(asking_ ? question_.onKeyboard(e, 2) : panel_.onKeyboard(e, ENTRY_COUNT));
}

void PauseMenu::onMouse(const ink::EventMouse& e) {
  act(asking_ ? question_.onMouse(e, 2) : panel_.onMouse(e, ENTRY_COUNT));
}

void PauseMenu::act(MenuPanel::Result r) {
  if (asking_) {
    if (r == MenuPanel::BACK || (r == MenuPanel::CHOSEN && question_.selected() == 0)) {
      asking_ = false;
    } else if (r == MenuPanel::CHOSEN) {
      ink::game().closeOverlay();
      // The same give-up as the hero's own key, so it lands while the hero is invulnerable too.
      if (ink::Object* hero = ink::world().getViewFollowing(); hero && isHeroType(hero->getType()))
        if (auto* player = dynamic_cast<Player*>(hero)) player->giveUp();
    }
    // Without this return, a "No" would fall through to the switch, where panel_ still stands on
    // GIVE_UP, and ask again.
    return;
  }
  if (r == MenuPanel::BACK) {
    ink::game().closeOverlay();
    return;
  }
  if (r != MenuPanel::CHOSEN) return;
  switch (panel_.selected()) {
    case RESUME: ink::game().closeOverlay(); break;
    case OPTIONS: ink::game().openOverlay(std::make_unique<OptionsScreen>(true)); break;
    case GIVE_UP:
      asking_ = true;
      // question_ keeps its row between askings, so it is put back on "No" each time.
      question_.select(0);
      break;
    case QUIT: ink::game().setGameOver(true); break;
    default: break;
  }
}

void PauseMenu::draw(ink::CellScreen& screen) {
  if (asking_) {
    question_.draw(screen, "Give up the run?", {{"No, play on", ""}, {"Yes, give up", ""}},
                   "Return chooses   Esc: back to the menu");
    return;
  }
  std::vector<MenuPanel::Item> items;
  for (const char* entry : kEntries) items.push_back({entry, ""});
  panel_.draw(screen, "PAUSED", items, "arrows and Return, or the mouse   Esc: resume");
}
