#include "win32/start_paths.h"

#include "win32/win_text.h"

#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

namespace qytxt::win32 {

namespace {

// The files a pattern such as 小说(*).txt names, in the folder it names; the pattern itself when it
// names none (or is none). The command prompt hands patterns over as typed, where a shell elsewhere
// expands them; only the last part of a path may hold one.
std::vector<std::wstring> expandPattern(const std::wstring& argument)
{
    const std::size_t lastSeparator = argument.find_last_of(L"\\/:");
    const std::size_t nameStart = lastSeparator == std::wstring::npos ? 0 : lastSeparator + 1;
    const std::wstring name = argument.substr(nameStart);
    if (name.find_first_of(L"*?") == std::wstring::npos)
        return {argument};
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(argument.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return {argument};
    std::vector<std::wstring> matches;
    do {
        const std::wstring match = found.cFileName;
        // The system also matches short 8.3 names: *.txt would take a.txt1 by its A~1.TXT.
        if (match != L"." && match != L".." && PathMatchSpecW(match.c_str(), name.c_str()))
            matches.push_back(argument.substr(0, nameStart) + match);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    if (matches.empty())
        return {argument};
    return matches;
}

} // namespace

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
        for (const std::wstring& given : expandPattern(argument)) {
            const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
            std::wstring absolute(needed, L'\0');
            const DWORD length = GetFullPathNameW(given.c_str(), needed, absolute.data(), nullptr);
            absolute.resize(length > 0 && length < needed ? length : 0);
            paths.push_back(toText(absolute.empty() ? given : absolute));
        }
    }
    rules.openStartPaths(paths);
}

} // namespace qytxt::win32
