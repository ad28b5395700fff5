#include "split/part_commits.h"

namespace qytxt::split {
namespace {

// A batch is committed at whichever comes first: the flush of many small parts is one wait on the
// disk, and a few large ones are waited for anyway.
constexpr std::size_t kBatchParts = 128;
constexpr std::int64_t kBatchBytes = std::int64_t{64} << 20;

} // namespace

void PartCommits::copied(std::int64_t part, core::Text path, core::SaveFile file, std::int64_t bytes)
{
    Batch full;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.files.push_back(std::move(file));
        m_waiting.parts.emplace_back(part, std::move(path));
        m_waiting.bytes += bytes;
        if (m_waiting.files.size() < kBatchParts && m_waiting.bytes < kBatchBytes)
            return;
        full = std::exchange(m_waiting, {});
    }
    commit(full); // outside the lock: the other thread goes on copying meanwhile
}

void PartCommits::commitWaiting()
{
    Batch rest;
    {
        const std::lock_guard lock(m_mutex);
        rest = std::exchange(m_waiting, {});
    }
    commit(rest);
}

void PartCommits::commit(Batch& batch)
{
    const std::vector<core::FileError> errors = core::SaveFile::commitAll(batch.files);
    for (std::size_t i = 0; i < errors.size(); ++i)
        if (errors[i] != core::FileError::None)
            unwritten(batch.parts[i].first, batch.parts[i].second, errors[i]);
}

void PartCommits::unwritten(std::int64_t part, const core::Text& path, core::FileError error)
{
    const std::lock_guard lock(m_mutex);
    ++m_unwritten;
    if (m_firstUnwrittenPart == 0 || part < m_firstUnwrittenPart) {
        m_firstUnwrittenPart = part;
        m_firstUnwritten = path;
        m_firstError = error;
    }
}

std::int64_t PartCommits::unwrittenCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_unwritten;
}

core::Text PartCommits::firstUnwritten() const
{
    const std::lock_guard lock(m_mutex);
    return m_firstUnwritten;
}

core::FileError PartCommits::firstError() const
{
    const std::lock_guard lock(m_mutex);
    return m_firstError;
}

} // namespace qytxt::split
