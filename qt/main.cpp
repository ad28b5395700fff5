#include "notices/notice_addresses.h"
#include "notices/notice_source.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/qt_translations.h"
#include "qt/start_paths.h"
#include "window/worker_threads.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    using namespace qytxt;
    QApplication app(argc, argv);
    // The program ends with its window, even when a message box of a job is still open.
    app.setQuitOnLastWindowClosed(false);
    // Desktops find the window's entry, and with it the name and icon they show, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QYTXT_APP_ID));
    QApplication::setWindowIcon(qt::programIcon());
    qt::installChineseQtTranslations(&app);

    auto dialogs = std::make_shared<qt::QtPathDialogs>();
    qt::WindowServices services;
    services.noticeSources = [] {
        return std::make_unique<notices::HttpNoticeSource>(notices::defaultNoticeAddresses());
    };
    services.messages = std::make_shared<qt::QtMessagePresenter>();
    services.dialogs = dialogs;
    services.browser = std::make_shared<qt::DesktopWebBrowser>();

    auto* window = new qt::MainWindow(std::move(services));
    dialogs->setOwner(window);
    // Qt has taken its own options out of the arguments; what is left are files to open.
    qt::openStartPaths(window->model(), QApplication::arguments().mid(1));
    QObject::connect(window, &qt::MainWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window->show();
    app.exec();

    // Closing never waits for a job: the stopped workers get a moment to finish their current
    // step, and whatever still runs after it (a file write on a slow disk, a network call) ends with
    // the process. A file still being written has no name of its own until it is whole, so nothing
    // half-made is left under one.
    if (window->workers().waitAll(window::kClosingWait)) {
        delete window;
        return 0;
    }
    std::fflush(nullptr);
    std::quick_exit(0);
}
