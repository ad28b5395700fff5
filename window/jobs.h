#pragma once

#include "merge/merge_job.h"
#include "split/split_job.h"
#include "window/control_states.h"
#include "window/window_channel.h"
#include "window/worker_threads.h"

#include <functional>
#include <memory>

namespace qytxt::window {

class WindowBridge;

// The split and the merge, each started by its button on a worker thread of its own. Each job
// claims its kind first, so two jobs of one kind never run at once. Used on the window's thread.
class Jobs {
public:
    Jobs(ControlStates& controls, WorkerThreads& workers, std::shared_ptr<WindowChannel> channel,
         std::shared_ptr<WindowBridge> bridge)
        : m_controls(controls), m_workers(workers), m_channel(std::move(channel)), m_bridge(std::move(bridge))
    {
    }

    // `button` is the split button or the merge button.
    void start(Control button);
    // The window closes: each job stops before its next step, reporting nothing more.
    void stopAll();

private:
    // Runs the job of `button` on the calling thread; true when a stop ended it.
    std::function<bool()> jobOf(Control button) const;
    // Gives the button back its idle caption and frees it.
    void ended(Control button);

    ControlStates& m_controls;
    WorkerThreads& m_workers;
    std::shared_ptr<WindowChannel> m_channel;
    std::shared_ptr<WindowBridge> m_bridge;
    std::shared_ptr<split::SplitJobState> m_splitState = std::make_shared<split::SplitJobState>();
    std::shared_ptr<merge::MergeJobState> m_mergeState = std::make_shared<merge::MergeJobState>();
};

} // namespace qytxt::window
