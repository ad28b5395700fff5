#include "core/file_error.h"

namespace qytxt::core {

std::string_view fileErrorText(FileError error)
{
    switch (error) {
    case FileError::None:
        return {};
    case FileError::MissingFolder: // 文件夹不存在
        return "\xCE\xC4\xBC\xFE\xBC\xD0\xB2\xBB\xB4\xE6\xD4\xDA";
    case FileError::NoPermission: // 没有写入权限
        return "\xC3\xBB\xD3\xD0\xD0\xB4\xC8\xEB\xC8\xA8\xCF\xDE";
    case FileError::DiskFull: // 磁盘空间不足
        return "\xB4\xC5\xC5\xCC\xBF\xD5\xBC\xE4\xB2\xBB\xD7\xE3";
    case FileError::TooLarge: // 文件超过文件系统允许的大小
        return "\xCE\xC4\xBC\xFE\xB3\xAC\xB9\xFD\xCE\xC4\xBC\xFE\xCF\xB5\xCD\xB3\xD4\xCA\xD0\xED\xB5\xC4\xB4\xF3\xD0"
               "\xA1";
    case FileError::NameTooLong: // 文件名过长
        return "\xCE\xC4\xBC\xFE\xC3\xFB\xB9\xFD\xB3\xA4";
    case FileError::ReadOnly: // 磁盘为只读
        return "\xB4\xC5\xC5\xCC\xCE\xAA\xD6\xBB\xB6\xC1";
    case FileError::InUse: // 文件正被其他程序使用
        return "\xCE\xC4\xBC\xFE\xD5\xFD\xB1\xBB\xC6\xE4\xCB\xFB\xB3\xCC\xD0\xF2\xCA\xB9\xD3\xC3";
    case FileError::FolderInTheWay: // 该位置已有同名文件夹
        return "\xB8\xC3\xCE\xBB\xD6\xC3\xD2\xD1\xD3\xD0\xCD\xAC\xC3\xFB\xCE\xC4\xBC\xFE\xBC\xD0";
    case FileError::Other: // 未知错误
        break;
    }
    return "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3";
}

void appendReason(Text& message, FileError error)
{
    if (error == FileError::None)
        return;
    message.append("\r\n\xD4\xAD\xD2\xF2\xA3\xBA").append(fileErrorText(error)); // 原因：
}

} // namespace qytxt::core
