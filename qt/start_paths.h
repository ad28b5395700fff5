#pragma once

#include "window/window_model.h"

#include <QStringList>

namespace qytxt::qt {

// Files the program was started with, as a desktop's "open with" passes them, handed to the
// window's rules. Relative paths mean the current folder.
void openStartPaths(window::WindowModel& rules, const QStringList& paths);

} // namespace qytxt::qt
