#include "combat/EventDamage.h"

EventDamage::EventDamage(std::int32_t damage) : damage_(damage) { setType(DAMAGE_EVENT); }
