#include "StopSignals.h"

#include <atomic>
#include <csignal>

namespace ink {
namespace {

// The handler only notes the signal (all a handler may safely do); the loop stops at the end of
// its frame. A second one is not asked twice: it ends the program at once, should the loop be stuck.
volatile std::sig_atomic_t interruptedBy = 0;
std::atomic<VideoBackend::SignalSafeRestore> restoreScreen{nullptr};
void onSignal(int sig) {
  if (interruptedBy != 0) {
    if (const VideoBackend::SignalSafeRestore restore = restoreScreen.load()) restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  interruptedBy = sig;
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
