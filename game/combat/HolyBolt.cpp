/*
 * Fixes the damage at 1 and passes the type touchBonus() matches.
 */
#include "combat/HolyBolt.h"

HolyBolt::HolyBolt(ink::Vector position) : Projectile(position, 1, "holy-bolt", kType) {}
