#include "core/save_file.h"

#include "core/path.h"
#include "core/windows/error_codes.h"
#include "core/windows/file_names.h"

#include <chrono>
#include <cwchar>
#include <random>
#include <thread>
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

HANDLE handleOf(const File& file)
{
    return reinterpret_cast<HANDLE>(file.native());
}

// A folder that takes no new file, while a file in it may still be written.
bool refusesNewFiles(FileError error)
{
    return error == FileError::NoPermission;
}

// A file opened for a SaveFile: where it is written, and under which name until it is whole.
struct Opened {
    File file;
    NativeText temporary; // empty for a file written in place
    bool inPlace = false;
};

FileResult<Opened> openInPlace(const NativeText& target)
{
    // Not emptied here: see emptyInPlace(). Others may read it meanwhile, not write it.
    File file = adopt(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        return lastFileError();
    return Opened{std::move(file), {}, true};
}

// Marks the file to be deleted when its handle closes, or takes the mark back. A file marked so goes
// with a killed process as an unnamed file goes on Linux.
bool setDeleteOnClose(const File& file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted;
    return ::SetFileInformationByHandle(handleOf(file), FileDispositionInfo, &disposition, sizeof disposition);
}

// A new file under a hidden name in the target's folder, which nobody else may open meanwhile and
// which is deleted with its handle until it is put in place.
FileResult<Opened> openBeside(const NativeText& target, DWORD attributes)
{
    const std::size_t separator = target.find_last_of(L"\\/:");
    const NativeText folder = separator == NativeText::npos ? NativeText() : target.substr(0, separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[32];
        std::swprintf(name, 32, L".qytxt-%08x.tmp", randomNumber());
        NativeText temporary = folder + name;
        File file = adopt(
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        if (file.isOpen()) {
            // Without the mark (a file system that refuses it), only a kill leaves the name behind.
            setDeleteOnClose(file, true);
            return Opened{std::move(file), std::move(temporary), false};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return windows::fileErrorOf(error);
    }
    return FileError::Other;
}

FileResult<Opened> openFor(const NativeText& target, std::string_view path, SaveFile::Mode mode)
{
    // A device would swallow the output (con.txt is the console): it would never become a file. A
    // name ending in a dot or a blank would become a file under another name. And a name that will
    // not do is told now, not after the whole file is written under a name of this program's.
    if (const FileError problem = windows::nameProblem(target); problem != FileError::None)
        return problem;
    const std::optional<FileInfo> entry = mode == SaveFile::Mode::OwnName ? linkInfo(path) : fileInfo(path);
    if (const DWORD error = ::GetLastError(); !entry && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        return windows::fileErrorOf(error);
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (entry) {
        if (entry->kind == FileKind::Folder)
            return FileError::FolderInTheWay;
        if (mode == SaveFile::Mode::Output) {
            if (entry->kind != FileKind::Regular)
                return FileError::Other;
            // A file its owner made read-only is not replaced behind its back; the new file takes
            // the old one's other attributes (hidden, say).
            attributes = ::GetFileAttributesW(target.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES)
                return lastFileError();
            if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
                return FileError::NoPermission;
            constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
            attributes = (attributes & kKept) != 0 ? attributes & kKept : FILE_ATTRIBUTE_NORMAL;
        }
    }
    FileResult<Opened> beside = openBeside(target, attributes);
    if (beside || mode == SaveFile::Mode::OwnName || !refusesNewFiles(beside.error()))
        return beside;
    return openInPlace(target);
}

// Why the file at the path cannot be replaced, where a move over it was refused: Windows says "access
// denied" both when another program holds it open and when it may not be replaced.
FileError whyNotReplaced(const NativeText& target)
{
    const HANDLE probe = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? FileError::InUse : FileError::NoPermission;
    ::CloseHandle(probe);
    return FileError::NoPermission;
}

// Moves the whole file over the target. A virus scanner or an indexer may hold either file for a
// moment just after it was written: such a refusal is tried again a few times.
FileError moveInPlace(const NativeText& temporary, const NativeText& target)
{
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return FileError::None;
        const DWORD error = ::GetLastError();
        const bool busy =
            error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (attempt == kAttempts || !busy)
            return error == ERROR_ACCESS_DENIED ? whyNotReplaced(target) : windows::fileErrorOf(error);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
    }
}

} // namespace

FileResult<SaveFile> SaveFile::create(std::string_view path, Mode mode)
{
    if (path.empty())
        return FileError::MissingFolder;
    const std::optional<NativeText> native = toNativePath(path);
    if (!native)
        return FileError::Other;
    FileResult<Opened> opened = openFor(*native, path, mode);
    if (!opened)
        return opened.error();
    return SaveFile(std::move(opened->file), *native, std::move(opened->temporary), opened->inPlace);
}

FileError SaveFile::commit()
{
    if (!m_file.isOpen())
        return FileError::Other;
    if (m_inPlace)
        return m_file.close() ? FileError::None : lastFileError();
    // On the disk before it has its name, so that not even a power cut leaves the name on a file
    // that is not whole.
    if (!::FlushFileBuffers(handleOf(m_file))) {
        const FileError error = lastFileError();
        discard();
        return error;
    }
    return putInPlace();
}

std::vector<FileError> SaveFile::commitAll(std::span<SaveFile> files)
{
    // Flushing a whole volume at once takes an administrator: each file is flushed on its own.
    std::vector<FileError> errors;
    errors.reserve(files.size());
    for (SaveFile& file : files)
        errors.push_back(file.commit());
    return errors;
}

FileError SaveFile::putInPlace()
{
    const NativeText temporary = std::exchange(m_temporary, {});
    // Only a kill between the close and the move leaves the hidden name behind. (A file that never
    // took the mark has none to take back.)
    setDeleteOnClose(m_file, false);
    FileError error = m_file.close() ? FileError::None : lastFileError();
    if (error == FileError::None)
        error = moveInPlace(temporary, m_target);
    if (error != FileError::None)
        ::DeleteFileW(temporary.c_str());
    return error;
}

void SaveFile::discard() noexcept
{
    m_file = File();
    if (!m_temporary.empty())
        ::DeleteFileW(std::exchange(m_temporary, {}).c_str());
}

} // namespace qytxt::core
