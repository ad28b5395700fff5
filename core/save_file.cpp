#include "core/save_file.h"

#include <utility>

namespace qytxt::core {

SaveFile::SaveFile(File file, NativeText target, NativeText temporary) noexcept
    : m_file(std::move(file)), m_target(std::move(target)), m_temporary(std::move(temporary))
{
}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : m_file(std::move(other.m_file)), m_target(std::move(other.m_target)),
      m_temporary(std::exchange(other.m_temporary, {}))
{
}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept
{
    if (this != &other) {
        discard();
        m_file = std::move(other.m_file);
        m_target = std::move(other.m_target);
        m_temporary = std::exchange(other.m_temporary, {});
    }
    return *this;
}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::truncate(std::int64_t length)
{
    return m_file.isOpen() && m_file.truncate(length) && m_file.seek(length);
}

} // namespace qytxt::core
