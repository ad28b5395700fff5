#include "window/window_channel.h"

namespace qytxt::window {

bool WindowChannel::call(std::function<void()> work)
{
    return callAsync([work = std::move(work)](std::function<void()> done) {
        work();
        done();
    });
}

bool WindowChannel::callAsync(AsyncWork work)
{
    auto finished = std::make_shared<bool>(false);
    auto self = shared_from_this();
    auto done = [self, finished] {
        {
            std::lock_guard lock(self->m_mutex);
            *finished = true;
        }
        self->m_finished.notify_all();
    };

    if (std::this_thread::get_id() == m_windowThread) {
        // Waiting here would stop the very thread the work needs.
        if (isClosed())
            return false;
        work(done);
        std::lock_guard lock(m_mutex);
        return *finished;
    }

    std::unique_lock lock(m_mutex);
    if (m_closed)
        return false;
    m_thread.post([self, work = std::move(work), done] {
        // Work queued before the window closed is dropped rather than shown afterwards.
        if (self->isClosed()) {
            done();
            return;
        }
        work(done);
    });
    m_finished.wait(lock, [&] { return *finished || m_closed; });
    return *finished;
}

std::function<void()> WindowChannel::unlessClosed(std::function<void()> work)
{
    return [self = shared_from_this(), work = std::move(work)] {
        if (!self->isClosed())
            work();
    };
}

bool WindowChannel::post(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_thread.post(unlessClosed(std::move(work)));
    return true;
}

bool WindowChannel::postAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_thread.postAfter(delay, unlessClosed(std::move(work)));
    return true;
}

void WindowChannel::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_finished.notify_all();
}

bool WindowChannel::isClosed() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

} // namespace qytxt::window
