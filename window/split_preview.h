#pragma once

#include "core/text.h"
#include "split/source_count.h"
#include "window/control_states.h"
#include "window/window_channel.h"
#include "window/worker_threads.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qytxt::window {

using SourceCounter = std::function<split::SourceCount(const core::Text& path, const split::FileStamp& stamp,
                                                       const std::function<bool()>& stopRequested)>;

// Keeps the info panel saying what a split of the split panel's source would do. A source is counted
// once and its count kept while the file stays unchanged; one over kCountOnTheSpotLimit is counted
// off the window's thread, the panel showing "未知" for the count meanwhile, so that typing into a
// number field never waits for a count. Used on the window's thread only.
class SplitPreview {
public:
    // Sources up to this size are counted on the spot, too quickly to be seen.
    static constexpr std::int64_t kCountOnTheSpotLimit = std::int64_t{1} << 20;

    // `counter` empty: split::countSource.
    SplitPreview(ControlStates& controls, WorkerThreads& workers, std::shared_ptr<WindowChannel> channel,
                 SourceCounter counter);

    // Shows the preview of the split panel as it stands.
    void refresh();
    // Gives up the count under way, if any.
    void stopCounting();

private:
    void show(const core::Text& source, const std::optional<split::TextCount>& count);
    void countInBackground(const core::Text& source, const split::FileStamp& stamp);
    void countReady(std::uint64_t request, const core::Text& source, const split::FileStamp& stamp,
                    const split::SourceCount& counted);
    split::TextCount keep(const core::Text& source, const split::FileStamp& stamp, const split::SourceCount& counted);

    ControlStates& m_controls;
    WorkerThreads& m_workers;
    std::shared_ptr<WindowChannel> m_channel;
    SourceCounter m_counter;

    // The latest request to count off the window's thread is the one shown; a count that finishes
    // after a newer request is only kept.
    struct RunningCount {
        core::Text source;
        split::FileStamp stamp;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    split::SourceCountCache m_counts;
    std::optional<RunningCount> m_running;
    std::uint64_t m_request = 0;
};

} // namespace qytxt::window
