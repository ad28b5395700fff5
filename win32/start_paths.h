#pragma once

#include "window/window_model.h"

#include <string>
#include <vector>

namespace qytxt::win32 {

// The program's arguments after its own name, as UTF-16.
std::vector<std::wstring> startArguments();

// Files given at start, as the window takes them (window::WindowModel::openStartPaths): each made
// absolute first, as the jobs name their output after a path's folder.
void openStartPaths(window::WindowModel& rules, const std::vector<std::wstring>& arguments);

} // namespace qytxt::win32
