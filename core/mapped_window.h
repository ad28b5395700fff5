#pragma once

#include "core/file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A stretch of a regular file mapped into memory for reading: a pass over a large file then reads
// the system's cached pages where they are instead of copying each of them first. Where the system
// offers no safe mapping (Windows, for now) nothing is ever mapped and callers read as before.
namespace qytxt::core {

class MappedWindow {
public:
    // Whether windows can be mapped on this system at all.
    static bool supported() noexcept;

    MappedWindow() = default;
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;
    ~MappedWindow() { unmap(); }

    // Maps bytes [offset, offset + length) of `file`, in place of what was mapped before. False when
    // the system will not; nothing is mapped then.
    bool map(const File& file, std::int64_t offset, std::size_t length);
    void unmap() noexcept;

    bool isMapped() const noexcept { return m_address != nullptr; }
    std::int64_t offset() const noexcept { return m_offset; }
    // The mapped bytes; they last until the next map() or unmap().
    std::string_view bytes() const noexcept;

    // True once bytes of any window this one mapped were gone when read: the file was cut short (or
    // its disk failed) while it was mapped. Those bytes read as zeros, where the system would have
    // ended the process, so whatever was made of them must be thrown away.
    bool lostBytes() const noexcept;

private:
    void* m_address = nullptr;
    std::size_t m_mappedLength = 0; // from the page the window starts in
    std::size_t m_lead = 0;         // bytes of that page before the offset
    std::size_t m_length = 0;
    std::int64_t m_offset = 0;
    int m_guard = -1; // this window's place among the guarded ones, while mapped
    bool m_lost = false;
};

} // namespace qytxt::core
