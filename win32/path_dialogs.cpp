#include "win32/path_dialogs.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace qytxt::win32 {

namespace {

// 文本文件
constexpr wchar_t kFilterName[] = L"\u6587\u672C\u6587\u4EF6";
constexpr COMDLG_FILTERSPEC kTextFiles[] = {{kFilterName, L"*.txt"}};

// Releases a COM interface however the dialog ends.
template <typename Interface> class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface** out() { return &m_pointer; }
    Interface* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    Interface* m_pointer = nullptr;
};

std::wstring pathOf(IShellItem* item)
{
    std::wstring path;
    PWSTR name = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
        path = name;
        CoTaskMemFree(name);
    }
    return path;
}

// What the file dialogs share: the one filter, the existence checks, the initial name.
void setUp(IFileDialog& dialog, const std::wstring& initialName, FILEOPENDIALOGOPTIONS more)
{
    dialog.SetFileTypes(1, kTextFiles);
    dialog.SetFileTypeIndex(1);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.GetOptions(&options);
    dialog.SetOptions(options | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | more);
    if (!initialName.empty())
        dialog.SetFileName(initialName.c_str());
}

} // namespace

std::vector<std::wstring> SystemPathDialogs::openTextFiles(HWND owner, const std::wstring& initialName, bool several)
{
    std::vector<std::wstring> paths;
    ComPointer<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()))))
        return paths;
    setUp(*dialog.operator->(), initialName,
          FOS_FILEMUSTEXIST | (several ? FILEOPENDIALOGOPTIONS{FOS_ALLOWMULTISELECT} : 0u));
    if (FAILED(dialog->Show(owner)))
        return paths;
    ComPointer<IShellItemArray> items;
    if (FAILED(dialog->GetResults(items.out())))
        return paths;
    DWORD count = 0;
    items->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        ComPointer<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, item.out())))
            paths.push_back(pathOf(item.operator->()));
    }
    return paths;
}

std::wstring SystemPathDialogs::saveTextFile(HWND owner, const std::wstring& initialName)
{
    ComPointer<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()))))
        return {};
    // No default extension: the output picker adds ".txt" itself, to a name that lacks it.
    setUp(*dialog.operator->(), initialName, FOS_OVERWRITEPROMPT);
    if (FAILED(dialog->Show(owner)))
        return {};
    ComPointer<IShellItem> item;
    if (FAILED(dialog->GetResult(item.out())))
        return {};
    return pathOf(item.operator->());
}

std::wstring SystemPathDialogs::chooseFolder(HWND owner, const std::wstring& title)
{
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen)
        return {};
    std::wstring path(MAX_PATH, L'\0');
    const bool named = SHGetPathFromIDListW(chosen, path.data());
    CoTaskMemFree(chosen);
    if (!named)
        return {};
    path.resize(wcslen(path.c_str()));
    return path;
}

} // namespace qytxt::win32
