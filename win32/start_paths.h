#pragma once

#include "window/window_model.h"

#include <string>
#include <vector>

namespace qytxt::win32 {

// The program's arguments after its own name, as UTF-16.
std::vector<std::wstring> startArguments();

// Files given at start, as the window takes them (window::WindowModel::openStartPaths): a pattern
// such as 小说(*).txt expanded to the files it names, each made absolute first, as the jobs name
// their output after a path's folder.
void openStartPaths(window::WindowModel& rules, const std::vector<std::wstring>& arguments);

} // namespace qytxt::win32
