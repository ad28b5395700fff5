#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qytxt::win32 {

// The platform dialogs of the pickers: the chosen paths, none when the user cancelled. Tests answer
// them themselves.
class PathDialogs {
public:
    virtual ~PathDialogs() = default;
    // Lists "*.txt" files; the chosen files must exist.
    virtual std::vector<std::wstring> openTextFiles(HWND owner, const std::wstring& initialName, bool several) = 0;
    // Lists "*.txt" files; asks before replacing an existing file.
    virtual std::wstring saveTextFile(HWND owner, const std::wstring& initialName) = 0;
    // The empty string when cancelled, or for a choice that is no folder of the file system.
    virtual std::wstring chooseFolder(HWND owner, const std::wstring& title) = 0;
};

// The common item dialog (IFileOpenDialog, IFileSaveDialog) and the shell's folder browser.
class SystemPathDialogs final : public PathDialogs {
public:
    std::vector<std::wstring> openTextFiles(HWND owner, const std::wstring& initialName, bool several) override;
    std::wstring saveTextFile(HWND owner, const std::wstring& initialName) override;
    std::wstring chooseFolder(HWND owner, const std::wstring& title) override;
};

} // namespace qytxt::win32
