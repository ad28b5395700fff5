#include "qt/file_drops.h"

#include "qt/qt_text.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace qytxt::qt {
namespace {

// Web addresses and other remote items are no files of this machine.
QStringList localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

FileDrops::FileDrops(QWidget& window, QWidget& splitPanel, QListWidget& mergeList, window::WindowModel& rules)
    : QObject(&window), m_window(window), m_splitPanel(splitPanel), m_mergeList(mergeList), m_rules(rules)
{
    // Labels and buttons pass drops on to the window; the fields and the list take them themselves.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (m_splitPanel.geometry().contains(field->geometry()))
            field->installEventFilter(this);
    m_mergeList.viewport()->setAcceptDrops(true);
    m_mergeList.viewport()->installEventFilter(this);
}

std::optional<window::DropTarget> FileDrops::targetAt(QObject* watched, QPoint pos) const
{
    if (watched == m_mergeList.viewport())
        return window::DropTarget::MergeList;
    if (watched != &m_window)
        return window::DropTarget::SplitPanel; // one of the split panel's fields
    if (m_splitPanel.geometry().contains(pos))
        return window::DropTarget::SplitPanel;
    if (m_mergeList.geometry().contains(pos))
        return window::DropTarget::MergeList; // its frame
    return std::nullopt;
}

int FileDrops::mergeRowAt(QObject* watched, QPoint pos) const
{
    const QPoint inList = m_mergeList.viewport()->mapFrom(static_cast<QWidget*>(watched), pos);
    return m_mergeList.indexAt(inList).row(); // -1 below the last entry: the end
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList local = localPaths(drop->mimeData());
    if (local.isEmpty())
        return false;
    const std::vector<core::Text> paths = toTexts(local);
    const QPoint pos = drop->position().toPoint();
    const std::optional<window::DropTarget> target = targetAt(watched, pos);
    if (!target || !m_rules.takesDrop(*target, paths)) {
        drop->ignore();
        return true;
    }
    // Always a copy: a move would let the file manager delete the files it handed over.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_rules.dropped(*target, *target == window::DropTarget::MergeList ? mergeRowAt(watched, pos) : -1, paths);
    return true;
}

} // namespace qytxt::qt
