#include "cli/stop_signals.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <signal.h>
#include <utility>

namespace qytxt::cli {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGHUP, SIGTERM};

// What the handler may touch: lock-free atomics and a sig_atomic_t.
std::atomic<std::atomic<bool>*> g_stopRequested{nullptr};
volatile std::sig_atomic_t g_caught = 0;
struct sigaction g_previous[std::size(kStopSignals)];
bool g_installed[std::size(kStopSignals)] = {};

extern "C" void onStopSignal(int signal)
{
    if (g_caught != 0) {
        // Asked twice: the default action, as soon as this handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_caught = signal;
    if (std::atomic<bool>* stop = g_stopRequested.load())
        stop->store(true);
}

} // namespace

StopOnSignals::StopOnSignals(std::atomic<bool>& stopRequested)
{
    g_stopRequested.store(&stopRequested);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the job looks at its stop request between pieces
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (::sigaction(kStopSignals[i], nullptr, &g_previous[i]) != 0 || g_previous[i].sa_handler == SIG_IGN)
            continue;
        g_installed[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

StopOnSignals::~StopOnSignals()
{
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        if (std::exchange(g_installed[i], false))
            ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_stopRequested.store(nullptr);
}

void StopOnSignals::endBySignalCaught()
{
    const int signal = g_caught;
    if (signal == 0)
        return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
}

} // namespace qytxt::cli
