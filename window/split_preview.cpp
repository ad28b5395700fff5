#include "window/split_preview.h"

#include "split/preview.h"
#include "window/split_fields.h"

namespace qytxt::window {

SplitPreview::SplitPreview(ControlStates& controls, WorkerThreads& workers, std::shared_ptr<WindowChannel> channel,
                           SourceCounter counter)
    : m_controls(controls), m_workers(workers), m_channel(std::move(channel)),
      m_counter(counter ? std::move(counter) : SourceCounter(split::countSource))
{
}

void SplitPreview::refresh()
{
    const core::Text& source = m_controls.text(Control::SplitSourceField);
    const std::optional<split::FileStamp> stamp = split::stampFile(source);
    if (!stamp) {
        // No regular file (none, a folder, a pipe or a device): nothing to count, shown as always.
        stopCounting();
        const ChosenSplit chosen = chosenSplit(m_controls);
        m_controls.setText(Control::InfoPanel, split::previewText(source, chosen.mode, chosen.numberText));
        return;
    }
    std::optional<split::TextCount> count = m_counts.find(source, *stamp);
    if (!count && stamp->size > kCountOnTheSpotLimit) {
        countInBackground(source, *stamp);
        return;
    }
    stopCounting();
    if (!count)
        count = keep(source, *stamp, m_counter(source, *stamp, {}));
    show(source, count);
}

void SplitPreview::show(const core::Text& source, const std::optional<split::TextCount>& count)
{
    const ChosenSplit chosen = chosenSplit(m_controls);
    m_controls.setText(Control::InfoPanel,
                       split::previewText(split::countedPreview(source, chosen.mode, chosen.numberText, count)));
}

void SplitPreview::countInBackground(const core::Text& source, const split::FileStamp& stamp)
{
    // Typing in a number field refreshes the preview at each key: the count under way goes on.
    const bool alreadyCounting = m_running && m_running->source == source && m_running->stamp == stamp;
    if (!alreadyCounting) {
        stopCounting();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        const std::uint64_t request = ++m_request;
        m_running = RunningCount{source, stamp, stop};
        // Every count reports back, a stopped one too: the request number tells which is shown.
        const bool started =
            m_workers.start([preview = this, request, source, stamp, stop, channel = m_channel, counter = m_counter] {
                yieldToTheWindow();
                split::SourceCount counted = counter(source, stamp, [stop] { return stop->load(); });
                channel->post([preview, request, source, stamp, counted = std::move(counted)] {
                    preview->countReady(request, source, stamp, counted);
                });
            });
        if (!started) {
            // No thread: the count is taken here, the window waiting for it, rather than never.
            m_running.reset();
            show(source, keep(source, stamp, m_counter(source, stamp, {})));
            return;
        }
    }
    show(source, std::nullopt);
}

void SplitPreview::countReady(std::uint64_t request, const core::Text& source, const split::FileStamp& stamp,
                              const split::SourceCount& counted)
{
    // Kept even when late: the file may be chosen again.
    const split::TextCount count = keep(source, stamp, counted);
    if (!m_running || request != m_request)
        return; // stopped, or a newer request has taken over the panel
    m_running.reset();
    show(source, count);
}

split::TextCount SplitPreview::keep(const core::Text& source, const split::FileStamp& stamp,
                                    const split::SourceCount& counted)
{
    if (counted.reusable)
        m_counts.store(source, stamp, *counted.count);
    return counted.count.value_or(split::TextCount{}); // a file that cannot be read counts as an empty text
}

void SplitPreview::stopCounting()
{
    if (!m_running)
        return;
    m_running->stop->store(true);
    m_running.reset();
}

} // namespace qytxt::window
