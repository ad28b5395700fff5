#pragma once

#include "window/window_view.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qytxt::window {

// Hands work from any thread to the window's thread and waits until it is done, so calls arrive in
// the order they were issued and workers never touch a control. Closing the channel refuses further
// calls, drops the ones still queued and releases every caller still waiting, so a window that goes
// away never leaves a worker blocked and nothing runs after it.
//
// Made on the window's thread; shared by the window and its workers. The window closes it before
// it goes away.
class WindowChannel : public std::enable_shared_from_this<WindowChannel> {
public:
    // Called on the window's thread; the work calls `done` when it has finished, possibly later
    // (a message box calls it when it is dismissed).
    using AsyncWork = std::function<void(std::function<void()> done)>;

    explicit WindowChannel(WindowThread& thread) : m_thread(thread), m_windowThread(std::this_thread::get_id()) {}

    // Runs `work` on the window's thread and returns once it has finished. False when the channel
    // was closed before the work finished (the work may then not have run at all). On the window's
    // thread the work runs at once, and an asynchronous one is not waited for.
    bool call(std::function<void()> work);
    bool callAsync(AsyncWork work);

    // Queues `work` on the window's thread without waiting. False when the channel is closed.
    bool post(std::function<void()> work);
    // Queues `work` to run once `delay` has passed. Call on the window's thread.
    bool postAfter(std::chrono::milliseconds delay, std::function<void()> work);

    // Refuses further calls and releases the callers that wait. Call on the window's thread.
    void close();
    bool isClosed() const;

private:
    std::function<void()> unlessClosed(std::function<void()> work);

    WindowThread& m_thread; // alive until close(); only posted to under m_mutex before that
    std::thread::id m_windowThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_closed = false;
};

} // namespace qytxt::window
