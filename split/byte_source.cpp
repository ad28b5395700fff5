#include "split/byte_source.h"

#include <algorithm>

namespace qytxt::split {

std::optional<std::string_view> MemorySource::read(std::int64_t offset, std::int64_t length, std::string&) const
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

std::optional<std::string_view> FileSource::read(std::int64_t offset, std::int64_t length, std::string& buffer) const
{
    if (offset < 0 || length < 0 || offset > m_size)
        return std::nullopt;
    length = std::min(length, m_size - offset);
    buffer.resize(static_cast<std::size_t>(length));
    std::int64_t filled = 0;
    while (filled < length) {
        const std::int64_t got =
            m_file.readAt(offset + filled, buffer.data() + filled, static_cast<std::size_t>(length - filled));
        if (got <= 0)
            return std::nullopt; // an error, or the file shrank under us
        filled += got;
    }
    return std::string_view(buffer);
}

FileSource::Copy FileSource::copyTo(core::FileCopier& copier, std::string_view path, std::int64_t begin,
                                    std::int64_t end, const std::function<bool()>& stopRequested,
                                    std::string_view prefix) const
{
    // Emptied only once it is known not to be the source itself: the one unnumbered part of a
    // source kept in its own part folder is the source, and truncating it would destroy it. (Windows
    // would not even open it for writing while it is open for reading here.)
    const auto isSource = [this](const std::optional<core::FileInfo>& info) {
        return info && info->identity == m_identity;
    };
    const bool wholeSource = prefix.empty() && begin == 0 && end == m_size; // what the source holds
    if (isSource(core::fileInfo(path)))
        return wholeSource ? Copy::Copied : Copy::Failed;
    // A pipe in a part's place fails at once instead of waiting for a reader.
    core::File target = core::File::openForWriting(path, false);
    const std::optional<core::FileInfo> targetInfo = target.info();
    if (!targetInfo)
        return Copy::Failed;
    if (isSource(targetInfo))
        return wholeSource ? Copy::Copied : Copy::Failed;
    // A new part is already empty. Truncating it anyway costs dearly: ext4 then writes an emptied
    // file out to disk as soon as it is closed, in the middle of the split.
    if (targetInfo->size != 0 && !target.truncate(0))
        return Copy::Failed;
    const core::CopyResult copy = target.writeAll(prefix) ? copier.copy(m_file, begin, end, target, stopRequested)
                                                          : core::CopyResult{core::CopyStatus::WriteFailed, 0};
    if (target.close() && copy.status == core::CopyStatus::Copied)
        return Copy::Copied;
    core::removeFile(path);
    return copy.status == core::CopyStatus::Stopped ? Copy::Stopped : Copy::Failed;
}

} // namespace qytxt::split
