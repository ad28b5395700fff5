#pragma once

#include "window/window_model.h"
#include "window/window_view.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qytxt::window::testing {

struct ShownMessage {
    core::Text text;
    core::Text title;
    core::MessageIcon icon;
};

// A window without a toolkit: records what the rules show, answers the dialogs from a queue, and
// runs the calls queued for the window's thread when the test lets it, on the test's own thread.
class RecordingView final : public WindowView, public WindowThread {
public:
    using Clock = std::chrono::steady_clock;

    // The controls as the window makes them, from the layout table.
    RecordingView()
    {
        for (const ControlPlace& place : kWindowLayout) {
            texts[index(place.control)] = core::Text(place.caption);
            enabled[index(place.control)] = place.enabled;
            checked[index(place.control)] = place.checked;
        }
    }

    // The model this view shows; told when the window closes.
    void attach(WindowModel* model) { m_model = model; }

    // WindowView
    void setText(Control control, const core::Text& text) override
    {
        texts[index(control)] = text;
        writes.emplace_back(control, text);
    }
    void setEnabled(Control control, bool on) override { enabled[index(control)] = on; }
    void setChecked(Control radio, bool on) override { checked[index(radio)] = on; }
    void showMergeList(const std::vector<core::Text>& entries, int current) override
    {
        listEntries = entries;
        listCurrent = current;
        // As a list box may while it is refilled: it reports its first entry current on the way.
        if (m_model && !entries.empty())
            m_model->mergeEntryChosen(0);
    }
    void setAdCursor(notices::AdCursor cursor) override { adCursor = cursor; }
    void setInputCovered(bool on) override
    {
        covered = on;
        events.push_back(on ? "covered" : "uncovered");
    }
    void started() override { events.push_back("started"); }
    void closeWindow() override
    {
        events.push_back("closed");
        closed = true;
        if (m_model)
            m_model->closing();
    }
    void showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon,
                     std::function<void()> dismissed) override
    {
        messages.push_back({text, title, icon});
        events.push_back("message");
        if (onMessage)
            onMessage(messages.back());
        if (answerAtOnce)
            dismissed();
        else
            pendingMessages.push_back(std::move(dismissed));
    }
    void closeMessages() override { ++closeMessagesCalls; }
    void openWebAddress(const core::Text& address) override { opened.push_back(address); }
    std::vector<core::Text> askForFiles(FileQuestion question, const core::Text& initialName) override
    {
        static constexpr std::array kQuestions = {"open", "open-several", "save"};
        asked.push_back(std::string(kQuestions[static_cast<std::size_t>(question)]) + ":" + initialName);
        return nextAnswer();
    }
    core::Text askForFolder(const core::Text& title) override
    {
        asked.push_back("folder:" + title);
        const std::vector<core::Text> answer = nextAnswer();
        return answer.empty() ? core::Text() : answer.front();
    }

    // Measured in a font whose two-byte characters are 15 pixels wide and every other byte 7, so that
    // 35 Chinese characters fit the ad line and 36 do not; a box wraps its text's lines at
    // kBoxTextWidth, 17 pixels a line, and adds its frame, margins and button around them.
    static constexpr int kBoxTextWidth = 440;
    static constexpr int kBoxLineHeight = 17;
    static constexpr PixelSize kBoxAround = {60, 130};
    static int textWidth(std::string_view text)
    {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool twoBytes = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size();
            width += twoBytes ? 15 : 7;
            i += twoBytes ? 1 : 0;
        }
        return width;
    }
    int adTextWidth(const core::Text& text) override { return textWidth(text); }
    PixelSize messageBoxSize(const core::Text& text, const core::Text&, core::MessageIcon) override
    {
        int lines = 0;
        int widest = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            const int width = textWidth(std::string_view(text).substr(start, end - start));
            lines += std::max(1, (width + kBoxTextWidth - 1) / kBoxTextWidth);
            widest = std::max(widest, std::min(width, kBoxTextWidth));
            start = end + 2;
        }
        return {widest + kBoxAround.width, lines * kBoxLineHeight + kBoxAround.height};
    }
    PixelSize availableScreenSize() override { return screen; }

    // WindowThread
    void post(std::function<void()> call) override { postAt(Clock::now(), std::move(call)); }
    void postAfter(std::chrono::milliseconds delay, std::function<void()> call) override
    {
        postAt(Clock::now() + delay, std::move(call));
    }

    // Runs the calls that are due, in the order they were posted, until none is; true when it ran any.
    bool runPending()
    {
        bool ran = false;
        while (auto call = takeDue()) {
            (*call)();
            ran = true;
        }
        return ran;
    }
    // Serves the window's thread until `done` holds; false when `limit` passes first.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const Clock::time_point end = Clock::now() + limit;
        for (;;) {
            runPending();
            if (done())
                return true;
            std::unique_lock lock(m_mutex);
            if (Clock::now() >= end)
                return false;
            // Woken by a post, or soon anyway: what `done` waits for may come from another thread.
            m_posted.wait_until(lock, std::min({end, nextDue(), Clock::now() + std::chrono::milliseconds(2)}));
        }
    }
    // Serves the window's thread for `duration`.
    void runFor(std::chrono::milliseconds duration)
    {
        runUntil([] { return false; }, duration);
    }
    void dismissOldest()
    {
        auto dismissed = std::move(pendingMessages.front());
        pendingMessages.pop_front();
        dismissed();
    }
    // The texts control `control` was given, in order.
    std::vector<core::Text> textsOf(Control control) const
    {
        std::vector<core::Text> all;
        for (const auto& [written, text] : writes)
            if (written == control)
                all.push_back(text);
        return all;
    }
    std::vector<core::Text> messageTexts() const
    {
        std::vector<core::Text> all;
        for (const ShownMessage& message : messages)
            all.push_back(message.text);
        return all;
    }

    std::array<core::Text, kControlCount> texts{};
    std::vector<std::pair<Control, core::Text>> writes; // every text set, in order
    std::array<bool, kControlCount> enabled{};
    std::array<bool, kControlCount> checked{};
    std::vector<core::Text> listEntries;
    int listCurrent = -1;
    notices::AdCursor adCursor = notices::AdCursor::Default;
    bool covered = false;
    bool closed = false;
    std::vector<std::string> events; // covered, uncovered, message, started, closed

    // Each answer is one dialog's: the chosen paths, none for a cancel.
    std::deque<std::vector<core::Text>> answers;
    std::vector<std::string> asked; // "open:", "save:", "folder:<title>", each with what it opened with

    bool answerAtOnce = false;
    std::function<void(const ShownMessage&)> onMessage;
    std::vector<ShownMessage> messages;
    std::deque<std::function<void()>> pendingMessages;
    int closeMessagesCalls = 0;
    std::vector<core::Text> opened;
    PixelSize screen = {1280, 1024};

private:
    struct Posted {
        Clock::time_point due;
        std::function<void()> call;
    };

    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }

    std::vector<core::Text> nextAnswer()
    {
        if (answers.empty())
            return {};
        std::vector<core::Text> next = std::move(answers.front());
        answers.pop_front();
        return next;
    }
    void postAt(Clock::time_point due, std::function<void()> call)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back({due, std::move(call)});
        }
        m_posted.notify_all();
    }
    std::optional<std::function<void()>> takeDue()
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (it->due <= now) {
                std::function<void()> call = std::move(it->call);
                m_queue.erase(it);
                return call;
            }
        }
        return std::nullopt;
    }
    Clock::time_point nextDue() const
    {
        Clock::time_point next = Clock::time_point::max();
        for (const Posted& posted : m_queue)
            next = std::min(next, posted.due);
        return next;
    }

    WindowModel* m_model = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Posted> m_queue;
};

} // namespace qytxt::window::testing
