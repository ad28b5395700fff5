#include "system_conditions.h"

#include <windows.h>

namespace qytxt::testing {

UnwrittenFifo::UnwrittenFifo(std::filesystem::path path, std::chrono::seconds) : m_path(std::move(path)) {}

UnwrittenFifo::~UnwrittenFifo() = default;

WriteProtection::WriteProtection(std::filesystem::path path) : m_path(std::move(path))
{
    const DWORD attributes = ::GetFileAttributesW(m_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return; // a folder's read-only attribute does not keep new files out
    m_mode = attributes;
    m_immutable = ::SetFileAttributesW(m_path.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
}

WriteProtection::~WriteProtection()
{
    if (m_immutable)
        ::SetFileAttributesW(m_path.c_str(), m_mode);
}

bool WriteProtection::held() const
{
    return m_immutable;
}

bool closeWriterBehindItsBack(const std::filesystem::path&)
{
    return false;
}

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

bool setModifiedTime(const std::filesystem::path& path, std::int64_t seconds, std::int64_t nanoseconds)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // 100 ns ticks since 1601.
    const auto ticks = static_cast<std::uint64_t>(seconds * 10'000'000 + nanoseconds / 100) + 116'444'736'000'000'000u;
    const FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    const bool set = ::SetFileTime(handle, nullptr, nullptr, &time);
    ::CloseHandle(handle);
    return set;
}

bool makeSymlink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

UnspelledName unspelledName()
{
    return {std::filesystem::path(std::wstring{wchar_t(0xD800), L'.', L't', L'x', L't'}), "\xED\xA0\x80.txt"};
}

bool handleIsOpen(std::intptr_t native)
{
    DWORD flags = 0;
    return ::GetHandleInformation(reinterpret_cast<HANDLE>(native), &flags);
}

bool closeHandle(std::intptr_t native)
{
    return ::CloseHandle(reinterpret_cast<HANDLE>(native));
}

core::File openForAppending(const std::filesystem::path& path)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    return core::File::adopt(reinterpret_cast<std::intptr_t>(handle));
}

HeldOpenElsewhere::HeldOpenElsewhere(const std::filesystem::path& path)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        m_handle = reinterpret_cast<std::intptr_t>(handle);
}

HeldOpenElsewhere::~HeldOpenElsewhere()
{
    if (held())
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

} // namespace qytxt::testing
