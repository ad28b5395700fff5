#pragma once

#include "notices/notice_source.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace qytxt::window::testing {

// Holds every connectivity test, as a network that does not answer does, until the test opens it or
// a source is stopped; after 5 s it lets go by itself, so a window that waits for it on its own
// thread fails its test instead of hanging.
struct NoticeGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::atomic<bool> entered{false};
    std::atomic<bool> holding{false}; // a test is being held right now

    void pass()
    {
        entered = holding = true;
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
        holding = false;
    }
    void openUp()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// A notice page served from memory (GBK), with the calls counted.
class StringNoticeSource : public notices::NoticeSource {
public:
    StringNoticeSource(bool online, core::Text page, std::shared_ptr<NoticeGate> gate = nullptr)
        : m_online(online), m_page(std::move(page)), m_gate(std::move(gate))
    {
    }
    bool connectivityTest() override
    {
        if (m_gate)
            m_gate->pass();
        return m_online && !m_stopped;
    }
    void requestStop() override
    {
        m_stopped = true;
        if (m_gate)
            m_gate->openUp();
    }
    core::Text fetchNoticePage() override
    {
        ++fetches;
        return m_page;
    }
    std::atomic<int> fetches{0};

private:
    bool m_online;
    core::Text m_page;
    std::shared_ptr<NoticeGate> m_gate;
    std::atomic<bool> m_stopped{false};
};

} // namespace qytxt::window::testing
