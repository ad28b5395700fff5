#include "core/file_ops.h"

#include <utility>

namespace qytxt::core {
namespace {

std::optional<FileStamp> stampOf(const std::optional<FileInfo>& info)
{
    if (!info || info->kind != FileKind::Regular)
        return std::nullopt;
    return FileStamp{info->identity.device, info->identity.inode, info->size, info->modifiedSeconds,
                     info->modifiedNanoseconds};
}

} // namespace

bool isReadableFile(std::string_view path)
{
    return File::openForReading(path).isOpen();
}

std::int32_t fileSize(std::string_view path)
{
    const std::optional<FileInfo> info = fileInfo(path);
    if (!info)
        return -1;
    if (info->kind == FileKind::Folder)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(info->size));
}

FileResult<FolderMade> ensureFolder(std::string_view path)
{
    if (path.empty())
        return FileError::Other;
    // Windows would make (or find) "abc" for "abc.": what is written there would not be where it is said to be.
    if (const FileError problem = nameProblem(path); problem != FileError::None)
        return problem;
    if (createFolder(path))
        return FolderMade::Created;
    const FileError error = lastFileError();
    // Whatever the system says of an existing folder (Linux may say "no permission" before it says
    // "exists"), one is there.
    if (const std::optional<FileInfo> info = fileInfo(path); info && info->kind == FileKind::Folder)
        return FolderMade::Existed;
    return error == FileError::None ? FileError::Other : error;
}

std::optional<FileIdentity> fileIdentity(std::string_view path)
{
    const std::optional<FileInfo> info = fileInfo(path);
    if (!info)
        return std::nullopt;
    return info->identity;
}

std::optional<FileIdentity> regularFileIdentity(std::string_view path)
{
    const std::optional<FileInfo> info = linkInfo(path);
    if (!info || info->kind != FileKind::Regular)
        return std::nullopt;
    return info->identity;
}

std::optional<FileStamp> stampFile(std::string_view path)
{
    return stampOf(fileInfo(path));
}

std::optional<FileStamp> stampOpenFile(const File& file)
{
    return stampOf(file.info());
}

OpenFile OpenFile::open(std::string_view path)
{
    File file = File::openExisting(path);
    const std::optional<FileInfo> info = file.info();
    if (!info || info->kind == FileKind::Folder)
        return {};
    return OpenFile(std::move(file));
}

bool OpenFile::write(std::string_view bytes)
{
    if (!isOpen())
        return false;
    const std::optional<std::int64_t> before = m_file.position();
    if (m_file.writeAll(bytes))
        return true;
    if (before)
        m_file.seek(*before);
    return false;
}

bool OpenFile::close() noexcept
{
    return m_file.close();
}

} // namespace qytxt::core
