#pragma once

#include "core/file.h"
#include "core/file_error.h"
#include "core/native_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qytxt::core {

// A file written whole and then put in place: it is written without a name (or, where the file
// system cannot do that, under a hidden name beside its path) and given its path by commit(), so
// the path holds either the old file or the new one, never a mix. A write that fails, a discard and
// even a killed process leave the old file as it was and nothing beside it (a hidden name stays
// only after a kill, and only where the file system has no unnamed files).
//
// Windows has no unnamed files: there the file is always written under a hidden name beside its
// path and moved over it, and only a kill leaves that name behind. Windows also refuses a device
// (CON is the console, and so is CON.txt on all but the newest Windows): an output there would
// never become a file. The system's side lives in core/linux and core/windows.
class SaveFile {
public:
    enum class Mode {
        // A file the user named: a link is followed and the file it leads to replaced (the link
        // kept), with the old file's owner and permissions; a file its owner made read-only is
        // refused. Written in place, as a plain file opened for writing, where the path is not a
        // regular file (a device or a pipe, which a rename would replace) and where the folder takes
        // no new file while the file itself may be written: see emptyInPlace().
        Output,
        // A file of the program's own naming: whatever stands at the name, a link included, is
        // replaced and never written through. Never written in place.
        OwnName,
    };

    static FileResult<SaveFile> create(std::string_view path, Mode mode = Mode::Output);

    SaveFile(SaveFile&& other) noexcept;
    SaveFile& operator=(SaveFile&& other) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile();

    File& file() noexcept { return m_file; }
    bool writesInPlace() const noexcept { return m_inPlace; }
    // What the system says of the file being written.
    std::optional<FileInfo> info() const { return m_file.info(); }

    // A file written in place starts with the old file's bytes, so that nothing is lost before the
    // writer knows it has something to write: this cuts a regular file to nothing (a device or a
    // pipe has nothing to cut). True when the old bytes are gone.
    bool emptyInPlace();

    // Writes every byte at the current position.
    FileError write(std::string_view bytes);

    // Cuts what was written back to `length` bytes and goes on writing from there. False where the
    // file cannot be cut (a device, a pipe).
    bool truncate(std::int64_t length);

    // Puts the file in place once its bytes are on the disk, and closes it. On a failure (a delayed
    // write error, a full quota, a folder at the path) the new file is gone and the path keeps its
    // old file.
    FileError commit();

    // Commits several files, each as commit() does, with one flush of the file system for all of
    // them instead of one each: a split writes thousands of small parts. The reasons, in order.
    static std::vector<FileError> commitAll(std::span<SaveFile> files);

    // Closes the file and leaves the path as it was. A file written in place keeps what was written.
    void discard() noexcept;

private:
    SaveFile(File file, NativeText target, NativeText temporary, bool inPlace) noexcept;
    FileError putInPlace();

    File m_file;
    NativeText m_target;    // the system's name
    NativeText m_temporary; // the system's name of a file written under a hidden name; empty otherwise
    bool m_inPlace = false;
};

} // namespace qytxt::core
