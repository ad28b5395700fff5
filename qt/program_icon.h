#pragma once

#include <QIcon>

namespace qytxt::qt {

// The program's icon, the same drawing the desktop entry names; scalable, so sharp at any size.
QIcon programIcon();

} // namespace qytxt::qt
