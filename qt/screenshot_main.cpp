// Renders the main window to a PNG file: as a fresh start shows it, or in one of the states that
// put the most text into its controls or its boxes, or one of the dialogs it opens.
#include "notices/notice_source.h"
#include "qt/info_panel.h"
#include "qt/main_window.h"
#include "qt/qt_text.h"
#include "qt/qt_translations.h"
#include "split/split_naming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <thread>

namespace {

using namespace qytxt;

// No network: the picture shows the window as it starts without notices.
class OfflineNoticeSource : public notices::NoticeSource {
public:
    bool connectivityTest() override { return false; }
    core::Text fetchNoticePage() override { return {}; }
};

// A notice page of this version whose one ad has a 300-character text and a 20,000-character
// message: the longest texts the window shows, cut to the room there is.
class LongAdNoticeSource : public notices::NoticeSource {
public:
    bool connectivityTest() override { return true; }
    core::Text fetchNoticePage() override
    {
        const QString version = QStringLiteral("//青筠TXT小说分割合并器版本//v1.1//青筠TXT小说分割合并器版本//");
        const QString text = QStringLiteral("新书上架：我在修仙界当卧底的那些年，").repeated(17).left(300);
        const QString message =
            QStringLiteral("感谢使用青筠TXT小说分割合并器，欢迎推荐给书友。").repeated(870).left(20000);
        const QString ad =
            QStringLiteral("//广告1//") + text + QStringLiteral("||") + message + QStringLiteral("//广告1//");
        return qt::toText(version + QStringLiteral("//青筠广告//") + ad + QStringLiteral("//青筠广告//"));
    }
};

class NoDialogs : public qt::PathDialogs {
public:
    QString openTextFile(const QString&) override { return {}; }
    QStringList openTextFiles(const QString&) override { return {}; }
    QString saveTextFile(const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
};

// The widget to render once the window has started; a dialog it opens is owned by the window.
using State = std::function<QWidget*(qt::MainWindow&, const QString& folder)>;

QWidget* fresh(qt::MainWindow& window, const QString&)
{
    return &window;
}

const QString kLongTitle =
    QStringLiteral("我在修仙界当卧底的那些年之重生归来我是天下第一剑仙大人请留步好吗好的呢真的吗是吧");

// The longest realistic texts: a 40-character title, 11-digit numbers and the widest details.
QWidget* longestInfo(qt::MainWindow& window, const QString&)
{
    const QString& title = kLongTitle;
    window.findChild<QLineEdit*>(QStringLiteral("splitSourceField"))
        ->setText(QStringLiteral("/home/reader/小说/") + title + QStringLiteral(".txt"));
    window.findChild<qt::InfoPanel*>(QStringLiteral("infoPanel"))
        ->setInfoText(QStringLiteral("文本标题: ") + title +
                      QStringLiteral(".txt\n\n文本字数: 99999999999\n\n文本大小: 99999999999字节\n\n"
                                     "待分割方式: 按字数分割\n\n待分割详情: 将分割为10000个包含1000000字数的文本\n\n"
                                     "文本编码: UTF-16LE"));
    return &window;
}

// A novel of almost 2 GB, chosen a moment ago, whose count is still under way.
QWidget* counting(qt::MainWindow& window, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + kLongTitle + QStringLiteral(".txt");
    QFile novel(path);
    if (!novel.open(QIODevice::WriteOnly) || !novel.resize(1999999999))
        return nullptr;
    window.setSplitSource(path);
    return &window;
}

// Counts nothing until it is told to stop, so that the picture catches the count under way.
split::SourceCount countUntilStopped(const core::Text&, const split::FileStamp&, const std::function<bool()>& stop)
{
    while (!stop())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return {};
}

// Half-way through splitting a 100 MB novel into 17,000 parts while 17,000 files are merged.
QWidget* splitting(qt::MainWindow& window, const QString&)
{
    window.findChild<QLineEdit*>(QStringLiteral("splitSourceField"))
        ->setText(QStringLiteral("/home/reader/小说/全本.txt"));
    window.findChild<QLineEdit*>(QStringLiteral("splitFolderField"))->setText(QStringLiteral("/home/reader/小说"));
    window.findChild<qt::InfoPanel*>(QStringLiteral("infoPanel"))
        ->setInfoText(QStringLiteral("文本标题: 全本.txt\n\n文本字数: 51000000\n\n文本大小: 102000000字节\n\n"
                                     "待分割方式: 按字数分割\n\n待分割详情: 将分割为17000个包含3000字数的文本"));
    using qytxt::window::Control;
    qytxt::window::WindowView& view = window.view();
    view.setEnabled(Control::SplitButton, false);
    view.setText(Control::SplitButton, split::progressCaption(8500, "17000"));
    view.setEnabled(Control::MergeButton, false);
    view.setText(Control::MergeButton, qt::toText(QStringLiteral("正在合并\r\n12345/17000")));
    return &window;
}

// Serves the window until `done` holds, for five seconds at most.
bool serveUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

bool adShown(qt::MainWindow& window)
{
    return serveUntil([&] { return !window.findChild<QLabel*>(QStringLiteral("adLine"))->text().isEmpty(); });
}

// The ad line with the 300-character ad.
QWidget* longAd(qt::MainWindow& window, const QString&)
{
    return adShown(window) ? &window : nullptr;
}

// The box a press on the ad line shows with the 20,000-character message.
QWidget* longestMessage(qt::MainWindow& window, const QString&)
{
    if (!adShown(window))
        return nullptr;
    window.model().adPressed();
    return serveUntil([] { return openMessageBox() != nullptr; }) ? openMessageBox() : nullptr;
}

QWidget* messageBox(const QString& text, qt::MessageIcon icon)
{
    static qt::QtMessagePresenter presenter;
    presenter.show(text, QStringLiteral("提示"), icon, [] {});
    return openMessageBox();
}

QWidget* fileDialog(qt::MainWindow& window, const QString& folder)
{
    auto* dialog = new QFileDialog(&window, QString(), folder, QStringLiteral("文本文件 (*.txt)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    return dialog;
}

// What the save dialog asks before it replaces a file.
QWidget* overwritePrompt(qt::MainWindow& window, const QString&)
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, QString(),
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("全本.txt")),
        QMessageBox::Yes | QMessageBox::No, &window);
    box->show();
    return box;
}

QWidget* contextMenu(qt::MainWindow& window, const QString&)
{
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("splitSourceField"));
    field->setText(QStringLiteral("全本.txt"));
    QMenu* menu = field->createStandardContextMenu();
    menu->setParent(&window, menu->windowFlags());
    menu->popup(field->mapToGlobal(QPoint(10, 10)));
    return menu;
}

