/*
 * Fixes the sprite and type; Projectile does the flying and hitting.
 */
#include "combat/Fireball.h"

Fireball::Fireball(ink::Vector position, int damage) : Projectile(position, damage, "fireball", "Fireball") {}
