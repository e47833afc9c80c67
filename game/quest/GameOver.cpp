#include "quest/GameOver.h"

namespace {

// Besides the run's scenery, skunks, reticle and HUD, whatever could still lead on once the
// title screen is back: a hero built by a banner that ran out while this screen showed, and
// the banners themselves (cancelled, so they build nothing).
const EndScreenRow kGameOver = {
    .sprite = "gameover",
    .type = "GameOver",
    .spectral = false,
    .tune = "game over",
    .removed = {"Skunk", "Reticle", "Tree", "Grass", "Cactus", "Sand", "Mushroom", "StinkCloud", "ChristmasTree",
                "Castle", "Weather", "ViewObject", "Player", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue"},
    .cancelsBanners = true,
};

}  // namespace

GameOver::GameOver() : EndScreen(kGameOver) {}
