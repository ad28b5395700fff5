#include "split/byte_source.h"

#include <algorithm>

namespace qytxt::split {
namespace {

// Reads this long or longer are mapped: the pieces of a pass, not the small reads around a cut.
constexpr std::int64_t kMappedRead = kPassReadSize / 2;
// What one mapping covers: few calls for a whole pass, and little of the file resident at once.
constexpr std::int64_t kMappedWindow = std::int64_t{4} << 20;

} // namespace

std::optional<std::string_view> MemorySource::read(std::int64_t offset, std::int64_t length, ReadBuffer&) const
{
    if (offset < 0 || length < 0 || offset > size())
        return std::nullopt;
    return m_bytes.substr(static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(std::min(length, size() - offset)));
}

std::optional<FileSource> FileSource::open(std::string_view path)
{
    core::File file = core::File::openForReading(path, true);
    const std::optional<core::FileInfo> info = file.info();
    if (!info)
        return std::nullopt;
    return FileSource(std::move(file), *info);
}

std::optional<std::string_view> FileSource::read(std::int64_t offset, std::int64_t length, ReadBuffer& buffer) const
{
    if (offset < 0 || length < 0 || offset > m_size || !buffer.whole())
        return std::nullopt;
    length = std::min(length, m_size - offset);
    if (length >= kMappedRead && core::MappedWindow::supported())
        if (const std::optional<std::string_view> mapped = readMapped(offset, length, buffer))
            return mapped;
    std::string& copy = buffer.copy;
    copy.resize(static_cast<std::size_t>(length));
    std::int64_t filled = 0;
    while (filled < length) {
        const std::int64_t got =
            m_file.readAt(offset + filled, copy.data() + filled, static_cast<std::size_t>(length - filled));
        if (got <= 0)
            return std::nullopt; // an error, or the file shrank under us
        filled += got;
    }
    return std::string_view(copy);
}

// Nothing when the window cannot be mapped: the bytes are copied then.
std::optional<std::string_view> FileSource::readMapped(std::int64_t offset, std::int64_t length,
                                                       ReadBuffer& buffer) const
{
    if (!buffer.window)
        buffer.window = std::make_unique<core::MappedWindow>();
    core::MappedWindow& window = *buffer.window;
    const std::int64_t end = offset + length;
    if (!window.isMapped() || offset < window.offset() ||
        end > window.offset() + static_cast<std::int64_t>(window.bytes().size())) {
        const std::int64_t start = offset / kMappedWindow * kMappedWindow;
        const std::int64_t stop = std::min(m_size, std::max(end, start + kMappedWindow));
        if (!window.map(m_file, start, static_cast<std::size_t>(stop - start)))
            return std::nullopt;
    }
    buffer.mappedEnd = std::max(buffer.mappedEnd, end);
    return window.bytes().substr(static_cast<std::size_t>(offset - window.offset()), static_cast<std::size_t>(length));
}

// A file cut short inside a page leaves that page mapped: its bytes past the new end read as zeros,
// with no fault to tell. A file now shorter than the bytes handed out from a window was cut under them.
bool FileSource::stayedWhole(const ReadBuffer& buffer) const
{
    if (!buffer.whole())
        return false;
    if (buffer.mappedEnd == 0)
        return true;
    const std::optional<core::FileInfo> info = m_file.info();
    return info && info->size >= buffer.mappedEnd;
}

FileSource::CopyOutcome FileSource::copyTo(core::FileCopier& copier, std::string_view path, std::int64_t begin,
                                           std::int64_t end, const std::function<bool()>& stopRequested,
                                           std::string_view prefix) const
{
    UnnamedCopy copy = copyUnnamed(copier, path, begin, end, stopRequested, prefix);
    if (copy.file)
        if (const core::FileError error = copy.file->commit(); error != core::FileError::None)
            return {Copy::Failed, error};
    return copy.outcome;
}

FileSource::UnnamedCopy FileSource::copyUnnamed(core::FileCopier& copier, std::string_view path, std::int64_t begin,
                                                std::int64_t end, const std::function<bool()>& stopRequested,
                                                std::string_view prefix) const
{
    // The one unnumbered part of a source kept in its own part folder is the source itself, which
    // already holds exactly these bytes.
    if (prefix.empty() && begin == 0 && end == m_size && core::regularFileIdentity(path) == m_identity)
        return {};
    core::FileResult<core::SaveFile> target = core::SaveFile::create(path, core::SaveFile::Mode::OwnName);
    if (!target)
        return {{Copy::Failed, target.error()}};
    if (const core::FileError error = target->write(prefix); error != core::FileError::None)
        return {{Copy::Failed, error}};
    const core::CopyResult copy = copier.copy(m_file, begin, end, target->file(), stopRequested);
    switch (copy.status) {
    case core::CopyStatus::Copied:
        return {{}, std::move(*target)};
    case core::CopyStatus::Stopped:
        return {{Copy::Stopped}};
    case core::CopyStatus::SourceEnded:
        return {{Copy::Failed}};
    case core::CopyStatus::ReadFailed:
    case core::CopyStatus::WriteFailed:
        break;
    }
    return {{Copy::Failed, copy.error}};
}

} // namespace qytxt::split
