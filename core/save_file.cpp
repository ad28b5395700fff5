#include "core/save_file.h"

#include <utility>

namespace qytxt::core {

SaveFile::SaveFile(File file, NativeText target, NativeText temporary, bool inPlace) noexcept
    : m_file(std::move(file)), m_target(std::move(target)), m_temporary(std::move(temporary)), m_inPlace(inPlace)
{
}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : m_file(std::move(other.m_file)), m_target(std::move(other.m_target)),
      m_temporary(std::exchange(other.m_temporary, {})), m_inPlace(other.m_inPlace)
{
}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept
{
    if (this != &other) {
        discard();
        m_file = std::move(other.m_file);
        m_target = std::move(other.m_target);
        m_temporary = std::exchange(other.m_temporary, {});
        m_inPlace = other.m_inPlace;
    }
    return *this;
}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::emptyInPlace()
{
    const std::optional<FileInfo> file = info();
    return m_inPlace && file && file->kind == FileKind::Regular && truncate(0);
}

FileError SaveFile::write(std::string_view bytes)
{
    return m_file.writeAll(bytes) ? FileError::None : lastFileError();
}

bool SaveFile::truncate(std::int64_t length)
{
    return m_file.isOpen() && m_file.truncate(length) && m_file.seek(length);
}

} // namespace qytxt::core
