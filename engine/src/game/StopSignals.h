#pragma once
// SIGINT, SIGTERM and SIGHUP while the engine runs: the first only asks the loop to stop at the
// end of its frame, and ends the program itself when the run has not ended a few seconds later
// (stuck in an open, a write or the sound device); a second ends it at once. Either way the
// screen is given back first.
#include "ink/Backend.h"

namespace ink {

void holdStopSignals(bool on);  // on: noted from now on (and any earlier one forgotten); off: the defaults again
int stopSignal();               // the signal that asked the run to stop, 0 while none has
const char* signalName(int sig);
// What gives the screen back should a second signal end the program; null: nothing to give back.
void setSignalSafeRestore(VideoBackend::SignalSafeRestore restore);

}  // namespace ink
