#include "split/split_job.h"

#include "core/file_copy.h"
#include "core/file_ops.h"
#include "core/job_claim.h"
#include "core/numbers.h"
#include "split/byte_source.h"
#include "split/cut_finder.h"
#include "split/line_breaks.h"
#include "split/part_commits.h"
#include "split/part_plan.h"
#include "split/split_naming.h"
#include "split/split_texts.h"
#include "split/stale_parts.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace qytxt::split {
namespace {

core::Text text(std::string_view words)
{
    return core::Text(words);
}

// The last steps of every job that got past the checks: the report, then the idle button.
SplitOutcome report(SplitWindow& window, SplitJobState& state, const core::Text& message, SplitOutcome outcome)
{
    state.running = false;
    window.showMessage(message, text(texts::kMessageTitle), core::MessageIcon::None);
    window.setSplitButtonCaption(text(texts::kCaptionIdle));
    window.setSplitButtonEnabled(true);
    return outcome;
}

// Hands out the parts in order, each with its byte range: the lookups read the source through its
// one buffer, so they are made one at a time, under the lock.
class PartQueue {
public:
    struct Part {
        std::int64_t number = 0;
        core::Text path;
        std::int64_t begin = 0;
        std::optional<std::int64_t> end; // nothing when the source can no longer be read
        std::string_view prefix;
    };

    using PartStart = std::function<std::optional<std::int64_t>(std::int64_t part)>;

    PartQueue(FileSource& source, PartStart partStart, const PartPlan& plan, const core::Text& folder,
              const core::Text& title, std::string_view mark, const std::function<bool()>& stopRequested)
        : m_source(source), m_partStart(std::move(partStart)), m_plan(plan), m_folder(folder), m_title(title),
          m_mark(mark), m_stopRequested(stopRequested)
    {
    }

    // The next part, or nothing once every part is handed out or a stop is asked for.
    std::optional<Part> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped || m_next > m_plan.partCount())
            return std::nullopt;
        if (m_stopRequested()) {
            m_stopped = true;
            return std::nullopt;
        }
        const std::int64_t part = m_next++;
        // The first part starts at the first byte, its mark included, and the last ends at the
        // last, so that nothing before the first cut or after the last one is lost.
        Part result{part,
                    m_plan.isUnnumbered() ? unnumberedPartFilePath(m_folder, m_title)
                                          : partFilePath(m_folder, m_title, part),
                    m_begin, part == m_plan.partCount() ? m_source.size() : m_partStart(part + 1),
                    part == 1 ? std::string_view() : m_mark};
        if (result.end) {
            result.end = std::max(*result.end, m_begin);
            m_begin = *result.end;
        }
        return result;
    }

    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    bool stopped() const
    {
        const std::lock_guard lock(m_mutex);
        return m_stopped;
    }

private:
    FileSource& m_source;
    PartStart m_partStart; // reads the source through its one buffer: called under the lock only
    const PartPlan& m_plan;
    const core::Text& m_folder;
    const core::Text& m_title;
    std::string_view m_mark;
    const std::function<bool()>& m_stopRequested;

    mutable std::mutex m_mutex;
    std::int64_t m_next = 1;
    std::int64_t m_begin = 0;
    bool m_stopped = false;
};

// "分割失败：N个文本无法写入，首个为 <path>" and the reason on a line of its own.
core::Text unwrittenMessage(std::int64_t unwritten, const core::Text& first, core::FileError reason)
{
    core::Text message(texts::kMessageFailed);
    message.append(core::integerToText(unwritten)).append(texts::kMessageUnwrittenCount).append(first);
    core::appendReason(message, reason);
    return message;
}

