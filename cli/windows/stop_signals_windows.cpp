#include "cli/stop_signals.h"

#include <cstdio>
#include <windows.h>

namespace qytxt::cli {
namespace {

std::atomic<std::atomic<bool>*> g_stopRequested{nullptr};
std::atomic<DWORD> g_caught{0};
std::atomic<bool> g_caughtAny{false};
HANDLE g_jobEnded = nullptr; // set when the job is over, for a closing console to wait on

// Windows calls this on a thread of its own.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (g_caughtAny.exchange(true) && (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT))
        return FALSE; // asked twice: the next handler, which ends the program
    g_caught.store(event);
    if (std::atomic<bool>* stop = g_stopRequested.load())
        stop->store(true);
    // A closing console ends the program as soon as this returns: the job gets the time Windows
    // gives it to stop.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && g_jobEnded != nullptr)
        ::WaitForSingleObject(g_jobEnded, 10'000);
    return TRUE;
}

} // namespace

StopOnSignals::StopOnSignals(std::atomic<bool>& stopRequested)
{
    g_jobEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_stopRequested.store(&stopRequested);
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopOnSignals::~StopOnSignals()
{
    if (g_jobEnded != nullptr)
        ::SetEvent(g_jobEnded);
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_stopRequested.store(nullptr);
}

void StopOnSignals::endBySignalCaught()
{
    if (!g_caughtAny.load())
        return;
    std::fflush(nullptr);
    // What a console program ended by Ctrl-C reports (0xC000013A).
    ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

} // namespace qytxt::cli
