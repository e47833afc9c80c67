/*
 * Stores the damage and sets the type receivers tell it by.
 */
#include "combat/EventDamage.h"

EventDamage::EventDamage(std::int32_t damage) : damage(damage) { setType(DAMAGE_EVENT); }
