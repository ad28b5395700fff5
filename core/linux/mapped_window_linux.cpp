#include "core/mapped_window.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace qytxt::core {
namespace {

// A file cut short while mapped makes a read of a page past its new end raise SIGBUS, which ends
// the process. Every mapped window is listed here while it is mapped; a fault inside one gets a
// page of zeros mapped over the missing one and the window marked, and the read goes on.
struct Guard {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0}; // 0 while the guard is not in use
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};
};

// More windows at once than this are simply not mapped: their reads are copied.
constexpr int kGuards = 64;
Guard g_guards[kGuards];
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previous = {};
bool g_handlerInstalled = false;
std::once_flag g_installOnce;

// Whether the fault is at a window's page past the end of its file: zeros are mapped there then, and
// the window marked.
bool takeOver(const siginfo_t* info)
{
    // Only a fault has an address: a SIGBUS sent by a program has its sender's identity there.
    if (info->si_code != BUS_ADRERR)
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : g_guards) {
        const std::uintptr_t begin = guard.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= guard.end.load(std::memory_order_acquire))
            continue;
        void* page = reinterpret_cast<void*>(address & ~(g_pageSize - 1));
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            return false;
        guard.lost.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno; // the code interrupted may be about to read it
    const bool taken = takeOver(info);
    errno = savedErrno;
    if (taken)
        return; // the read is made again, and finds zeros
    // Not a window's: the process meets it as it would have without us.
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
    } else if (g_previous.sa_handler == SIG_IGN && info->si_code <= 0) {
        // Sent by a program, and ignored as before. (A fault cannot be ignored: the system ends the
        // process once the read is made again, below.)
    } else {
        // The system's own action, once this handler returns and the signal is let through.
        ::sigaction(SIGBUS, &g_previous, nullptr);
        ::raise(signal);
    }
}

void installHandler()
{
    g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    g_handlerInstalled = ::sigaction(SIGBUS, &action, &g_previous) == 0;
}

int takeGuard(std::uintptr_t begin, std::uintptr_t end)
{
    for (int i = 0; i < kGuards; ++i) {
        Guard& guard = g_guards[i];
        bool expected = false;
        if (!guard.taken.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            continue;
        guard.lost.store(false, std::memory_order_relaxed);
        guard.end.store(end, std::memory_order_release);
        guard.begin.store(begin, std::memory_order_release);
        return i;
    }
    return -1;
}

} // namespace

bool MappedWindow::supported() noexcept
{
    return true;
}

bool MappedWindow::map(const File& file, std::int64_t offset, std::size_t length)
{
    unmap();
    std::call_once(g_installOnce, installHandler);
    if (!g_handlerInstalled || length == 0 || offset < 0)
        return false;
    const std::size_t lead = static_cast<std::size_t>(offset) % g_pageSize;
    const std::size_t mappedLength = lead + length;
    void* address = ::mmap(nullptr, mappedLength, PROT_READ, MAP_SHARED, static_cast<int>(file.native()),
                           static_cast<off_t>(offset - static_cast<std::int64_t>(lead)));
    if (address == MAP_FAILED)
        return false;
    const auto begin = reinterpret_cast<std::uintptr_t>(address);
    const int guard = takeGuard(begin, begin + mappedLength);
    if (guard < 0) {
        ::munmap(address, mappedLength);
        return false;
    }
    m_address = address;
    m_mappedLength = mappedLength;
    m_lead = lead;
    m_length = length;
    m_offset = offset;
    m_guard = guard;
    return true;
}

void MappedWindow::unmap() noexcept
{
    if (m_address == nullptr)
        return;
    Guard& guard = g_guards[m_guard];
    // Let go of the guard before the pages: a later mapping at the same address is not this one.
    guard.begin.store(0, std::memory_order_release);
    m_lost = m_lost || guard.lost.load(std::memory_order_acquire);
    guard.taken.store(false, std::memory_order_release);
    ::munmap(m_address, m_mappedLength);
    m_address = nullptr;
    m_guard = -1;
}

std::string_view MappedWindow::bytes() const noexcept
{
    if (m_address == nullptr)
        return {};
    return {static_cast<const char*>(m_address) + m_lead, m_length};
}

bool MappedWindow::lostBytes() const noexcept
{
    return m_lost || (m_guard >= 0 && g_guards[m_guard].lost.load(std::memory_order_acquire));
}

} // namespace qytxt::core
