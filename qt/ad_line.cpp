#include "qt/ad_line.h"

#include <QMouseEvent>

namespace qytxt::qt {

void AdLine::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

} // namespace qytxt::qt
