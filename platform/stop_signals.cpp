#include "platform/stop_signals.h"

#include <signal.h>
#include <time.h>

namespace {

struct NamedSignal {
  int number;
  const char* name;
};

// SIGQUIT would dump core and SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU (a CPU time
// limit) would end the program without writing its outputs: the game ends
// on each of them as on SIGTERM.
constexpr NamedSignal kStopSignals[] = {
    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"},
    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"}, {SIGXCPU, "SIGXCPU"},
};

volatile sig_atomic_t caughtSignal = 0;
volatile sig_atomic_t caughtAtSecond = 0;

long MonotonicSecond() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
  return static_cast<long>(now.tv_sec);
}

void NoteStopSignal(int signal) {
  if (caughtSignal == 0) {
    caughtSignal = signal;
    caughtAtSecond = static_cast<sig_atomic_t>(MonotonicSecond());
    return;
  }
  // A repeat within the same second (a closed terminal may send SIGHUP twice)
  // changes nothing; a later one means the game did not stop: end it now.
  if (MonotonicSecond() - caughtAtSecond >= 1) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered with the default action once this handler returns
  }
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (const NamedSignal& stop : kStopSignals) sigaddset(&action.sa_mask, stop.number);
  action.sa_flags = SA_RESTART;
  for (const NamedSignal& stop : kStopSignals) sigaction(stop.number, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int StopSignalCaught() {
  return caughtSignal;
}

const char* StopSignalName(int signal) {
  for (const NamedSignal& stop : kStopSignals) {
    if (stop.number == signal) return stop.name;
  }
  return "a signal";
}
