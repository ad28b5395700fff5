#include "qt/program_icon.h"

namespace qytxt::qt {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/qytxt.svg"));
}

} // namespace qytxt::qt
