#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace qytxt::qt::testing {

// What the user sees of a control: the window drawn over the control's rectangle.
inline QImage drawn(QWidget& window, QWidget* control)
{
    return window.grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a text was drawn (the pixels that differ between the control drawn with and without it),
// and in how many lines: runs of rows with ink.
struct Ink {
    QRect bounds;
    int lines = 0;
};

inline Ink inkOf(const QImage& with, const QImage& without)
{
    Ink ink;
    bool inLine = false;
    for (int y = 0; y < with.height(); ++y) {
        bool rowInk = false;
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60) {
                ink.bounds |= QRect(x, y, 1, 1);
                rowInk = true;
            }
        }
        ink.lines += rowInk && !inLine ? 1 : 0;
        inLine = rowInk;
    }
    return ink;
}

} // namespace qytxt::qt::testing
