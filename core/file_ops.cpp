#include "core/file_ops.h"

#include <utility>

namespace qytxt::core {

std::int32_t fileSize(std::string_view path)
{
    const std::optional<FileInfo> info = fileInfo(path);
    if (!info)
        return -1;
    if (info->kind == FileKind::Folder)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(info->size));
}

std::optional<FileIdentity> fileIdentity(std::string_view path)
{
    const std::optional<FileInfo> info = fileInfo(path);
    if (!info)
        return std::nullopt;
    return info->identity;
}

std::optional<FileStamp> stampFile(std::string_view path)
{
    const std::optional<FileInfo> info = fileInfo(path);
    if (!info || info->kind != FileKind::Regular)
        return std::nullopt;
    return FileStamp{info->identity.device, info->identity.inode, info->size, info->modifiedSeconds,
                     info->modifiedNanoseconds};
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
