// Long texts as Qt draws them, on the screen this test is run with (CMake runs it on two): the ad
// line's text inside the line, the message box with its button inside the screen's available area.
#include "drawn_ink.h"
#include "test_services.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

using namespace qytxt::qt;
using namespace qytxt::qt::testing;
using namespace std::chrono_literals;

namespace {

const QString kEllipsis = QStringLiteral("…");

QMessageBox* openBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class LongTextsTest : public WindowFixture {
    Q_OBJECT

private:
    // The window online with one ad that stays up, its message shown by Qt's own boxes at once.
    void openWithAd(const QString& entry)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_services = std::make_unique<TestServices>();
        m_services->online = true;
        m_services->page = adPage(entry);
        m_services->adTimings.blinkShown = 60s;
        m_services->adTimings.pressDelay = 0ms;
        WindowServices services = m_services->make();
        services.messages = std::make_shared<QtMessagePresenter>();
        m_window = std::make_unique<MainWindow>(std::move(services));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(!get<QLabel>("adLine")->text().isEmpty());
    }

private slots:
    void cleanup()
    {
        if (QMessageBox* box = openBox())
            box->close();
        closeWindow();
    }

    void adLineTextInsideTheLine_data()
    {
        QTest::addColumn<QString>("text");
        for (const int count : {3, 35, 36, 300, 1000000}) {
            QTest::addRow("Chinese %d", count) << QString(count, QChar(u'书'));
            QTest::addRow("ASCII %d", count) << QString(count, QLatin1Char('a'));
        }
    }
    void adLineTextInsideTheLine()
    {
        QFETCH(QString, text);
        openWithAd(text);
        auto* line = get<QLabel>("adLine");
        const QString shown = line->text();
        // Past 300 characters no text fits (nor is more than 200 shown): measuring them is no use.
        const bool fits = line->fontMetrics().horizontalAdvance(text.left(300)) <= line->width();
        if (fits) {
            QCOMPARE(shown, text); // as it always was
        } else {
            QVERIFY(shown.endsWith(kEllipsis));
            QVERIFY(text.startsWith(shown.chopped(kEllipsis.size())));
            QVERIFY2(shown.size() > 10, "far more is cut than needed");
        }

        // Every glyph drawn whole: no ink on the line's edges, where a glyph running past them would
        // be cut off.
        const QImage with = drawn(*m_window, line);
        line->setText(QString());
        const Ink ink = inkOf(with, drawn(*m_window, line));
        QVERIFY(!ink.bounds.isEmpty());
        QVERIFY2(line->rect().adjusted(1, 1, -1, -1).contains(ink.bounds), "the ad text is cut off");
        QCOMPARE(ink.lines, 1);
    }

    void messageBoxInsideTheScreen_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("10 characters") << 10;
        QTest::newRow("2,000 characters") << 2000;
        QTest::newRow("20,000 characters") << 20000;
    }
    void messageBoxInsideTheScreen()
    {
        QFETCH(int, count);
        const QString message = QStringLiteral("谢谢使用，").repeated(count / 5);
        openWithAd(QStringLiteral("看书||") + message);
        QTest::mouseClick(get<QLabel>("adLine"), Qt::LeftButton);
        QTRY_VERIFY(openBox());
        QMessageBox* box = openBox();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        if (count == 10)
            QCOMPARE(box->text(), message);
        else
            QVERIFY(box->text().endsWith(kEllipsis) && message.startsWith(box->text().chopped(kEllipsis.size())));

        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(screen.contains(box->frameGeometry()), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                                       .arg(box->frameGeometry().x())
                                                                       .arg(box->frameGeometry().y())
                                                                       .arg(box->frameGeometry().width())
                                                                       .arg(box->frameGeometry().height())));
        auto* button = qobject_cast<QPushButton*>(box->buttons().value(0));
        QVERIFY(button && button->isVisible());
        QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!openBox());
    }
};

QTEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
