#include "notices/notice_addresses.h"
#include "notices/notice_source.h"
#include "win32/main_window.h"
#include "win32/start_paths.h"

#include <windows.h>

#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    using namespace qytxt;
    // The file dialogs and the folder browser are COM objects of the shell.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));

    win32::WindowServices services;
    services.noticeSources = [] {
        return std::make_unique<notices::HttpNoticeSource>(notices::defaultNoticeAddresses());
    };
    services.messages = std::make_shared<win32::SystemMessageBoxes>();
    services.dialogs = std::make_shared<win32::SystemPathDialogs>();

    auto* window = new win32::MainWindow(std::move(services));
    window->onClosed = [] { PostQuitMessage(0); };
    win32::openStartPaths(window->model(), win32::startArguments());
    window->show(showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window->preTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // Closing never waits for a job: the stopped workers get a moment to finish their current
    // step, and whatever still runs after it (a file write, a network call) ends with the process.
    if (window->workers().waitAll(std::chrono::milliseconds(500))) {
        delete window;
        if (com)
            CoUninitialize();
        return 0;
    }
    std::fflush(nullptr);
    ExitProcess(0);
}
