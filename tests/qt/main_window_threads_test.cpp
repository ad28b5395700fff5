// The window's threads as Qt serves them: captions of running jobs reaching the widgets, an event
// loop that keeps serving, the input cover during the update check, the ad line, and closing while
// work is under way. What the threads do is the window layer's, tested there.
#include "notices/web_address.h"
#include "qt/info_panel.h"
#include "test_services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

using namespace qytxt::qt;
using namespace qytxt::qt::testing;
using namespace std::chrono_literals;

namespace {

// A novel of `size` bytes mixing two-byte characters, ASCII and line ends.
QByteArray novelBytes(qsizetype size)
{
    const QByteArray unit = QByteArray("\xC8\xFD\xCC\xE5 chapter one, ok.\r\n"); // 三体 ...
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() + unit.size() <= size)
        bytes += unit;
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

// A file of `size` zero bytes taking no room on the disk; each byte counts half a character.
bool makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

QString preview(const QString& title, const QString& count, qint64 size, const QString& mode, const QString& details)
{
    return QStringLiteral("文本标题: %1\n\n文本字数: %2\n\n文本大小: %3字节\n\n待分割方式: %4\n\n待分割详情: %5")
        .arg(title, count)
        .arg(size)
        .arg(mode, details);
}

} // namespace

class MainWindowThreadsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestServices> m_services;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_splitCaptions;
    QStringList m_mergeCaptions;
    std::atomic<int> m_offThreadWrites{0};

    template <typename T> T* get(const char* name) { return child<T>(*m_window, name); }
    void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    // A click where the user would click: on the window, at the control's place.
    void clickThroughWindow(const char* name)
    {
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, get<QWidget>(name)->geometry().center());
    }

    // Builds and shows the window; the services can be adjusted before.
    void open()
    {
        m_window = std::make_unique<MainWindow>(m_services->make());
        connect(m_window.get(), &MainWindow::splitButtonCaptionChanged, this,
                [this](const QString& caption) { m_splitCaptions << caption; });
        connect(m_window.get(), &MainWindow::mergeButtonCaptionChanged, this,
                [this](const QString& caption) { m_mergeCaptions << caption; });
        // Direct, so it runs on whichever thread wrote the caption: always the window's own.
        const auto countOffThread = [this] {
            if (QThread::currentThread() != thread())
                ++m_offThreadWrites;
        };
        connect(m_window.get(), &MainWindow::splitButtonCaptionChanged, this, countOffThread, Qt::DirectConnection);
        connect(m_window.get(), &MainWindow::mergeButtonCaptionChanged, this, countOffThread, Qt::DirectConnection);
        QSignalSpy started(m_window.get(), &MainWindow::startupFinished);
        m_window->show();
        QTRY_COMPARE(started.size(), 1);
    }
    void prepareSplit(const QByteArray& novel, const QString& parts)
    {
        const QString source = m_dir->filePath(QStringLiteral("novel.txt"));
        QVERIFY(writeFile(source, novel));
        get<QLineEdit>("splitSourceField")->setText(source);
        get<QLineEdit>("splitFolderField")->setText(m_dir->path());
        get<QLineEdit>("partsField")->setText(parts);
    }
    QString partPath(int i) const { return m_dir->filePath(QStringLiteral("novel/novel(%1).txt").arg(i)); }
    int partFileCount() const
    {
        return static_cast<int>(QDir(m_dir->filePath(QStringLiteral("novel"))).entryList(QDir::Files).size());
    }
    void addInputs(const QStringList& paths)
    {
        for (const QString& path : paths) {
            m_services->dialogs->answers = {path};
            click("addAfterButton");
        }
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
        m_services = std::make_unique<TestServices>();
        m_splitCaptions.clear();
        m_mergeCaptions.clear();
        m_offThreadWrites = 0;
    }
    void cleanup()
    {
        if (m_window) {
            m_window->close();
            QVERIFY(m_window->workers().waitAll(5s));
        }
        QCOMPARE(m_offThreadWrites.load(), 0);
        m_window.reset();
        m_services.reset();
        m_dir.reset();
    }

    void splitThroughButton()
    {
        open();
        prepareSplit(QByteArray("abcdefghijklmnopqrstuvwxyz0123"), QStringLiteral("3"));
        click("splitButton");
        auto* button = get<QPushButton>("splitButton");
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE(m_services->messages->texts(), QStringList{QStringLiteral("分割完成")});
        QCOMPARE(m_services->messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(m_services->messages->shown[0].icon, MessageIcon::None);
        QCOMPARE(m_splitCaptions, (QStringList{QStringLiteral("正在分割"), QStringLiteral("正在分割\n1/3"),
                                               QStringLiteral("正在分割\n2/3"), QStringLiteral("正在分割\n3/3")}));
        // The job waits on its box, which leaves the window usable.
        QTest::qWait(50);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("正在分割\n3/3"));
        get<QLineEdit>("mergeOutputField")->setText(QStringLiteral("still usable"));

        m_services->messages->dismissOldest();
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("分割生成"));
        QCOMPARE(readFile(partPath(1)) + readFile(partPath(2)) + readFile(partPath(3)),
                 QByteArray("abcdefghijklmnopqrstuvwxyz0123"));
    }

    void mergeThroughButton()
    {
        open();
        QStringList inputs;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            inputs << m_dir->filePath(QLatin1String(name));
            QVERIFY(writeFile(inputs.last(), QByteArray(name) + "\r\n"));
        }
        addInputs(inputs);
        const QString output = m_dir->filePath(QStringLiteral("merged.txt"));
        QVERIFY(writeFile(output, QByteArray(1000, 'z'))); // an older, longer file is replaced
        get<QLineEdit>("mergeOutputField")->setText(output);

        click("mergeButton");
        auto* button = get<QPushButton>("mergeButton");
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE(m_services->messages->texts(), QStringList{QStringLiteral("合并完成")});
        QCOMPARE(m_mergeCaptions, (QStringList{QStringLiteral("正在合并"), QStringLiteral("正在合并\n0/2"),
                                               QStringLiteral("正在合并\n1/2"), QStringLiteral("正在合并\n2/2")}));
        QCOMPARE(readFile(output), QByteArray("a.txt\r\nb.txt\r\nc.txt\r\n"));
        QVERIFY(!button->isEnabled());
        m_services->messages->dismissOldest();
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("合并生成"));
    }

    void windowKeepsServingEventsDuringLargeSplit()
    {
        open();
        prepareSplit(novelBytes(4 << 20), QStringLiteral("2000"));
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
            ++ticks;
        });
        clock.start();
        ticker.start(10);
        click("splitButton");
        QTRY_VERIFY_WITH_TIMEOUT(!m_services->messages->shown.empty(), 120000);
        const qint64 took = clock.elapsed();
        ticker.stop();
        qInfo("split of 4 MB into 2000 parts took %lld ms; %d timer ticks, longest gap %lld ms", took, ticks,
              longestGap);
        QCOMPARE(partFileCount(), 2000);
        QVERIFY(ticks > 0);
        QVERIFY2(longestGap < 1000, "the window thread was blocked");
    }

    // A 1 GB novel: every key typed into the size field refreshes the preview, and none of them
    // waits for the count. Other programs on a busy machine can hold the window's thread back too
    // (gaps near 100 ms were seen on two loaded cores), while one count of 1 GB holds it for several
    // hundred: a window that waits for the count fails every attempt, each on a novel not counted before.
    void typingWhileALargeSourceIsCounted()
    {
        open();
        constexpr qint64 kSize = qint64{1} << 30;
        constexpr qint64 kLongestGap = 150;
        click("bySizeRadio");
        auto* size = get<QLineEdit>("sizeField");

        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
        });
        QString title;
        QList<qint64> gaps;
        for (int attempt = 1; attempt <= 3 && (gaps.isEmpty() || gaps.last() >= kLongestGap); ++attempt) {
            title = QStringLiteral("大%1.txt").arg(attempt);
            QVERIFY(makeSparseFile(m_dir->filePath(title), kSize));
            size->clear();
            QTest::qWait(20);
            clock.start();
            last = 0;
            longestGap = 0;
            ticker.start(5);
            m_window->setSplitSource(m_dir->filePath(title));
            QTest::keyClicks(size, QStringLiteral("3000"), Qt::NoModifier, 20);
            QTest::qWait(20);
            ticker.stop();
            gaps << longestGap;
        }
        qInfo() << "longest gaps between events while typing (ms):" << gaps;
        QVERIFY2(gaps.last() < kLongestGap, "the window's thread waited for the count");

        QTRY_COMPARE_WITH_TIMEOUT(get<InfoPanel>("infoPanel")->infoText(),
                                  preview(title, QStringLiteral("536870912"), kSize, QStringLiteral("按字数分割"),
                                          QStringLiteral("将分割为178957个包含3000字数的文本")),
                                  240000);
        qInfo("counted 1 GB in %lld ms", clock.elapsed());
    }

    void closingDuringSplit()
    {
        open();
        prepareSplit(novelBytes(32 << 20), QStringLiteral("10000"));
        click("splitButton");
        QTRY_VERIFY_WITH_TIMEOUT(m_splitCaptions.size() >= 2, 60000); // some parts are written
        QElapsedTimer clock;
        clock.start();
        m_window->close();
        QVERIFY(m_window->workers().waitAll(1s));
        qInfo("split stopped %lld ms after the close", clock.elapsed());
        const int written = partFileCount();
        QVERIFY(written > 0);
        QVERIFY(written < 10000);
        QVERIFY(!readFile(partPath(1)).isEmpty());
        QTest::qWait(50);
        QVERIFY(m_services->messages->shown.empty());
    }

    void closingReleasesJobWaitingOnItsMessage()
    {
        open();
        prepareSplit(QByteArray("abcdef"), QStringLiteral("2"));
        click("splitButton");
        QTRY_COMPARE(m_services->messages->texts(), QStringList{QStringLiteral("分割完成")});
        QCOMPARE(m_window->workers().runningCount(), 1); // the job (offline, the ad thread has ended)
        m_window->close();
        QVERIFY(m_window->workers().waitAll(1s));
        QVERIFY(m_services->messages->closeAllCalls > 0);
        m_services->messages->dismissOldest(); // a late answer reaches no one
    }

    // A notice server that does not answer: the window is painted and serves events meanwhile, but
    // takes no input until the check, and the newer-version box it shows, are done.
    void updateCheckOffTheWindowsThread()
    {
        m_services->online = true;
        m_services->page = section(kVersionMarker, QStringLiteral("v1.2")) +
                           section(kDownloadMarker, QStringLiteral("https://example.invalid/download"));
        m_services->gate = std::make_shared<NoticeGate>();
        int ticksWhileHeld = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ticksWhileHeld += m_services->gate->holding ? 1 : 0; });
        ticker.start(10);
        m_window = std::make_unique<MainWindow>(m_services->make());
        QSignalSpy started(m_window.get(), &MainWindow::startupFinished);
        QSignalSpy closed(m_window.get(), &MainWindow::closed);
        m_window->show();
        QTRY_VERIFY(m_services->gate->entered);
        QTest::qWait(300);
        QVERIFY2(ticksWhileHeld >= 10, "the window's thread waits for the network");
        QVERIFY(started.isEmpty());

        clickThroughWindow("sourcePicker");
        QTest::keyClick(m_window->windowHandle(), Qt::Key_A);
        QVERIFY(m_services->dialogs->kinds.isEmpty());
        QVERIFY(get<QLineEdit>("splitSourceField")->text().isEmpty());

        m_services->gate->openUp();
        QTRY_COMPARE(m_services->messages->texts().size(), 1);
        clickThroughWindow("splitButton"); // would start a split that the close cuts short
        clickThroughWindow("addAfterButton");
        QTest::qWait(50);
        QCOMPARE(m_services->messages->texts().size(), 1);
        QVERIFY(m_splitCaptions.isEmpty());
        QVERIFY(m_services->dialogs->kinds.isEmpty());
        QVERIFY(started.isEmpty());

        m_services->messages->dismissOldest();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(started.size(), 1);
        QCOMPARE(m_services->browser->opened, QStringList{QStringLiteral("https://example.invalid/download")});
    }

    void closingDuringUpdateCheck()
    {
        m_services->online = true;
        m_services->page = section(kVersionMarker, QStringLiteral("v1.2"));
        m_services->gate = std::make_shared<NoticeGate>(); // never opened
        m_window = std::make_unique<MainWindow>(m_services->make());
        QSignalSpy started(m_window.get(), &MainWindow::startupFinished);
        QSignalSpy closed(m_window.get(), &MainWindow::closed);
        QElapsedTimer clock;
        clock.start();
        m_window->show();
        QTimer::singleShot(200, m_window.get(), &QWidget::close); // as the close box does
        QTRY_VERIFY_WITH_TIMEOUT(closed.size() == 1, 10000);
        QVERIFY2(clock.elapsed() < 1500, "the close waited for the update check");
        QVERIFY(m_services->gate->entered);
        QVERIFY(m_window->workers().waitAll(1s));
        QVERIFY(started.isEmpty());
        QVERIFY(m_services->messages->shown.empty());
    }

    // What the notices let through is what the browser receives, escaped as a web address must be;
    // what they refuse never reaches it.
    void downloadAddressReachesTheBrowser_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // empty: nothing is opened
        const auto row = [](const char* name, const QString& address, const QString& opened) {
            QTest::newRow(name) << address << opened;
        };
        row("plain", QStringLiteral("https://dl.example.test/qytxt.zip"),
            QStringLiteral("https://dl.example.test/qytxt.zip"));
        row("blanksAround", QStringLiteral(" \r\nhttp://dl.example.test/a\r\n"),
            QStringLiteral("http://dl.example.test/a"));
        row("spaceInName", QStringLiteral("https://dl.example.test/qytxt v1.2.zip"),
            QStringLiteral("https://dl.example.test/qytxt%20v1.2.zip"));
        row("bar", QStringLiteral("https://dl.example.test/get?f=a|b"),
            QStringLiteral("https://dl.example.test/get?f=a%7Cb"));
        row("braces", QStringLiteral("https://dl.example.test/{v1.2}/"),
            QStringLiteral("https://dl.example.test/%7Bv1.2%7D/"));
        row("strayPercent", QStringLiteral("https://dl.example.test/100%/%zz%4"),
            QStringLiteral("https://dl.example.test/100%25/%25zz%254"));
        row("escapeKept", QStringLiteral("https://dl.example.test/a%20b%2F"),
            QStringLiteral("https://dl.example.test/a%20b%2F"));
        row("otherUnsafeCharacters", QStringLiteral("http://dl.example.test/\"<>\\^`[]"),
            QStringLiteral("http://dl.example.test/%22%3C%3E%5C%5E%60%5B%5D"));
        row("secondHash", QStringLiteral("https://dl.example.test/a#b#c"),
            QStringLiteral("https://dl.example.test/a#b%23c"));
        row("chinesePath", QStringLiteral("https://dl.example.test/下载/賊.zip"),
            QStringLiteral("https://dl.example.test/%E4%B8%8B%E8%BD%BD/%E8%B3%8A.zip"));
        row("outsideGbk", QStringLiteral("https://dl.example.test/😀"),
            QStringLiteral("https://dl.example.test/%F0%9F%98%80"));
        row("portAndUser", QStringLiteral("http://reader:p w@dl.example.test:8080/"),
            QStringLiteral("http://reader:p%20w@dl.example.test:8080/"));
        row("spaceInHost", QStringLiteral("https://dl.example .test/a"), QString());
        row("chineseHost", QStringLiteral("https://下载.test/a"), QString());
        row("hyphenStartsLabel", QStringLiteral("https://-dl.example.test/"), QString());
        row("emptyLabel", QStringLiteral("https://dl..example.test/"), QString());
        row("ipv6Literal", QStringLiteral("https://[::1]/a"), QString());
        row("portTooLarge", QStringLiteral("https://dl.example.test:65536/"), QString());
        row("localFile", QStringLiteral("file:///C:/Windows/System32/calc.exe"), QString());
        row("lineBreakInside", QStringLiteral("https://dl.example.test/a\r\ncalc.exe"), QString());
    }

    void downloadAddressReachesTheBrowser()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        const std::optional<qytxt::core::Text> passed = qytxt::notices::webAddressToOpen(toText(address));
        QCOMPARE(passed.has_value(), !opened.isEmpty());
        if (!passed)
            return;
        const QUrl url = webUrl(*passed);
        QVERIFY2(url.isValid() && !url.host().isEmpty(), qPrintable(url.errorString()));
        QCOMPARE(QString::fromLatin1(url.toEncoded()), opened);
    }

    void adLinePress()
    {
        m_services->online = true;
        m_services->page = adPage(QStringLiteral("看书|https://example.invalid/ad|谢谢"));
        m_services->adTimings.blinkShown = 60s; // the text stays up while the test presses
        m_services->adTimings.pressDelay = 300ms;
        open();
        auto* ad = get<QLabel>("adLine");
        QTRY_COMPARE(ad->text(), QStringLiteral("看书"));
        QTRY_COMPARE(ad->cursor().shape(), Qt::PointingHandCursor);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(ad, Qt::LeftButton);
        QCOMPARE(m_services->browser->opened, QStringList{QStringLiteral("https://example.invalid/ad")});
        QVERIFY(m_services->messages->shown.empty());
        QTRY_COMPARE(m_services->messages->texts(), QStringList{QStringLiteral("谢谢")});
        QVERIFY(clock.elapsed() >= 250);
        QCOMPARE(m_services->messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(m_services->messages->shown[0].icon, MessageIcon::None);
    }

    void adLineShowsPageTextAsPlainText()
    {
        m_services->online = true;
        m_services->page = adPage(QStringLiteral("<b>bold</b>"));
        m_services->adTimings.blinkShown = 60s;
        open();
        auto* ad = get<QLabel>("adLine");
        QTRY_COMPARE(ad->text(), QStringLiteral("<b>bold</b>"));
        QCOMPARE(ad->textFormat(), Qt::PlainText);
        QTest::mouseClick(ad, Qt::LeftButton); // no address, no message
        QTest::qWait(50);
        QVERIFY(m_services->browser->opened.isEmpty());
        QVERIFY(m_services->messages->shown.empty());
    }
};

QTEST_MAIN(MainWindowThreadsTest)
#include "main_window_threads_test.moc"
