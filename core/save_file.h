#pragma once

#include "core/file.h"
#include "core/native_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qytxt::core {

// A file written whole and then put in place: it is written under a new name beside its path and
// renamed over it by commit(), so the path holds either the old file or the new one, never a mix,
// and a write that fails leaves the old file as it was. The new file gets the old one's owner and
// permissions (on Windows, its attributes).
//
// Written in place instead, as a plain file opened for writing: an existing path that is not a
// regular file (a device or a pipe, which a rename would replace), and on Linux a path whose folder
// takes no new file while the file itself may be written. Windows refuses a device (CON is the
// console, and so is CON.txt on all but the newest Windows): an output there would never become a
// file.
//
// The system's side lives in core/linux and core/windows.
class SaveFile {
public:
    // Nothing when the file can be written neither way (a missing folder, a folder at the path,
    // no permission, a pipe nobody reads).
    static std::optional<SaveFile> create(std::string_view path);

    SaveFile(SaveFile&& other) noexcept;
    SaveFile& operator=(SaveFile&& other) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile();

    File& file() noexcept { return m_file; }
    bool writesInPlace() const noexcept { return m_temporary.empty(); }
    // What the system says of the file being written.
    std::optional<FileInfo> info() const { return m_file.info(); }

    // Cuts what was written back to `length` bytes and goes on writing from there. False where the
    // file cannot be cut (a device, a pipe).
    bool truncate(std::int64_t length);

    // Closes the file and puts it in place. False when the close or the rename fails (a delayed
    // write error, a full quota): the new file is then removed and the path keeps its old file.
    bool commit();

    // Closes the file and removes it when it was written beside the path, which keeps its old file.
    // A file written in place keeps what was written.
    void discard() noexcept;

private:
    SaveFile(File file, NativeText target, NativeText temporary) noexcept;

    File m_file;
    NativeText m_target;    // the system's name
    NativeText m_temporary; // the system's name of the new file; empty when writing in place
};

} // namespace qytxt::core
