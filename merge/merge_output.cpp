#include "merge/merge_output.h"

#include "core/file.h"
#include "core/file_ops.h"

#include <algorithm>

namespace qytxt::merge {
namespace {

constexpr std::size_t kLongestMark = 3;

// Detection rides on the copy: it sees the bytes only until they can no longer change its answer,
// which for most texts is a mark or the first byte that is not UTF-8.
class DetectingWatcher final : public core::CopyWatcher {
public:
    bool wantsBytes() const override { return !detector.settled(); }
    void see(std::string_view bytes) override { detector.feed(bytes); }

    core::EncodingDetector detector;
};

// The first bytes of a file, as many as a mark can have. Nothing when they cannot be read.
std::optional<std::string> readHead(const core::File& file, std::int64_t size)
{
    std::string head(static_cast<std::size_t>(std::min<std::int64_t>(size, kLongestMark)), '\0');
    for (std::size_t got = 0; got < head.size();) {
        const std::int64_t n = file.readAt(static_cast<std::int64_t>(got), head.data() + got, head.size() - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0) {
            head.resize(got); // it shrank meanwhile
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return head;
}

} // namespace

core::FileResult<MergeOutput> MergeOutput::create(const core::Text& path)
{
    std::optional<core::FileIdentity> replaced;
    if (const std::optional<core::FileInfo> info = core::fileInfo(path))
        replaced = info->identity;
    core::FileResult<core::SaveFile> file = core::SaveFile::create(path);
    if (!file)
        return file.error();
    return MergeOutput(std::move(*file), replaced);
}

bool MergeOutput::isOutput(const core::FileIdentity& input) const
{
    const std::optional<core::FileInfo> written = m_file.info();
    return (written && input == written->identity) || input == m_replaced;
}

MergeOutput::Append MergeOutput::append(const core::Text& inputPath, const std::function<bool()>& stopRequested)
{
    const core::File input = core::File::openForReading(inputPath);
    const std::optional<core::FileInfo> info = input.info();
    if (!info || isOutput(info->identity))
        return Append::Unreadable;
    const std::optional<core::FileStamp> before = core::stampOpenFile(input);
    // In place, the old output goes only now that there is an input to take its place.
    if (m_file.writesInPlace() && m_end == 0 && !m_oldEmptied)
        m_oldEmptied = m_file.emptyInPlace();
    const std::int64_t size = info->size;
    const std::optional<std::string> head = readHead(input, size);
    if (!head)
        return Append::Unreadable;
    // The output's mark is the one the input repeats.
    const std::optional<core::TextEncoding> outputMark = core::markedEncoding(m_head);
    const std::size_t skipped =
        m_end > 0 && outputMark && core::markedEncoding(*head) == outputMark ? core::markLength(*head, *outputMark) : 0;
    DetectingWatcher watcher;
    watcher.detector.feed(std::string_view(*head).substr(0, skipped));
    const core::CopyResult copy =
        m_copier.copy(input, static_cast<std::int64_t>(skipped), size, m_file.file(), stopRequested, &watcher);
    switch (copy.status) {
    case core::CopyStatus::Copied:
        // Another program may have written to it meanwhile: what was copied is then neither the old
        // text nor the new one.
        if (before && core::stampOpenFile(input) == before)
            return appended(*head, skipped, copy.copied, watcher.detector);
        [[fallthrough]];
    case core::CopyStatus::SourceEnded:
        m_file.truncate(m_end);
        return Append::Changed;
    case core::CopyStatus::Stopped:
        m_file.truncate(m_end);
        return Append::Stopped;
    case core::CopyStatus::ReadFailed:
        m_file.truncate(m_end);
        return Append::Unreadable;
    case core::CopyStatus::WriteFailed:
        break;
    }
    m_file.truncate(m_end);
    m_writeError = copy.error;
    return Append::WriteFailed;
}

MergeOutput::Append MergeOutput::appended(std::string_view head, std::size_t skipped, std::int64_t copied,
                                          const core::EncodingDetector& detector)
{
    m_end += copied;
    if (m_head.size() < kLongestMark) {
        const auto taken = static_cast<std::size_t>(
            std::min<std::int64_t>(copied, static_cast<std::int64_t>(kLongestMark - m_head.size())));
        m_head.append(head.substr(skipped, taken));
    }
    if (detector.plainAscii())
        return Append::Appended;
    const core::TextEncoding encoding = detector.result().encoding;
    if (!m_encoding)
        m_encoding = encoding;
    return encoding == *m_encoding ? Append::Appended : Append::OtherEncoding;
}

} // namespace qytxt::merge
