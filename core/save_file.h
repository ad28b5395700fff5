#pragma once

#include "core/file_error.h"
#include "core/unique_fd.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace qytxt::core {

// A file written whole and then put in place: it is written without a name (or, where the file
// system cannot do that, under a hidden name beside its path) and given its path by commit(), so
// the path holds either the old file or the new one, never a mix. A write that fails, a discard and
// even a killed process leave the old file as it was and nothing beside it (a hidden name stays
// only after a kill, and only where the file system has no unnamed files).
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

    int fd() const noexcept { return m_fd.get(); }
    bool writesInPlace() const noexcept { return m_inPlace; }
    // What fstat(2) says of the file being written.
    std::optional<struct stat> info() const;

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
    SaveFile(UniqueFd fd, std::string target, std::string temporary, bool inPlace) noexcept;
    static FileResult<SaveFile> createInPlace(const std::string& target);
    static FileResult<SaveFile> createBeside(const std::string& target, const struct stat* old);
    FileError putInPlace();
    FileError nameUnnamedFile();

    UniqueFd m_fd;
    std::string m_target;    // native path
    std::string m_temporary; // native path of a file written under a hidden name; empty otherwise
    bool m_inPlace = false;
};

} // namespace qytxt::core
