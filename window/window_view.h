#pragma once

#include "core/message_window.h"
#include "core/text.h"
#include "notices/notice_window.h"
#include "window/window_layout.h"

#include <chrono>
#include <functional>
#include <vector>

namespace qytxt::window {

// What the file dialog is asked for: "*.txt" files to open (one, or several at once) or a name to
// save under, the dialog asking before it replaces an existing file.
enum class FileQuestion { OpenOne, OpenSeveral, Save };

// A size in the screen's pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What the window's rules ask of a toolkit's window. Every text is GBK; the window converts at its
// edge. Called on the window's thread only.
class WindowView {
public:
    // A field's text, a label's, button's or the ad line's caption, the info panel's text (lines
    // separated by "\r\n"). Shows it only: the window reports no change back for it.
    virtual void setText(Control control, const core::Text& text) = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setChecked(Control radio, bool checked) = 0;
    // The merge list's entries; `current` is highlighted, none for -1.
    virtual void showMergeList(const std::vector<core::Text>& entries, int current) = 0;
    virtual void setAdCursor(notices::AdCursor cursor) = 0;
    // While covered the window stays painted and can be closed, but takes no input; uncovered, the
    // control that had the keyboard focus has it again.
    virtual void setInputCovered(bool covered) = 0;
    // The start (update check, preview, ad thread) has finished.
    virtual void started() = 0;
    // Closes the window as its close box does: the window then tells WindowModel::closing().
    virtual void closeWindow() = 0;

    // A box with one OK button that leaves the window usable; `dismissed` runs on the window's
    // thread once the user has closed it.
    virtual void showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon,
                             std::function<void()> dismissed) = 0;
    // The window is closing: no box may outlive it.
    virtual void closeMessages() = 0;
    // Only ever an address notices::webAddressToOpen let through, as it gave it.
    virtual void openWebAddress(const core::Text& address) = 0;
    // The platform's file dialog, opened with `initialName`: the chosen paths, none when cancelled
    // (a name the system's texts cannot carry comes back empty).
    virtual std::vector<core::Text> askForFiles(FileQuestion question, const core::Text& initialName) = 0;
    // The platform's folder browser: the chosen folder, empty when cancelled.
    virtual core::Text askForFolder(const core::Text& title) = 0;

    // Measurements. Only the toolkit knows its fonts and boxes; with these the rules cut what they
    // show to the room there is (window/fitted_texts.h), the same way for every toolkit.
    //
    // The width in pixels of `text` drawn on one line in the ad line's font, as the ad line would
    // draw it.
    virtual int adTextWidth(const core::Text& text) = 0;
    // The outer size, frame and title bar included, of the box showMessage() would show with these.
    // Before the platform has framed any window, the frame may be estimated.
    virtual PixelSize messageBoxSize(const core::Text& text, const core::Text& title, core::MessageIcon icon) = 0;
    // The size of the screen's available area (the screen less the desktop's panels and task bar)
    // where message boxes appear: the screen the window is on.
    virtual PixelSize availableScreenSize() = 0;

protected:
    ~WindowView() = default;
};

// How calls reach the window's thread: Qt queues them to the window's object, Windows posts a
// message to the window.
class WindowThread {
public:
    // Runs `call` on the window's thread, after what is queued there already; never at once, even
    // when called on that thread. Called from any thread.
    virtual void post(std::function<void()> call) = 0;
    // Runs `call` on the window's thread once `delay` has passed, the window serving its events
    // meanwhile. Called on the window's thread.
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> call) = 0;

protected:
    ~WindowThread() = default;
};

} // namespace qytxt::window