const std::map<QString, State>& states()
{
    static const std::map<QString, State> all = {
        {QStringLiteral("fresh"), fresh},
        {QStringLiteral("longest-info"), longestInfo},
        {QStringLiteral("splitting"), splitting},
        {QStringLiteral("counting"), counting},
        {QStringLiteral("long-ad"), longAd},
        {QStringLiteral("longest-message"), longestMessage},
        {QStringLiteral("done-message"),
         [](qt::MainWindow&, const QString&) { return messageBox(QStringLiteral("分割完成"), qt::MessageIcon::None); }},
        {QStringLiteral("update-message"),
         [](qt::MainWindow&, const QString&) {
             return messageBox(QStringLiteral("版本更新,点击 确定 跳转到下载界面"), qt::MessageIcon::Information);
         }},
        {QStringLiteral("file-dialog"), fileDialog},
        {QStringLiteral("overwrite-prompt"), overwritePrompt},
        {QStringLiteral("context-menu"), contextMenu},
    };
    return all;
}

int usage()
{
    QString names;
    for (const auto& [name, state] : states())
        names += QLatin1Char(' ') + name;
    std::fprintf(stderr, "usage: qytxt-screenshot [--state NAME] OUT.png\nstates:%s\n", qPrintable(names));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    qt::installChineseQtTranslations(&app);
    QStringList arguments = app.arguments().mid(1);
    QString stateName = QStringLiteral("fresh");
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--state")) {
        stateName = arguments[1];
        arguments = arguments.mid(2);
    }
    const auto state = states().find(stateName);
    if (arguments.size() != 1 || state == states().end())
        return usage();
    const QString out = arguments[0];

    QTemporaryDir folder; // what the file dialog lists
    for (const char* name : {"全本.txt", "番外.txt", "第一卷.txt"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write("text");
    }

    qt::WindowServices services;
    const bool longAdState = stateName == QLatin1String("long-ad") || stateName == QLatin1String("longest-message");
    services.noticeSources = [longAdState]() -> std::unique_ptr<notices::NoticeSource> {
        if (longAdState)
            return std::make_unique<LongAdNoticeSource>();
        return std::make_unique<OfflineNoticeSource>();
    };
    services.adTimings.blinkShown = std::chrono::minutes(1); // the picture never catches a blank
    services.adTimings.pressDelay = std::chrono::milliseconds(0);
    services.messages = std::make_shared<qt::QtMessagePresenter>();
    services.dialogs = std::make_shared<NoDialogs>();
    services.browser = std::make_shared<qt::DesktopWebBrowser>();
    if (stateName == QLatin1String("counting"))
        services.countSource = countUntilStopped;

    qt::MainWindow window(std::move(services));
    int status = 1;
    QObject::connect(&window, &qt::MainWindow::startupFinished, &app, [&] {
        QWidget* shown = state->second(window, folder.path());
        // Let the dialogs lay themselves out and list the folder before they are drawn.
        QTimer::singleShot(300, &app, [&, shown] {
            status = shown && shown->grab().save(out, "PNG") ? 0 : 1;
            window.close();
            app.quit();
        });
    });
    window.show();
    app.exec();
    window.workers().waitAll(std::chrono::milliseconds(1000));
    return status;
}
