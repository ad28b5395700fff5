#pragma once

#include "core/file_error.h"
#include "core/unique_handle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// An open file of the system and what the system says of files: the one place that opens, reads
// and writes them. The calls behind it live in core/linux (POSIX) and core/windows (the wide-
// character Windows API); paths are GBK texts, converted there to the system's names.
namespace qytxt::core {

// Tells the file a path leads to from every other, however it is spelled or linked: device and
// inode on Linux, volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class FileKind {
    Regular,
    Folder,
    Other, // a pipe, a device (/dev/null, NUL, CON), a socket
};

struct FileInfo {
    FileIdentity identity;
    FileKind kind = FileKind::Other;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0; // since 1970
    std::int64_t modifiedNanoseconds = 0;
};

// What the path leads to, following links. Nothing when there is nothing (or it cannot be asked).
std::optional<FileInfo> fileInfo(std::string_view path);

// What the path names itself, a link not followed: a link is FileKind::Other.
std::optional<FileInfo> linkInfo(std::string_view path);

// Why the last call of this thread on a file or a path failed, in the words a user can act on: the
// system's own error (errno, GetLastError()) told apart.
FileError lastFileError();

// Why the system would not create a file or folder under the last name of the path as it is
// written. Windows refuses a device's name and the characters it keeps for itself, and silently
// drops a trailing dot or blank, which would make another name than the one reported. Linux takes
// every name as written: None there.
FileError nameProblem(std::string_view path);

// Creates one folder whose parent exists. An existing folder gives false and is left alone.
bool createFolder(std::string_view path);

// Removes a folder only while it is empty. False when it is not, or when it cannot be removed.
bool removeEmptyFolder(std::string_view path);

// Removes the file the path names (a link itself, not what it leads to).
FileError removeFile(std::string_view path);

// The system's handle of an open file: a descriptor on Linux, a HANDLE on Windows, both held as an
// integer whose -1 is none (INVALID_HANDLE_VALUE is -1 too).
struct NativeFileTraits {
    using Handle = std::intptr_t;
    static constexpr Handle invalid() noexcept { return -1; }
    // False when the close failed, which is where a delayed write error shows.
    static bool close(Handle handle) noexcept;
};

// An open file. Move-only; closes itself when it goes away.
class File {
public:
    File() = default;

    // A regular file, for reading. Anything else at the path (a pipe, a device, a folder) is not
    // opened, and nothing waits: opening a pipe could wait for a writer, and reading a device such
    // as /dev/zero never ends. `sequential` tells the system the file is read from start to end.
    static File openForReading(std::string_view path, bool sequential = false);

    // An existing file (or device) for reading and writing, from position 0; never created.
    static File openExisting(std::string_view path);

    // For writing, created when missing and emptied when `empty`, from position 0. A pipe without
    // a reader fails at once instead of waiting for one.
    static File openForWriting(std::string_view path, bool empty);

    bool isOpen() const noexcept { return m_handle.isValid(); }

    std::optional<FileInfo> info() const;

    // Reads at `offset`, so that threads may read one file at once. The bytes read: 0 at the end of
    // the file, -1 on an error. Where the position is left differs between the systems: a file
    // read at offsets is not also read at its position.
    std::int64_t readAt(std::int64_t offset, char* buffer, std::size_t size) const;

    // Writes every byte at the position and moves past them. False on an error.
    bool writeAll(std::string_view bytes);

    std::optional<std::int64_t> position() const;
    bool seek(std::int64_t position);

    // Hands what was written so far to the disk without waiting for it, so that a flush at the end
    // finds most of it there already. Nothing where the system offers no such call (Windows).
    void startWriting() noexcept;

    // Cuts the file (or lengthens it with zero bytes) to `length`; the position stays.
    bool truncate(std::int64_t length);

    // Closes now and tells whether the close succeeded (a delayed write error shows there).
    // Closing a closed file gives true.
    bool close() noexcept { return !isOpen() || m_handle.close(); }

    // The system's own handle, for the system's side of other services.
    std::intptr_t native() const noexcept { return m_handle.get(); }
    // Takes over a handle the system's side opened itself.
    static File adopt(std::intptr_t handle) noexcept
    {
        File file;
        file.m_handle.reset(handle);
        return file;
    }

private:
    UniqueHandle<NativeFileTraits> m_handle;
};

} // namespace qytxt::core
