#pragma once

#include "core/file_error.h"
#include "core/save_file.h"
#include "core/text.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace qytxt::split {

// Parts copied whole wait here without their names and get them in batches: one flush of the disk
// for many parts costs what one part's does, where a split into thousands of small parts would
// otherwise wait on the disk thousands of times. Also keeps count of the parts that could not be
// written. Used by the copying threads at once.
class PartCommits {
public:
    // A part copied whole, and how many bytes it holds.
    void copied(std::int64_t part, core::Text path, core::SaveFile file, std::int64_t bytes);
    void unwritten(std::int64_t part, const core::Text& path, core::FileError error);
    // Names the parts still waiting. Those still waiting when this goes away (a stopped split)
    // never get their names.
    void commitWaiting();

    std::int64_t unwrittenCount() const;
    core::Text firstUnwritten() const; // the lowest-numbered one
    core::FileError firstError() const;

private:
    struct Batch {
        std::vector<core::SaveFile> files;
        std::vector<std::pair<std::int64_t, core::Text>> parts; // number and path of each file
        std::int64_t bytes = 0;
    };
    void commit(Batch& batch);

    mutable std::mutex m_mutex;
    Batch m_waiting;
    std::int64_t m_unwritten = 0;
    std::int64_t m_firstUnwrittenPart = 0;
    core::Text m_firstUnwritten;
    core::FileError m_firstError = core::FileError::None;
};

} // namespace qytxt::split
