#include "core/save_file.h"

#include "core/linux/errno_error.h"
#include "core/path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qytxt::core {
namespace {

int descriptor(const File& file)
{
    return static_cast<int>(file.native());
}

unsigned int randomNumber()
{
    try {
        return std::random_device()();
    } catch (...) {
        return static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

// With its last separator.
std::string folderOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
}

// A hidden name in the target's folder, most likely still free.
std::string hiddenNameBeside(const std::string& target)
{
    char name[32];
    std::snprintf(name, sizeof name, ".qytxt-%08x.tmp", randomNumber());
    return folderOf(target) + name;
}

// An unnamed file is given its name through its entry under /proc, which needs no privilege.
bool canNameUnnamedFiles()
{
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted;
}

std::string procPath(const File& file)
{
    return "/proc/self/fd/" + std::to_string(descriptor(file));
}

// A folder that takes no new file, while a file in it may still be written.
bool refusesNewFiles(FileError error)
{
    return error == FileError::NoPermission;
}

// A file opened for a SaveFile: where it is written, and under which name until it is whole.
struct Opened {
    File file;
    std::string temporary; // empty for an unnamed file and for one written in place
    bool inPlace = false;
};

FileResult<Opened> openInPlace(const std::string& target)
{
    // Not emptied here: see emptyInPlace(). Non-blocking only so that a pipe without a reader fails
    // at once; writes may wait.
    int fd;
    do
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fileErrorOf(errno);
    File file = File::adopt(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fileErrorOf(errno);
    return Opened{std::move(file), {}, true};
}

FileResult<Opened> openBeside(const std::string& target, const struct stat* old)
{
    // A new output gets the permissions any new file gets here; a replaced one keeps its own.
    const mode_t mode = old ? 0600 : 0666;
    const auto adopt = [old](int fd) {
        if (!old)
            return;
        // The owner first: changing it may clear set-id bits that the mode then restores.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only the owner's groups or root may hand a file over; the mode still applies.
        }
        ::fchmod(fd, old->st_mode & 07777);
    };
    if (canNameUnnamedFiles()) {
        const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            adopt(fd);
            return Opened{File::adopt(fd), {}, false};
        }
        // Only a file system without unnamed files gets a hidden name instead.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fileErrorOf(errno);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = hiddenNameBeside(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && (errno == EEXIST || errno == EINTR))
            continue;
        if (fd < 0)
            return fileErrorOf(errno);
        adopt(fd);
        return Opened{File::adopt(fd), std::move(temporary), false};
    }
    return FileError::Other;
}

// `target` becomes the file a link there leads to, when that is what is replaced.
FileResult<Opened> openFor(std::string& target, SaveFile::Mode mode)
{
    struct stat entry {};
    if (::lstat(target.c_str(), &entry) != 0) {
        // A name past the file system's limit is told now, not after the whole file is written.
        if (errno != ENOENT)
            return fileErrorOf(errno);
        FileResult<Opened> beside = openBeside(target, nullptr);
        if (beside || mode == SaveFile::Mode::OwnName || !refusesNewFiles(beside.error()))
            return beside;
        return openInPlace(target);
    }
    if (mode == SaveFile::Mode::OwnName)
        return S_ISDIR(entry.st_mode) ? FileResult<Opened>(FileError::FolderInTheWay) : openBeside(target, nullptr);
    if (S_ISLNK(entry.st_mode)) {
        // The file the link leads to is replaced, and the link kept.
        char* resolved = ::realpath(target.c_str(), nullptr);
        if (!resolved)
            return openInPlace(target);
        target = resolved;
        std::free(resolved);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return openInPlace(target);
    if (!S_ISREG(old.st_mode))
        return openInPlace(target);
    // A file its owner made read-only is not replaced behind its back.
    if (::access(target.c_str(), W_OK) != 0)
        return fileErrorOf(errno);
    FileResult<Opened> beside = openBeside(target, &old);
    if (beside || !refusesNewFiles(beside.error()))
        return beside;
    return openInPlace(target);
}

// Gives an unnamed file its name, replacing what is there.
FileError nameUnnamedFile(const File& file, const std::string& target)
{
    const std::string self = procPath(file);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return FileError::None;
    if (errno != EEXIST)
        return fileErrorOf(errno);
    // Something is at the path: the file gets a hidden name and replaces it in one rename. Only a
    // kill between the two leaves the hidden name behind.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = hiddenNameBeside(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return fileErrorOf(errno);
        }
        if (::rename(temporary.c_str(), target.c_str()) == 0)
            return FileError::None;
        const FileError error = fileErrorOf(errno);
        ::unlink(temporary.c_str());
        return error;
    }
    return FileError::Other;
}

} // namespace

FileResult<SaveFile> SaveFile::create(std::string_view path, Mode mode)
{
    if (path.empty())
        return FileError::MissingFolder;
    const std::optional<NativeText> native = toNativePath(path);
    if (!native)
        return FileError::Other;
    std::string target = *native;
    FileResult<Opened> opened = openFor(target, mode);
    if (!opened)
        return opened.error();
    return SaveFile(std::move(opened->file), std::move(target), std::move(opened->temporary), opened->inPlace);
}

FileError SaveFile::commit()
{
    if (!m_file.isOpen())
        return FileError::Other;
    if (m_inPlace)
        return m_file.close() ? FileError::None : fileErrorOf(errno);
    // On the disk before it has its name, so that not even a power cut leaves the name on a file
    // that is not whole.
    if (::fdatasync(descriptor(m_file)) != 0) {
        const FileError error = fileErrorOf(errno);
        discard();
        return error;
    }
    return putInPlace();
}

std::vector<FileError> SaveFile::commitAll(std::span<SaveFile> files)
{
    std::vector<FileError> errors;
    errors.reserve(files.size());
    // One flush of the whole file system costs what one file's costs; if it fails, each file is
    // flushed on its own to learn which failed.
    const auto written = std::find_if(files.begin(), files.end(),
                                      [](const SaveFile& file) { return file.m_file.isOpen() && !file.m_inPlace; });
    const bool flushed = files.size() > 1 && written != files.end() && ::syncfs(descriptor(written->m_file)) == 0;
    for (SaveFile& file : files)
        errors.push_back(flushed && file.m_file.isOpen() && !file.m_inPlace ? file.putInPlace() : file.commit());
    return errors;
}

FileError SaveFile::putInPlace()
{
    if (m_temporary.empty()) {
        const FileError error = nameUnnamedFile(m_file, m_target);
        m_file = File();
        return error;
    }
    const std::string temporary = std::exchange(m_temporary, {});
    FileError error = m_file.close() ? FileError::None : fileErrorOf(errno);
    if (error == FileError::None && ::rename(temporary.c_str(), m_target.c_str()) != 0)
        error = fileErrorOf(errno);
    if (error != FileError::None)
        ::unlink(temporary.c_str());
    return error;
}

void SaveFile::discard() noexcept
{
    m_file = File();
    if (!m_temporary.empty())
        ::unlink(std::exchange(m_temporary, {}).c_str());
}

} // namespace qytxt::core
