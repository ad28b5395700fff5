#pragma once

#include "window/window_model.h"

#include <QObject>
#include <QPoint>

class QListWidget;

namespace qytxt::qt {

// Files dragged from a file manager onto the window, handed to the window's rules by where they are
// dropped: on the split panel, or on the merge list before the entry under the pointer. Drags
// without a local file go on to the controls as before.
class FileDrops : public QObject {
public:
    // Watches the window's split panel and merge list; a child of the window.
    FileDrops(QWidget& window, QWidget& splitPanel, QListWidget& mergeList, window::WindowModel& rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<window::DropTarget> targetAt(QObject* watched, QPoint pos) const;
    int mergeRowAt(QObject* watched, QPoint pos) const;

    QWidget& m_window;
    QWidget& m_splitPanel;
    QListWidget& m_mergeList;
    window::WindowModel& m_rules;
};

} // namespace qytxt::qt
