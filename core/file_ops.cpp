#include "core/file_ops.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace qytxt::core {

bool readFileInto(std::string_view path, ByteSet& bytes)
{
    File file = File::openForReading(path);
    const std::optional<FileInfo> info = file.info();
    if (!info)
        return false;
    try {
        bytes.resize(static_cast<std::size_t>(info->size));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::int64_t got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break; // the file shrank meanwhile: keep what was delivered
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

std::optional<ByteSet> tryReadFile(std::string_view path)
{
    ByteSet bytes;
    if (!readFileInto(path, bytes))
        return std::nullopt;
    return bytes;
}

ByteSet readFile(std::string_view path)
{
    return tryReadFile(path).value_or(ByteSet{});
}

bool writeFile(std::string_view path, std::string_view bytes)
{
    File file = File::openForWriting(path, true);
    if (!file.isOpen())
        return false;
    const bool written = file.writeAll(bytes);
    return file.close() && written;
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
