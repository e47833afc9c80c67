#pragma once
#include <functional>
// What a player sees of a blow: the struck skunk flashes white, the struck hero red (then it
// blinks while it cannot be hurt), a dying skunk bursts into its own colours, a strike leaves a
// slash where it landed and a miss a puff at the pointer, a frozen skunk is drawn icy, and each
// land has its own ground. Looks only: none of it touches the world or the game's random numbers.
#include "ink/Object.h"
#include "ink/Vector.h"

void showSkunkHit(const ink::Object& skunk);    // the flash of a skunk (the king too) taking damage
void showSkunkDeath(const ink::Object& skunk);  // the burst of a skunk that died
void showHeroHit(const ink::Object& hero);      // the red flash of a hero taking damage
// Whether a hero that cannot be hurt for `invulnerableSteps` more steps is hidden this frame:
// it blinks through the whole window once its flash is over.
bool heroBlinkedOut(const ink::Object& hero, int invulnerableSteps);
void showStrike(ink::Vector where);  // a strike or stab that landed there
void showMiss(ink::Vector where);    // a strike that found no skunk there
int drawFrozen(ink::Object& skunk);  // draws a frozen skunk in its icy tint
// Draws a hero through `draw`: icy while frozen, dimmed in the after-hit blink's off phases.
int drawHero(ink::Object& hero, int invulnerableSteps, bool frozen, const std::function<int()>& draw);
// The looks of an area (a row of the areas' table; -1 the title): its ground, and arrows toward
// its last few skunks out of sight.
void showLand(int areaIndex);
