#include "win32/start_paths.h"

#include "win32/win_text.h"

#include <windows.h>

#include <shellapi.h>

namespace qytxt::win32 {

std::vector<std::wstring> startArguments()
{
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* all = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!all)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(all[i]);
    LocalFree(all);
    return arguments;
}

void openStartPaths(window::WindowModel& rules, const std::vector<std::wstring>& arguments)
{
    std::vector<core::Text> paths;
    for (const std::wstring& argument : arguments) {
        if (argument.empty())
            continue;
        const DWORD needed = GetFullPathNameW(argument.c_str(), 0, nullptr, nullptr);
        std::wstring absolute(needed, L'\0');
        const DWORD length = GetFullPathNameW(argument.c_str(), needed, absolute.data(), nullptr);
        absolute.resize(length > 0 && length < needed ? length : 0);
        paths.push_back(toText(absolute.empty() ? argument : absolute));
    }
    rules.openStartPaths(paths);
}

} // namespace qytxt::win32
