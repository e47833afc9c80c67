#include "StopSignals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace ink {
namespace {

// The handler only notes the signal (all a handler may safely do); the loop stops at the end of
// its frame. Should it not get there (blocked in an open, a write or the audio device), a
// watchdog ends the program a few seconds later as the signal would have; a second signal
// does so at once.
constexpr unsigned kWatchdogSeconds = 3;
volatile std::sig_atomic_t interruptedBy = 0;
std::atomic<VideoBackend::SignalSafeRestore> restoreScreen{nullptr};

void endNow(int sig) {
  if (const VideoBackend::SignalSafeRestore restore = restoreScreen.load()) restore();
  std::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(sig);
}

void onSignal(int sig) {
  if (interruptedBy != 0) {
    endNow(sig);
    return;
  }
  interruptedBy = sig;
  alarm(kWatchdogSeconds);
}

void onWatchdog(int) {
  if (interruptedBy != 0) endNow(interruptedBy);
}
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void holdStopSignals(bool on) {
  if (on) interruptedBy = 0;
  struct sigaction action {};
  action.sa_handler = on ? onSignal : SIG_DFL;
  action.sa_flags = SA_RESTART;  // the libraries under us need not all expect EINTR
  sigemptyset(&action.sa_mask);
  for (int sig : kStopSignals) sigaction(sig, &action, nullptr);
  if (!on) alarm(0);  // the run is over: nothing is left for the watchdog
  struct sigaction watchdog = action;
  watchdog.sa_handler = on ? onWatchdog : SIG_DFL;
  sigaction(SIGALRM, &watchdog, nullptr);
}

int stopSignal() { return interruptedBy; }

const char* signalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void setSignalSafeRestore(VideoBackend::SignalSafeRestore restore) { restoreScreen = restore; }

}  // namespace ink
