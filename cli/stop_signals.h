#pragma once

#include <atomic>

namespace qytxt::cli {

// Ctrl-C, a closed terminal and a request to end stop a job as closing the window does, so that it
// leaves nothing half-made; once the job has ended, the program ends as a shell expects of such an
// end. A second Ctrl-C ends the program at once.
//
// On Linux these are SIGINT, SIGHUP and SIGTERM; signals ignored when the program started (nohup)
// stay ignored. On Windows they are the console's Ctrl-C, Ctrl-Break, close, log-off and shut-down
// events; a closed console ends the program once the job has stopped (Windows waits a few seconds
// for that, no longer).
class StopOnSignals {
public:
    explicit StopOnSignals(std::atomic<bool>& stopRequested);
    ~StopOnSignals(); // the handlers that were there before
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Ends the program by the signal that came (on Windows, with the exit code of a program ended by
    // Ctrl-C), once what was printed is flushed. Returns when none came.
    void endBySignalCaught();
};

} // namespace qytxt::cli
