#include "core/file.h"

#include "core/linux/errno_error.h"
#include "core/path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qytxt::core {
namespace {

int descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

FileInfo infoOf(const struct stat& status)
{
    FileInfo info;
    info.identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    info.kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                : S_ISDIR(status.st_mode) ? FileKind::Folder
                                          : FileKind::Other;
    info.size = static_cast<std::int64_t>(status.st_size);
    info.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    info.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return info;
}

// open(2) of a GBK path, close-on-exec, retried when interrupted.
File openPath(std::string_view path, int flags, mode_t mode = 0)
{
    if (path.empty())
        return {};
    const std::optional<NativeText> native = toNativePath(path);
    if (!native)
        return {};
    int fd;
    do
        fd = ::open(native->c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return File::adopt(fd);
}

// Non-blocking only for the open itself, so that a pipe never makes it wait; the file reads and
// writes the same either way.
bool blockAgain(const File& file)
{
    const int flags = ::fcntl(descriptor(file.native()), F_GETFL);
    return flags >= 0 && ::fcntl(descriptor(file.native()), F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

std::optional<FileInfo> fileInfo(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<NativeText> native = toNativePath(path);
    struct stat status {};
    if (!native || ::stat(native->c_str(), &status) != 0)
        return std::nullopt;
    return infoOf(status);
}

std::optional<FileInfo> linkInfo(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<NativeText> native = toNativePath(path);
    struct stat status {};
    if (!native || ::lstat(native->c_str(), &status) != 0)
        return std::nullopt;
    return infoOf(status);
}

FileError fileErrorOf(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return FileError::None;
    case ENOENT:
    case ENOTDIR:
        return FileError::MissingFolder;
    case EACCES:
    case EPERM:
        return FileError::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    case EFBIG:
        return FileError::TooLarge;
    case ENAMETOOLONG:
        return FileError::NameTooLong;
    case EROFS:
        return FileError::ReadOnly;
    case EBUSY:
    case ETXTBSY:
        return FileError::InUse;
    case EISDIR:
        return FileError::FolderInTheWay;
    default:
        return FileError::Other;
    }
}

FileError lastFileError()
{
    return fileErrorOf(errno);
}

FileError nameProblem(std::string_view)
{
    return FileError::None;
}

bool createFolder(std::string_view path)
{
    if (path.empty())
        return false;
    const std::optional<NativeText> native = toNativePath(path);
    return native && ::mkdir(native->c_str(), 0777) == 0;
}

bool removeEmptyFolder(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    return !path.empty() && native && ::rmdir(native->c_str()) == 0;
}

FileError removeFile(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    if (path.empty() || !native)
        return FileError::Other;
    return ::unlink(native->c_str()) == 0 ? FileError::None : fileErrorOf(errno);
}

File File::openForReading(std::string_view path, bool sequential)
{
    File file = openPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const std::optional<FileInfo> info = file.info();
    if (!info || info->kind != FileKind::Regular || !blockAgain(file))
        return {};
    if (sequential)
        ::posix_fadvise(descriptor(file.native()), 0, 0, POSIX_FADV_SEQUENTIAL);
    return file;
}

File File::openExisting(std::string_view path)
{
    return openPath(path, O_RDWR);
}

File File::openForWriting(std::string_view path, bool empty)
{
    File file = openPath(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | (empty ? O_TRUNC : 0), 0666);
    if (!file.isOpen() || !blockAgain(file))
        return {};
    return file;
}

std::optional<FileInfo> File::info() const
{
    struct stat status {};
    if (!isOpen() || ::fstat(descriptor(m_handle.get()), &status) != 0)
        return std::nullopt;
    return infoOf(status);
}

std::int64_t File::readAt(std::int64_t offset, char* buffer, std::size_t size) const
{
    ssize_t got;
    do
        got = ::pread(descriptor(m_handle.get()), buffer, size, static_cast<off_t>(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

bool File::writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor(m_handle.get()), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::int64_t> File::position() const
{
    const off_t at = ::lseek(descriptor(m_handle.get()), 0, SEEK_CUR);
    if (at < 0)
        return std::nullopt;
    return static_cast<std::int64_t>(at);
}

bool File::seek(std::int64_t position)
{
    return ::lseek(descriptor(m_handle.get()), static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

void File::startWriting() noexcept
{
    // A pipe or a device refuses the call, which does no harm: nothing waits to be written there.
    ::sync_file_range(descriptor(native()), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool File::truncate(std::int64_t length)
{
    return ::ftruncate(descriptor(m_handle.get()), static_cast<off_t>(length)) == 0;
}

bool NativeFileTraits::close(Handle handle) noexcept
{
    return ::close(descriptor(handle)) == 0;
}

} // namespace qytxt::core
