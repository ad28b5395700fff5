#include "core/file.h"

#include "core/path.h"
#include "core/windows/error_codes.h"
#include "core/windows/file_names.h"

#include <algorithm>
#include <windows.h>

namespace qytxt::core {
namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t handleValue(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

constexpr std::uint64_t kTicksPerSecond = 10'000'000; // a FILETIME counts 100 ns since 1601
constexpr std::uint64_t kTicksTo1970 = 116'444'736'000'000'000;

std::optional<FileInfo> infoOf(HANDLE handle)
{
    FileInfo info;
    BY_HANDLE_FILE_INFORMATION data{};
    if (!::GetFileInformationByHandle(handle, &data)) {
        // A device (NUL, CON) has no such information, and is no file.
        if (::GetFileType(handle) == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR)
            return std::nullopt;
        return info;
    }
    info.identity = {data.dwVolumeSerialNumber, std::uint64_t{data.nFileIndexHigh} << 32 | data.nFileIndexLow};
    info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                : ::GetFileType(handle) == FILE_TYPE_DISK               ? FileKind::Regular
                                                                        : FileKind::Other;
    info.size = static_cast<std::int64_t>(std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow);
    const std::uint64_t ticks =
        std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
    const std::int64_t since1970 = static_cast<std::int64_t>(ticks - kTicksTo1970);
    const auto perSecond = static_cast<std::int64_t>(kTicksPerSecond);
    info.modifiedSeconds = since1970 / perSecond - (since1970 % perSecond < 0 ? 1 : 0);
    info.modifiedNanoseconds = (since1970 - info.modifiedSeconds * perSecond) * 100;
    return info;
}

File openPath(std::string_view path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags)
{
    if (path.empty())
        return {};
    const std::optional<NativeText> native = toNativePath(path);
    if (!native)
        return {};
    const HANDLE handle = ::CreateFileW(native->c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    return File::adopt(handleValue(handle)); // INVALID_HANDLE_VALUE is a closed File
}

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers do not name.
constexpr DWORD kDiskQuotaExceeded = 1295;

// ReadFile and WriteFile take at most 4 GiB at once; a piece of 1 GiB keeps the count exact.
constexpr std::size_t kLargestCall = std::size_t{1} << 30;

} // namespace

bool windows::namesDevice(const NativeText& path)
{
    // The full path of a device's name is the device itself, \\.\CON.
    constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
    wchar_t full[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH && std::wstring_view(full, length).starts_with(kDevicePrefix) &&
           !path.starts_with(kDevicePrefix);
}

FileError windows::nameProblem(const NativeText& path)
{
    if (namesDevice(path))
        return FileError::DeviceName;
    const std::size_t separator = path.find_last_of(L"\\/");
    const NativeTextView name = NativeTextView(path).substr(separator == NativeText::npos ? 0 : separator + 1);
    // "." and ".." are no names but the folder and its parent.
    if (name.find_first_not_of(L'.') == NativeTextView::npos)
        return FileError::None;
    constexpr std::size_t kLongestName = 255;
    if (name.size() > kLongestName)
        return FileError::NameTooLong;
    for (const wchar_t unit : name)
        if (unit < 32 || NativeTextView(L"<>:\"|?*").find(unit) != NativeTextView::npos)
            return FileError::BadName;
    return name.back() == L'.' || name.back() == L' ' ? FileError::BadName : FileError::None;
}

std::optional<FileInfo> fileInfo(std::string_view path)
{
    // Asking for the attributes only conflicts with no other opener's sharing; the backup flag
    // opens folders too.
    const File file = openPath(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return file.isOpen() ? file.info() : std::nullopt;
}

std::optional<FileInfo> linkInfo(std::string_view path)
{
    const File file = openPath(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    std::optional<FileInfo> info = file.isOpen() ? file.info() : std::nullopt;
    // A link (or a junction) opened as itself; other reparse points, such as a file kept in the
    // cloud, are the files they stand for.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (info && ::GetFileInformationByHandleEx(handleOf(file.native()), FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
        info->kind = FileKind::Other;
    return info;
}

FileError windows::fileErrorOf(unsigned long errorNumber)
{
    switch (errorNumber) {
    case ERROR_SUCCESS:
        return FileError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return FileError::MissingFolder;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return FileError::NoPermission;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
        return FileError::DiskFull;
    case ERROR_FILE_TOO_LARGE:
        return FileError::TooLarge;
    case ERROR_FILENAME_EXCED_RANGE:
        return FileError::NameTooLong;
    case ERROR_WRITE_PROTECT:
        return FileError::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileError::InUse;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return FileError::BadName;
    default:
        return FileError::Other;
    }
}

FileError lastFileError()
{
    return windows::fileErrorOf(::GetLastError());
}

FileError nameProblem(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    return native ? windows::nameProblem(*native) : FileError::None;
}

bool createFolder(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    return !path.empty() && native && ::CreateDirectoryW(native->c_str(), nullptr);
}

bool removeEmptyFolder(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    return !path.empty() && native && ::RemoveDirectoryW(native->c_str());
}

FileError removeFile(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    if (path.empty() || !native)
        return FileError::Other;
    return ::DeleteFileW(native->c_str()) ? FileError::None : lastFileError();
}

File File::openForReading(std::string_view path, bool sequential)
{
    // Other programs may read the file meanwhile, and rename or delete it as they may on Linux;
    // they may not write it.
    File file = openPath(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | (sequential ? FILE_FLAG_SEQUENTIAL_SCAN : 0));
    const std::optional<FileInfo> info = file.info();
    if (!info || info->kind != FileKind::Regular)
        return {};
    return file;
}

File File::openExisting(std::string_view path)
{
    return openPath(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL);
}

File File::openForWriting(std::string_view path, bool empty)
{
    // A device's name (a part of a novel called nul, say) would swallow what is written.
    const std::optional<NativeText> native = toNativePath(path);
    if (!native || windows::namesDevice(*native))
        return {};
    // Others may read what is written meanwhile; they may not write it.
    return openPath(path, GENERIC_WRITE, FILE_SHARE_READ, empty ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

std::optional<FileInfo> File::info() const
{
    if (!isOpen())
        return std::nullopt;
    return infoOf(handleOf(m_handle.get()));
}

std::int64_t File::readAt(std::int64_t offset, char* buffer, std::size_t size) const
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD got = 0;
    if (!::ReadFile(handleOf(m_handle.get()), buffer, static_cast<DWORD>(std::min(size, kLargestCall)), &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return got;
}

bool File::writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
        if (!::WriteFile(handleOf(m_handle.get()), bytes.data(), piece, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::optional<std::int64_t> File::position() const
{
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(handleOf(m_handle.get()), LARGE_INTEGER{}, &at, FILE_CURRENT))
        return std::nullopt;
    return at.QuadPart;
}

bool File::seek(std::int64_t position)
{
    LARGE_INTEGER to{};
    to.QuadPart = position;
    return ::SetFilePointerEx(handleOf(m_handle.get()), to, nullptr, FILE_BEGIN);
}

// Windows has no call that starts the writing without waiting for it.
void File::startWriting() noexcept {}

bool File::truncate(std::int64_t length)
{
    // The end of a file is set where its position stands; the position then goes back.
    const std::optional<std::int64_t> was = position();
    if (!was || !seek(length))
        return false;
    const bool cut = ::SetEndOfFile(handleOf(m_handle.get()));
    return seek(*was) && cut;
}

bool NativeFileTraits::close(Handle handle) noexcept
{
    return ::CloseHandle(handleOf(handle));
}

} // namespace qytxt::core
