#pragma once
// SIGINT, SIGTERM and SIGHUP ask every kind of run to stop at the end of the frame it is in; saved
// progress is written as it changes, so nothing is lost. A second signal ends the process at once.
namespace sj {

void CatchStopSignals();
bool StopRequested();
int StopSignal();  // the signal that asked, 0 for none
void ResetStopRequest();  // for tests

}  // namespace sj
