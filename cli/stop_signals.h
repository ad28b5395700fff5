#pragma once

#include <atomic>

namespace qytxt::cli {

// Ctrl-C, a closed terminal and a request to end (SIGINT, SIGHUP, SIGTERM) stop a job as closing
// the window does, so that it leaves nothing half-made; once the job has ended, the program ends
// by that signal, as a shell expects. A second signal ends the program at once. Signals ignored
// when the program started (nohup) stay ignored.
class StopOnSignals {
public:
    explicit StopOnSignals(std::atomic<bool>& stopRequested);
    ~StopOnSignals(); // the handlers that were there before
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Ends the program by the signal that came, once what was printed is flushed. Returns when none came.
    void endBySignalCaught();
};

} // namespace qytxt::cli
