#include "window/jobs.h"

#include "window/split_fields.h"
#include "window/window_bridge.h"

namespace qytxt::window {

void Jobs::start(Control button)
{
    if (!m_controls.isEnabled(button))
        return;
    // Disabled at once, so a second click cannot start a second job over the same files.
    m_controls.setEnabled(button, false);
    const bool started = m_workers.start([run = jobOf(button), button, channel = m_channel, jobs = this] {
        const bool stopped = run();
        if (!stopped)
            channel->call([jobs, button] { jobs->ended(button); });
    });
    if (!started)
        ended(button); // no thread, no job: the button is free again and the window goes on
}

std::function<bool()> Jobs::jobOf(Control button) const
{
    if (button == Control::SplitButton)
        return [request = splitRequest(m_controls), bridge = m_bridge, state = m_splitState] {
            return split::runSplitJob(request, *bridge, *state) == split::SplitOutcome::Stopped;
        };
    return [bridge = m_bridge, state = m_mergeState] {
        return merge::runMergeJob(*bridge, *state) == merge::MergeOutcome::Stopped;
    };
}

void Jobs::ended(Control button)
{
    m_controls.setText(button, core::Text(placeOf(button).caption));
    m_controls.setEnabled(button, true);
}

void Jobs::stopAll()
{
    m_splitState->stopRequested = true;
    m_mergeState->stopRequested = true;
}

} // namespace qytxt::window
