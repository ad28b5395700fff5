// What the window's rules set, shown in the Qt window's controls.
#include "qt/main_window.h"

#include "qt/ad_line.h"
#include "qt/info_panel.h"
#include "qt/input_cover.h"
#include "qt/qt_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include <limits>

namespace qytxt::qt {

using window::Control;
using window::ControlKind;

void MainWindow::setText(Control id, const core::Text& text)
{
    QWidget* widget = control(id);
    switch (window::placeOf(id).kind) {
    case ControlKind::PathField:
    case ControlKind::NumberField: {
        auto* field = static_cast<QLineEdit*>(widget);
        const QString shown = toQString(text);
        if (field->text() != shown)
            field->setText(shown);
        break;
    }
    case ControlKind::Button:
    case ControlKind::RadioButton: {
        const QString shown = toDisplayText(text);
        static_cast<QAbstractButton*>(widget)->setText(shown);
        if (id == Control::SplitButton)
            emit splitButtonCaptionChanged(shown);
        else if (id == Control::MergeButton)
            emit mergeButtonCaptionChanged(shown);
        break;
    }
    case ControlKind::Label:
        static_cast<QLabel*>(widget)->setText(toDisplayText(text));
        break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(widget)->setTitle(toDisplayText(text));
        break;
    case ControlKind::InfoPanel:
        static_cast<InfoPanel*>(widget)->setInfoText(toDisplayText(text));
        break;
    case ControlKind::AdLine:
        static_cast<AdLine*>(widget)->setText(toQString(text));
        break;
    case ControlKind::ListBox:
        break;
    }
}

void MainWindow::setEnabled(Control id, bool enabled)
{
    control(id)->setEnabled(enabled);
}

void MainWindow::setChecked(Control radio, bool checked)
{
    static_cast<QRadioButton*>(control(radio))->setChecked(checked);
}

void MainWindow::showMergeList(const std::vector<core::Text>& entries, int current)
{
    auto* list = static_cast<QListWidget*>(control(Control::MergeList));
    list->clear();
    for (const core::Text& entry : entries)
        list->addItem(toQString(entry));
    list->setCurrentRow(current);
    if (current < 0)
        list->clearSelection();
}

void MainWindow::setAdCursor(notices::AdCursor cursor)
{
    control(Control::AdLine)->setCursor(cursor == notices::AdCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MainWindow::setInputCovered(bool covered)
{
    delete m_inputCover;
    m_inputCover = covered ? new InputCover(this) : nullptr;
}

void MainWindow::showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon,
                             std::function<void()> dismissed)
{
    if (!m_services.messages) {
        dismissed();
        return;
    }
    m_services.messages->show(toQString(text), toQString(title), icon, std::move(dismissed));
}

void MainWindow::closeMessages()
{
    if (m_services.messages)
        m_services.messages->closeAll();
}

void MainWindow::openWebAddress(const core::Text& address)
{
    if (m_services.browser)
        m_services.browser->open(webUrl(address));
}

std::vector<core::Text> MainWindow::askForFiles(window::FileQuestion question, const core::Text& initialName)
{
    if (!m_services.dialogs)
        return {};
    const QString initial = toQString(initialName);
    switch (question) {
    case window::FileQuestion::OpenOne:
        return toTexts({m_services.dialogs->openTextFile(initial)});
    case window::FileQuestion::OpenSeveral:
        return toTexts(m_services.dialogs->openTextFiles(initial));
    case window::FileQuestion::Save:
        return toTexts({m_services.dialogs->saveTextFile(initial)});
    }
    return {};
}

core::Text MainWindow::askForFolder(const core::Text& title)
{
    return m_services.dialogs ? toText(m_services.dialogs->chooseFolder(toQString(title))) : core::Text();
}

} // namespace qytxt::qt

namespace qytxt::qt {

int MainWindow::adTextWidth(const core::Text& text)
{
    // The ad line draws its text in its own font, as it stands, on one line.
    return control(Control::AdLine)->fontMetrics().horizontalAdvance(toQString(text));
}

window::PixelSize MainWindow::messageBoxSize(const core::Text& text, const core::Text& title, core::MessageIcon icon)
{
    const QSize box = qt::messageBoxSize(toQString(text), toQString(title), icon);
    // A box gets the frame this window has. Until the platform has framed the window, the frame Qt's
    // dialogs assume then is taken.
    QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        frame = QSize(10, 40);
    return {box.width() + frame.width(), box.height() + frame.height()};
}

window::PixelSize MainWindow::availableScreenSize()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}; // nothing to fit to
    const QSize area = screen->availableGeometry().size();
    return {area.width(), area.height()};
}

} // namespace qytxt::qt
