#include "core/save_file.h"

#include "core/path.h"
#include "core/windows/device_names.h"

#include <chrono>
#include <cwchar>
#include <random>
#include <utility>
#include <windows.h>

namespace qytxt::core {
namespace {

unsigned int randomNumber()
{
    try {
        return std::random_device()();
    } catch (...) {
        return static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

File adopt(HANDLE handle)
{
    return File::adopt(reinterpret_cast<std::intptr_t>(handle));
}

File openInPlace(const NativeText& target)
{
    return adopt(
        ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A new file under a name of its own in the target's folder; nothing when none can be made there.
std::optional<std::pair<File, NativeText>> openBeside(const NativeText& target, DWORD attributes)
{
    const std::size_t separator = target.find_last_of(L"\\/");
    const NativeText folder = separator == NativeText::npos ? NativeText() : target.substr(0, separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[32];
        std::swprintf(name, 32, L".qytxt-%08x.tmp", randomNumber());
        NativeText temporary = folder + name;
        File file = adopt(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        if (file.isOpen())
            return std::pair(std::move(file), std::move(temporary));
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<SaveFile> SaveFile::create(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<NativeText> native = toNativePath(path);
    // A device would swallow the output (con.txt is the console): it would never become a file.
    if (!native || windows::namesDevice(*native))
        return std::nullopt;
    const NativeText& target = *native;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (const std::optional<FileInfo> old = fileInfo(path)) {
        if (old->kind != FileKind::Regular)
            return std::nullopt;
        // A file its owner made read-only is not replaced behind its back; the new file takes the
        // old one's other attributes (hidden, say).
        attributes = ::GetFileAttributesW(target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return std::nullopt;
    }
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    attributes = (attributes & kKept) != 0 ? attributes & kKept : FILE_ATTRIBUTE_NORMAL;
    if (auto beside = openBeside(target, attributes))
        return SaveFile(std::move(beside->first), target, std::move(beside->second));
    // The folder takes no new file: the file itself may still be written.
    File file = openInPlace(target);
    if (!file.isOpen())
        return std::nullopt;
    return SaveFile(std::move(file), target, {});
}

bool SaveFile::commit()
{
    if (!m_file.isOpen())
        return false;
    const bool closed = m_file.close();
    if (writesInPlace())
        return closed;
    const NativeText temporary = std::exchange(m_temporary, {});
    // Fails while another program holds the old file open without letting it be replaced.
    const bool placed = closed && ::MoveFileExW(temporary.c_str(), m_target.c_str(),
                                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed)
        ::DeleteFileW(temporary.c_str());
    return placed;
}

void SaveFile::discard() noexcept
{
    m_file = File();
    if (!m_temporary.empty())
        ::DeleteFileW(std::exchange(m_temporary, {}).c_str());
}

} // namespace qytxt::core
