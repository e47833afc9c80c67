#pragma once
// SIGINT, SIGTERM and SIGHUP while the engine runs: the first only asks the loop to stop at the
// end of its frame; a second ends the program at once, giving the screen back first.
#include "ink/Backend.h"

namespace ink {

void holdStopSignals(bool on);  // on: noted from now on (and any earlier one forgotten); off: the defaults again
int stopSignal();               // the signal that asked the run to stop, 0 while none has
const char* signalName(int sig);
// What gives the screen back should a second signal end the program; null: nothing to give back.
void setSignalSafeRestore(VideoBackend::SignalSafeRestore restore);

}  // namespace ink
