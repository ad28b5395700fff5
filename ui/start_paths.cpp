#include "ui/start_paths.h"

#include "ui/qt_text.h"

#include <QFileInfo>

namespace qytxt::ui {

void openStartPaths(window::WindowModel& rules, const QStringList& paths)
{
    // The jobs name their output after the folder of a path, so each path gets its folder.
    QStringList absolute;
    for (const QString& path : paths)
        if (!path.isEmpty())
            absolute << QFileInfo(path).absoluteFilePath();
    rules.openStartPaths(toTexts(absolute));
}

} // namespace qytxt::ui
