#include "quest/Win.h"

namespace {

// The hero is still alive here, so it goes too, in any of its types.
const EndScreenRow kWin = {
    .sprite = "win",
    .type = "Win",
    .spectral = true,
    .tune = "victory",
    .removed = {"Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Skunk", "Tree", "Grass",
                "Cactus", "Sand", "Mushroom", "StinkCloud", "ChristmasTree", "Castle", "Weather", "ViewObject"},
    .cancelsBanners = false,
};

}  // namespace

Win::Win() : EndScreen(kWin) {}
