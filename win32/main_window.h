#pragma once

#include "core/text.h"
#include "win32/fitted_text.h"
#include "win32/message_boxes.h"
#include "win32/path_dialogs.h"
#include "window/window_model.h"
#include "window/window_view.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qytxt::win32 {

// What the window works with from outside; wWinMain passes the real ones, tests their own. The
// window's rules take theirs, the Windows window the dialogs, message boxes and browser it shows.
struct WindowServices : window::WindowServices {
    std::shared_ptr<MessageBoxes> messages;
    std::shared_ptr<PathDialogs> dialogs;
    // Opens an address the rules let through; empty: the shell's "open".
    std::function<void(const core::Text&)> openWebAddress;
};

// The program's one window with the system's own controls: it makes them from the layout table,
// forwards their notifications to the window's rules and shows what the rules set. Everything a
// user sees it do is decided in window::WindowModel. Workers reach it only through messages posted
// to it.
class MainWindow final : private window::WindowView, private window::WindowThread {
public:
    // Makes the window, hidden, with every control in its start state.
    explicit MainWindow(WindowServices services);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Centres the window by its outer frame on its screen's work area and shows it; the start
    // (update check, preview, ad thread) follows.
    void show(int showCommand = SW_SHOWNORMAL);
    // What the message loop does first with every message: keyboard navigation between the
    // controls, and no input while the update check covers the window. True when it was taken.
    bool preTranslate(MSG& message);

    HWND handle() const { return m_window; }
    HWND control(window::Control control) const { return m_controls[static_cast<std::size_t>(control)]; }
    // The spin arrows of a number field.
    HWND arrows(window::Control field) const;
    // Pixels per inch of the screen the window is on; the layout is drawn for 96.
    int dpi() const { return m_dpi; }
    int scaled(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    bool isClosed() const { return m_window == nullptr; }

    window::WindowModel& model() { return *m_model; }
    window::WorkerThreads& workers() { return m_model->workers(); }
    // The controls as the rules reach them; the screenshot program puts texts in through it.
    window::WindowView& view() { return *this; }

    // Called once the window has been destroyed: the program ends its message loop.
    std::function<void()> onClosed;
    // Called when the start has finished.
    std::function<void()> onStarted;

private:
    // Posted by any thread: run what waits in the posted queue.
    static constexpr UINT kRunPosted = WM_APP + 1;
    // Control identifiers: the layout table's index after this, clear of IDOK and IDCANCEL.
    static constexpr int kFirstControlId = 100;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK numberFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR self);
    static LRESULT CALLBACK adLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int code, HWND from);
    LRESULT notify(const NMHDR& header);
    LRESULT colourStatic(HDC dc, HWND control);
    bool setCursor(HWND over);
    void filesDropped(HDROP drop);
    void dpiChanged(int dpi, const RECT& suggested);
    void closed();

    void buildControls();
    void placeControls();
    void makeFont();
    // Gives a control whose caption is too wide for it at the window's font a smaller one.
    void fitCaption(window::Control control);
    void drawInfoPanel(const DRAWITEMSTRUCT& item);
    SIZE outerSize() const;
    window::Control controlOf(HWND hwnd) const;
    // A transparent label shows what lies behind it: changing its text redraws that too.
    void redrawBehind(HWND control);
    void pasteNumber(HWND field, window::Control control);

    // window::WindowView
    void setText(window::Control control, const core::Text& text) override;
    void setEnabled(window::Control control, bool enabled) override;
    void setChecked(window::Control radio, bool checked) override;
    void showMergeList(const std::vector<core::Text>& entries, int current) override;
    void setAdCursor(notices::AdCursor cursor) override;
    void setInputCovered(bool covered) override;
    void started() override;
    void closeWindow() override;
    void showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon,
                     std::function<void()> dismissed) override;
    void closeMessages() override;
    void openWebAddress(const core::Text& address) override;
    std::vector<core::Text> askForFiles(window::FileQuestion question, const core::Text& initialName) override;
    core::Text askForFolder(const core::Text& title) override;
    int adTextWidth(const core::Text& text) override;
    window::PixelSize messageBoxSize(const core::Text& text, const core::Text& title, core::MessageIcon icon) override;
    window::PixelSize availableScreenSize() override;

    // window::WindowThread
    void post(std::function<void()> call) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> call) override;
    void runPosted();

    WindowServices m_services;
    HWND m_window = nullptr;
    std::array<HWND, window::kControlCount> m_controls{};
    HWND m_partsArrows = nullptr;
    HWND m_sizeArrows = nullptr;
    int m_dpi = 96;
    FontSizes m_fonts;
    bool m_handCursor = false;
    bool m_covered = false;
    HWND m_focusBeforeCover = nullptr;
    bool m_shownBefore = false;

    std::mutex m_postedMutex; // guards m_posted and m_window's use from other threads
    std::deque<std::function<void()>> m_posted;
    bool m_accepting = true; // until the window is destroyed
    UINT_PTR m_nextTimer = 1;
    std::map<UINT_PTR, std::function<void()>> m_timers;

    std::unique_ptr<window::WindowModel> m_model;
};

} // namespace qytxt::win32
