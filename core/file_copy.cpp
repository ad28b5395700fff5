#include "core/file_copy.h"

#include <algorithm>
#include <string_view>

namespace qytxt::core {
namespace {

// Small enough that a stop is seen within a few tens of milliseconds even on a slow disk, large
// enough that the calls cost nothing next to the copying.
constexpr std::int64_t kKernelPiece = std::int64_t{8} << 20;
constexpr std::int64_t kBufferSize = std::int64_t{1} << 20;
// A watcher is mostly done within the first bytes (a text's encoding is told by its first non-ASCII
// ones), so the watched pieces start small and grow to the buffer's size.
constexpr std::int64_t kFirstWatchedPiece = std::int64_t{64} << 10;

bool stopNow(const std::function<bool()>& stopRequested)
{
    return stopRequested && stopRequested();
}

} // namespace

CopyResult FileCopier::copy(const File& source, std::int64_t begin, std::int64_t end, File& target,
                            const std::function<bool()>& stopRequested, CopyWatcher* watcher)
{
    std::int64_t watchedPiece = kFirstWatchedPiece;
    for (std::int64_t at = begin; at < end;) {
        if (stopNow(stopRequested))
            return {CopyStatus::Stopped, at - begin};
        if (watcher != nullptr && watcher->wantsBytes()) {
            const CopyResult piece =
                copyThroughBuffer(source, at, std::min(end, at + watchedPiece), target, {}, watcher);
            watchedPiece = std::min(kBufferSize, 2 * watchedPiece);
            at += piece.copied;
            if (piece.status != CopyStatus::Copied)
                return {piece.status, at - begin, piece.error};
            continue;
        }
        const std::int64_t got = copyInKernel(source, at, target, std::min(kKernelPiece, end - at));
        if (got > 0) {
            at += got;
            // The disk writes while the next piece is copied, not all at the flush that ends the file.
            target.startWriting();
            continue;
        }
        if (got == 0)
            return {CopyStatus::SourceEnded, at - begin};
        // Refused, or failed: reading and writing ourselves either copies the rest or tells a read
        // failure from a write failure, which the kernel's error does not.
        CopyResult rest = copyThroughBuffer(source, at, end, target, stopRequested, watcher);
        rest.copied += at - begin;
        return rest;
    }
    return {CopyStatus::Copied, end > begin ? end - begin : 0};
}

CopyResult FileCopier::copyThroughBuffer(const File& source, std::int64_t begin, std::int64_t end, File& target,
                                         const std::function<bool()>& stopRequested, CopyWatcher* watcher)
{
    // Not zeroed: a watched copy uses only its first pages, and zeroing the rest cost more than the copy.
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(kBufferSize));
    for (std::int64_t at = begin; at < end;) {
        if (stopNow(stopRequested))
            return {CopyStatus::Stopped, at - begin};
        const std::int64_t got =
            source.readAt(at, m_buffer.get(), static_cast<std::size_t>(std::min(kBufferSize, end - at)));
        if (got < 0)
            return {CopyStatus::ReadFailed, at - begin, lastFileError()};
        if (got == 0)
            return {CopyStatus::SourceEnded, at - begin};
        const std::string_view bytes(m_buffer.get(), static_cast<std::size_t>(got));
        if (watcher != nullptr && watcher->wantsBytes())
            watcher->see(bytes);
        if (!target.writeAll(bytes)) // what a partial write left is not counted
            return {CopyStatus::WriteFailed, at - begin, lastFileError()};
        at += got;
    }
    return {CopyStatus::Copied, end - begin};
}

} // namespace qytxt::core
