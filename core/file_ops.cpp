#include "core/file_ops.h"

#include "core/path.h"
#include "core/posix_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qytxt::core {
namespace {

std::optional<struct stat> statPath(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<std::string> native = toNativePath(path);
    struct stat info {};
    if (!native || ::stat(native->c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

std::optional<FileStamp> stampOf(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace

bool isReadableFile(std::string_view path)
{
    struct stat info {};
    return openRegularFile(path, info).isValid();
}

std::int32_t fileSize(std::string_view path)
{
    const std::optional<struct stat> info = statPath(path);
    if (!info)
        return -1;
    if (S_ISDIR(info->st_mode))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(info->st_size));
}

bool createFolder(std::string_view path)
{
    if (path.empty())
        return false;
    const std::optional<std::string> native = toNativePath(path);
    return native && ::mkdir(native->c_str(), 0777) == 0;
}

FileResult<FolderMade> ensureFolder(std::string_view path)
{
    const std::optional<std::string> native = toNativePath(path);
    if (path.empty() || !native)
        return FileError::Other;
    if (::mkdir(native->c_str(), 0777) == 0)
        return FolderMade::Created;
    const int error = errno;
    struct stat info {};
    // Whatever mkdir says of an existing folder (it may say EACCES before it says EEXIST), one is there.
    if (::stat(native->c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return FolderMade::Existed;
    return error == EEXIST ? FileError::Other : fileErrorOf(error);
}

bool removeEmptyFolder(std::string_view path)
{
    const std::optional<std::string> native = toNativePath(path);
    return !path.empty() && native && ::rmdir(native->c_str()) == 0;
}

FileError removeFile(std::string_view path)
{
    const std::optional<std::string> native = toNativePath(path);
    if (path.empty() || !native)
        return FileError::Other;
    return ::unlink(native->c_str()) == 0 ? FileError::None : fileErrorOf(errno);
}

std::optional<FileIdentity> fileIdentity(std::string_view path)
{
    const std::optional<struct stat> info = statPath(path);
    if (!info)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info->st_dev), static_cast<std::uint64_t>(info->st_ino)};
}

std::optional<FileIdentity> regularFileIdentity(std::string_view path)
{
    const std::optional<std::string> native = toNativePath(path);
    struct stat info {};
    if (path.empty() || !native || ::lstat(native->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileStamp> stampFile(std::string_view path)
{
    const std::optional<struct stat> info = statPath(path);
    return info ? stampOf(*info) : std::nullopt;
}

std::optional<FileStamp> stampOpenFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? stampOf(info) : std::nullopt;
}

OpenFile OpenFile::open(std::string_view path)
{
    UniqueFd fd = openPath(path, O_RDWR);
    if (!fd.isValid())
        return {};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return {};
    return OpenFile(std::move(fd));
}

bool OpenFile::write(std::string_view bytes)
{
    if (!isOpen())
        return false;
    const off_t before = ::lseek(m_fd.get(), 0, SEEK_CUR);
    if (writeAll(m_fd.get(), bytes))
        return true;
    if (before >= 0)
        ::lseek(m_fd.get(), before, SEEK_SET);
    return false;
}

bool OpenFile::close() noexcept
{
    return !m_fd.isValid() || m_fd.close();
}

} // namespace qytxt::core
