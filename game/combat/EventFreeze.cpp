/*
 * The type alone is the message; no duration travels with it.
 */
#include "combat/EventFreeze.h"

EventFreeze::EventFreeze() { setType(FREEZE_EVENT); }