// "分割完成", with what became of the parts an earlier split into more parts left behind.
std::pair<core::Text, SplitOutcome> completionMessage(const StalePartRemoval& stale)
{
    if (stale.failed > 0) {
        core::Text message(texts::kMessageDoneButStale);
        message.append(core::integerToText(stale.failed))
            .append(texts::kMessageStaleNotRemoved)
            .append(stale.firstFailed);
        core::appendReason(message, stale.firstError);
        return {message, SplitOutcome::Failed};
    }
    if (stale.removed > 0) {
        core::Text message(texts::kMessageDoneStaleRemoved);
        message.append(core::integerToText(stale.removed)).append(texts::kMessageStaleRemovedCount);
        return {message, SplitOutcome::Completed};
    }
    return {text(texts::kMessageDone), SplitOutcome::Completed};
}

// Sources from this size on are copied by two threads at once; below it a second thread gains
// nothing worth its start.
constexpr std::int64_t kSideBySideCopy = std::int64_t{4} << 20;

} // namespace

SplitOutcome runSplitJob(const SplitRequest& request, SplitWindow& window, SplitJobState& state,
                         core::EncodingChoice encoding)
{
    const core::JobClaim claim(state.claimed);
    if (!claim.held())
        return SplitOutcome::Busy;
    if (request.sourcePath.empty()) {
        window.showMessage(text(texts::kMessageNoSource), text(texts::kMessageTitle), core::MessageIcon::None);
        return SplitOutcome::Rejected;
    }
    if (request.outputFolder.empty()) {
        window.showMessage(text(texts::kMessageNoFolder), text(texts::kMessageTitle), core::MessageIcon::None);
        return SplitOutcome::Rejected;
    }
    window.setSplitButtonCaption(text(texts::kCaptionWorking));
    window.setSplitButtonEnabled(false);
    state.running = true;

    // The source is read once to count it and never held whole: the kernel copies each part's
    // bytes from it straight into the part file. Headings are found in the same pass.
    const bool byChapters = request.mode == SplitMode::ByChapters;
    std::optional<HeadingScanner> scanner;
    if (byChapters)
        scanner.emplace(request.headings, encoding);
    std::optional<FileSource> source = FileSource::open(request.sourcePath);
    std::optional<CutFinder> cuts;
    if (source)
        cuts = CutFinder::scan(*source, encoding, scanner ? &*scanner : nullptr);
    if (!cuts)
        return report(window, state, text(texts::kMessageUnreadable), SplitOutcome::Failed);
    if (byChapters && scanner->headings().empty())
        return report(window, state, text(texts::kMessageNoHeadings), SplitOutcome::Failed);

    const std::int64_t units =
        byChapters ? static_cast<std::int64_t>(scanner->headings().size()) : cuts->characterCount();
    const std::optional<PartPlan> plan = PartPlan::make(request.mode, units, core::textToInteger(request.numberText));
    if (!plan)
        return report(window, state, text(texts::kMessageBadNumber), SplitOutcome::Failed);
    if (plan->isRefused())
        return report(window, state, plan->refusal(request.numberText).append(texts::kNothingWritten),
                      SplitOutcome::Failed);

    // Where part `part` (from 2) begins: at its first chapter's heading, or at its first character,
    // moved on to the start of a line when asked.
    const auto partStart = [&](std::int64_t part) -> std::optional<std::int64_t> {
        if (byChapters)
            return scanner->headings()[static_cast<std::size_t>(plan->firstCharacter(part) - 1)].offset;
        std::optional<std::int64_t> at = cuts->byteOffsetAt(2 * (plan->firstCharacter(part) - 1));
        if (at && request.atLines)
            at = nextLineStart(*source, cuts->encoding(), cuts->markLength(), *at);
        return at;
    };

    const core::Text title = textTitle(request.sourcePath);
    const core::Text folder = partFolder(request.outputFolder, title);
    const auto firstPartPath = [&] {
        return plan->isUnnumbered() ? unnumberedPartFilePath(folder, title) : partFilePath(folder, title, 1);
    };
    // An existing folder is reused; one that cannot be made leaves every part unwritten, for its reason.
    core::FileResult<core::FolderMade> made = core::ensureFolder(folder);
    if (!made)
        return report(window, state, unwrittenMessage(plan->partCount(), firstPartPath(), made.error()),
                      SplitOutcome::Failed);
    // A folder this job made and wrote nothing into goes again.
    const auto removeFolderIfUnused = [&] {
        if (*made == core::FolderMade::Created)
            core::removeEmptyFolder(folder);
    };

    // Split by parts counts up to the number as typed, split by size to the part count.
    const core::Text total =
        request.mode == SplitMode::ByParts ? request.numberText : core::integerToText(plan->partCount());
    const bool showProgress = cuts->characterCount() > 0;

    // Every part of a source with a byte order mark opens with that mark, as the source does.
    const std::string_view mark = cuts->markLength() > 0 ? core::byteOrderMark(cuts->encoding()) : std::string_view();
    const std::function<bool()> stopRequested = [&state] { return state.stopRequested.load(); };
    const auto stop = [&state, &removeFolderIfUnused] {
        removeFolderIfUnused();
        state.running = false;
        return SplitOutcome::Stopped;
    };
    PartQueue queue(*source, partStart, *plan, folder, title, mark, stopRequested);
    PartCommits commits;
    std::atomic<std::int64_t> finished{0};
    const auto copyParts = [&queue, &commits, &source, &stopRequested,
                            &finished](core::FileCopier& copier, const std::function<void()>& onCopied) {
        while (std::optional<PartQueue::Part> part = queue.take()) {
            // A source that can no longer be read leaves this part unwritten; the next ones are tried.
            FileSource::UnnamedCopy copy = part->end ? source->copyUnnamed(copier, part->path, part->begin, *part->end,
                                                                           stopRequested, part->prefix)
                                                     : FileSource::UnnamedCopy{{FileSource::Copy::Failed}};
            if (copy.outcome.status == FileSource::Copy::Stopped) {
                queue.stop(); // the unfinished part never gets its name; every part file is whole
                return;
            }
            if (copy.outcome.status == FileSource::Copy::Failed)
                commits.unwritten(part->number, part->path, copy.outcome.error);
            else if (copy.file)
                commits.copied(part->number, std::move(part->path), std::move(*copy.file), *part->end - part->begin);
            ++finished;
            if (onCopied)
                onCopied();
        }
    };
    {
        // The kernel's copying is most of a split's time: a large source is copied by this thread and
        // one more side by side, each taking the next part as it finishes one. Only this thread
        // speaks to the window.
        core::FileCopier helperCopier;
        std::optional<std::jthread> helper;
        if (source->size() >= kSideBySideCopy && plan->partCount() > 1 && std::thread::hardware_concurrency() > 1)
            helper.emplace([&copyParts, &helperCopier] { copyParts(helperCopier, {}); });
        core::FileCopier copier;
        copyParts(copier, [&] {
            if (showProgress)
                window.setSplitButtonCaption(progressCaption(finished.load(), total));
        });
        if (helper) {
            helper.reset(); // waits for the part it is copying
            if (showProgress && !queue.stopped())
                window.setSplitButtonCaption(progressCaption(finished.load(), total));
        }
    }
    // Even a stopped split names the parts it copied whole: they are as good as any.
    commits.commitWaiting();
    if (queue.stopped())
        return stop();
    if (const std::int64_t unwritten = commits.unwrittenCount(); unwritten > 0) {
        removeFolderIfUnused();
        return report(window, state, unwrittenMessage(unwritten, commits.firstUnwritten(), commits.firstError()),
                      SplitOutcome::Failed);
    }
    // Parts numbered above this split's count are an earlier split's: merged with these, they would
    // give another text.
    const auto [message, outcome] =
        completionMessage(removeStaleParts(folder, title, plan->isUnnumbered() ? 0 : plan->partCount()));
    return report(window, state, message, outcome);
}

} // namespace qytxt::split
