#include "app/stop_signal.h"

#include <csignal>

namespace sj {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // One signal stops the run cleanly; a second one (a run stuck inside a frame) kills it.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal closed: stop as for SIGTERM
}

bool StopRequested() { return stopSignal != 0; }
int StopSignal() { return stopSignal; }
void ResetStopRequest() { stopSignal = 0; }

}  // namespace sj
