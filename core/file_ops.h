#pragma once

#include "core/file.h"
#include "core/file_error.h"
#include "core/text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// File operations on paths given as GBK texts. Failures are results, never exceptions.
//
// On Windows a writer refuses other writers. POSIX has no such mandatory sharing modes, so on
// Linux these operations cannot refuse other programs; everything else (what is created, written
// and reported) is the same.
namespace qytxt::core {

// True when the path leads to a regular file that can be opened for reading.
bool isReadableFile(std::string_view path);

// The size in bytes as a signed 32-bit number (the low 32 bits), or -1 when nothing is found there.
// A folder reports 0, as a directory entry has no size of its own.
std::int32_t fileSize(std::string_view path);

// Makes sure a folder is at the path, creating it (one level) when nothing is there. A name the
// system would not take as written (nameProblem) is refused, even where a folder already stands at
// the name the system would make of it.
enum class FolderMade { Created, Existed };
FileResult<FolderMade> ensureFolder(std::string_view path);

// Identifies the file a path leads to, however it is spelled or linked.
std::optional<FileIdentity> fileIdentity(std::string_view path);
// The regular file the path names itself, a link not followed; nothing for anything else.
std::optional<FileIdentity> regularFileIdentity(std::string_view path);

// What tells one version of a regular file from another without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// Nothing unless the path leads to a regular file (missing, a folder, a pipe or a device).
std::optional<FileStamp> stampFile(std::string_view path);
// The same of a file held open.
std::optional<FileStamp> stampOpenFile(const File& file);

// An existing file held open for reading and writing, from position 0, written text by text.
// Move-only; closes itself when it goes away.
class OpenFile {
public:
    OpenFile() = default;

    // Never creates the file; a closed OpenFile when the path is empty or cannot be opened.
    static OpenFile open(std::string_view path);

    bool isOpen() const noexcept { return m_file.isOpen(); }

    // Writes the bytes at the current position and moves past them. On a failed write the
    // position goes back to where it was and the result is false; a closed file gives false.
    bool write(std::string_view bytes);

    // False when the close fails, which is where a delayed write error shows (a network file
    // system, a quota). Closing a closed file does nothing and gives true.
    bool close() noexcept;

private:
    explicit OpenFile(File file) noexcept : m_file(std::move(file)) {}
    File m_file;
};

} // namespace qytxt::core
