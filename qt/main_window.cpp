#include "qt/main_window.h"

#include "qt/ad_line.h"
#include "qt/caption_button.h"
#include "qt/file_drops.h"
#include "qt/info_panel.h"
#include "qt/merge_list_box.h"
#include "qt/number_field.h"
#include "qt/program_icon.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace qytxt::qt {

using window::Control;
using window::ControlKind;
using window::ControlPlace;

namespace {

constexpr int kFontPixelSize = 12;

QString captionOf(const ControlPlace& place)
{
    return toQString(core::Text(place.caption));
}

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Every button draws its caption whole, smaller where the button is too narrow for it.
QPushButton* makeButton(QWidget* parent, const QString& caption)
{
    auto* button = new CaptionButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

AdLine* makeAdLine(QWidget* parent)
{
    auto* line = new AdLine(parent);
    line->setTextFormat(Qt::PlainText); // its text comes from a web page
    line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette palette = line->palette();
    const window::Colour colour = window::kAdLineColour;
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    line->setPalette(palette);
    line->setCursor(Qt::ArrowCursor);
    return line;
}

QWidget* makeControl(QWidget* parent, const ControlPlace& place)
{
    switch (place.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(captionOf(place), parent);
    case ControlKind::Label:
        return makeLabel(parent, captionOf(place));
    case ControlKind::PathField:
        return new QLineEdit(captionOf(place), parent);
    case ControlKind::NumberField: {
        auto* field = new NumberField(parent);
        // The arrows of "partsField" are "partsArrows".
        const std::string_view stem = place.name.substr(0, place.name.rfind("Field"));
        field->arrows()->setObjectName(QLatin1String(stem) + QLatin1String("Arrows"));
        field->setText(captionOf(place));
        return field;
    }
    case ControlKind::Button:
        return makeButton(parent, captionOf(place));
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(captionOf(place), parent); // siblings, so they exclude each other
        radio->setChecked(place.checked);
        return radio;
    }
    case ControlKind::InfoPanel:
        return new InfoPanel(parent);
    case ControlKind::ListBox:
        return new MergeListBox(parent);
    case ControlKind::AdLine:
        return makeAdLine(parent);
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(std::move(services))
{
    setWindowTitle(toQString(core::Text(window::texts::kWindowTitle)));
    setWindowIcon(programIcon());
    setFixedSize(window::kClientWidth, window::kClientHeight);
    // The platform's GUI font family, at the size the fixed layout was drawn for: larger sizes
    // push the info panel's fifth line and the longer button captions out of their controls.
    QFont font = QApplication::font();
    font.setPixelSize(kFontPixelSize);
    setFont(font);
    buildControls();
    m_model = std::make_unique<window::WindowModel>(view(), static_cast<window::WindowThread&>(*this), m_services);
    connectEvents();
    new FileDrops(*this, *control(Control::SplitGroup), *static_cast<QListWidget*>(control(Control::MergeList)),
                  *m_model);
}

MainWindow::~MainWindow()
{
    // The rules let go of the window first, while its controls still exist.
    m_model->closing();
    m_model.reset();
}

void MainWindow::buildControls()
{
    // In the table's order: group boxes first, so they lie behind the controls drawn over them.
    for (const ControlPlace& place : window::kWindowLayout) {
        QWidget* widget = makeControl(this, place);
        widget->setObjectName(QLatin1String(place.name));
        const QRect rect(place.x, place.y, place.width, place.height);
        if (auto* field = qobject_cast<NumberField*>(widget))
            field->place(rect);
        else
            widget->setGeometry(rect);
        widget->setEnabled(place.enabled);
        m_controls[static_cast<std::size_t>(place.control)] = widget;
    }
    // The details group's frame line runs across the panel's top rows; the text starts below it.
    QWidget* details = control(Control::SplitDetailsGroup);
    auto* panel = static_cast<InfoPanel*>(control(Control::InfoPanel));
    const int belowFrame = details->y() + details->contentsRect().top();
    panel->setTopInset(std::max(0, belowFrame - panel->y()));
}

void MainWindow::connectEvents()
{
    window::WindowModel* model = m_model.get();
    for (const ControlPlace& place : window::kWindowLayout) {
        QWidget* widget = control(place.control);
        const Control id = place.control;
        switch (place.kind) {
        case ControlKind::Button:
        case ControlKind::RadioButton:
            connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                    [model, id] { model->clicked(id); });
            break;
        case ControlKind::NumberField:
            connect(static_cast<NumberField*>(widget), &NumberField::focusLost, this,
                    [model, id] { model->focusLost(id); });
            connect(static_cast<NumberField*>(widget), &NumberField::stepped, this,
                    [model, id](int direction) { model->stepped(id, direction); });
            [[fallthrough]];
        case ControlKind::PathField:
            connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                    [model, id](const QString& text) { model->textChanged(id, toText(text)); });
            break;
        case ControlKind::ListBox:
            connect(static_cast<QListWidget*>(widget), &QListWidget::currentRowChanged, this,
                    [model](int row) { model->mergeEntryChosen(row); });
            break;
        case ControlKind::AdLine:
            connect(static_cast<AdLine*>(widget), &AdLine::pressed, this, [model] { model->adPressed(); });
            break;
        case ControlKind::GroupBox:
        case ControlKind::Label:
        case ControlKind::InfoPanel:
            break;
        }
    }
}

void MainWindow::setSplitSource(const QString& path)
{
    m_model->setSplitSource(toText(path));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        centreOnScreen();
        m_awaitingFrame = frameMargins().isNull();
    }
    m_model->shown();
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A window manager under X11 frames the window only once it is on the screen, and Qt learns the
    // frame's extents a few events later: the window is centred again by its frame then, once. The
    // user cannot have moved it before: there was no frame to drag.
    if (m_awaitingFrame && !frameMargins().isNull()) {
        m_awaitingFrame = false;
        centreOnScreen();
    }
    return handled;
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // From the window's fixed size and the frame's extents alone: while the manager frames the
    // window, its geometry can pass through sizes it never keeps.
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameMargins();
    const QSize client(window::kClientWidth, window::kClientHeight);
    const QSize outer = client.grownBy(frame);
    const QPoint outerTopLeft =
        area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), client));
}

QMargins MainWindow::frameMargins() const
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // While the manager frames the window, Qt may work the frame out from a geometry the window has
    // not taken yet, with negative sides (0, 0, -531, -545 was seen): no frame is known yet then.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused and never waits for a job.
    m_model->closing();
    event->accept();
    emit closed();
}

void MainWindow::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MainWindow::postAfter(std::chrono::milliseconds delay, std::function<void()> call)
{
    // A timer, not a sleep: the window keeps serving events during the wait.
    QTimer::singleShot(delay, this, std::move(call));
}

} // namespace qytxt::qt
