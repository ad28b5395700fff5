#include "qt/start_paths.h"

#include "qt/qt_text.h"

#include <QFileInfo>

namespace qytxt::qt {

void openStartPaths(window::WindowModel& rules, const QStringList& paths)
{
    // The jobs name their output after the folder of a path, so each path gets its folder.
    QStringList absolute;
    for (const QString& path : paths)
        if (!path.isEmpty())
            absolute << QFileInfo(path).absoluteFilePath();
    rules.openStartPaths(toTexts(absolute));
}

} // namespace qytxt::qt
