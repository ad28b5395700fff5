#pragma once

#include "core/text.h"

#include <string_view>
#include <utility>
#include <variant>

namespace qytxt::core {

// Why a file or folder could not be written, in the words a user can act on. Each system's file
// code tells its own error numbers apart into these.
enum class FileError {
    None,
    MissingFolder,  // the folder on the way does not exist
    NoPermission,   // the folder or file may not be written
    DiskFull,       // no space left, or the user's quota used up
    TooLarge,       // past the largest file the file system holds
    NameTooLong,    // a name past the file system's limit
    ReadOnly,       // the whole file system is read-only
    InUse,          // another program holds the file
    FolderInTheWay, // a folder stands at the file's name
    DeviceName,     // Windows keeps the name for a device (CON, NUL, COM1, also with an extension)
    BadName,        // Windows takes no such name: a character such as ? or :, or a trailing dot or blank
    Other,
};

// The reason as the messages show it ("磁盘空间不足"), in GBK; empty for None.
std::string_view fileErrorText(FileError error);

// Adds the reason to a failure message on a line of its own ("原因：磁盘空间不足"); None adds nothing.
void appendReason(Text& message, FileError error);

// A value, or the reason there is none.
template <typename T> class FileResult {
public:
    FileResult(T value) : m_value(std::move(value)) {}
    FileResult(FileError error) : m_value(error) {}

    explicit operator bool() const noexcept { return std::holds_alternative<T>(m_value); }
    T& operator*() { return std::get<T>(m_value); }
    T* operator->() { return &std::get<T>(m_value); }
    // None when there is a value.
    FileError error() const noexcept
    {
        const FileError* error = std::get_if<FileError>(&m_value);
        return error ? *error : FileError::None;
    }

private:
    std::variant<T, FileError> m_value;
};

} // namespace qytxt::core
