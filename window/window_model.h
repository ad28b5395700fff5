#pragma once

#include "core/text.h"
#include "merge/merge_list.h"
#include "notices/ad_rotation.h"
#include "notices/notice_source.h"
#include "window/ad_display.h"
#include "window/control_states.h"
#include "window/file_dialog.h"
#include "window/jobs.h"
#include "window/merge_panel.h"
#include "window/split_panel.h"
#include "window/split_preview.h"
#include "window/window_channel.h"
#include "window/window_layout.h"
#include "window/window_view.h"
#include "window/worker_threads.h"

#include <functional>
#include <memory>
#include <vector>

namespace qytxt::window {

class WindowBridge;
struct NoticeThread;

// What the window's rules work with from outside; the program passes the real ones, tests their own.
struct WindowServices {
    // A fresh notice source for each user of the notice page (the update check, the ad thread).
    std::function<std::unique_ptr<notices::NoticeSource>()> noticeSources;
    notices::AdTimings adTimings;
    WorkerThreads::Starter startThread; // empty: std::thread
    // Counts a source file for the preview; empty: split::countSource.
    SourceCounter countSource;
};

// Where files dropped on the window land.
enum class DropTarget { SplitPanel, MergeList };

// The program's one window without its toolkit: the state of every control and every rule a user
// sees, once for every toolkit's window. The window forwards its events here, on its own thread, and
// shows what the rules set through its WindowView. The jobs and the notices run on worker threads
// and reach the window only through the window's thread.
class WindowModel {
public:
    WindowModel(WindowView& view, WindowThread& thread, WindowServices services);
    ~WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // Events of the window. Each is ignored once the window has closed.

    // The window is on the screen; the first time, the start (update check, preview, ad thread)
    // follows once the window has served what is queued.
    void shown();
    // A button, a picker or a radio button was clicked.
    void clicked(Control control);
    // A field's text has changed; reporting a text the field holds already changes nothing.
    void textChanged(Control field, const core::Text& text);
    void focusLost(Control field);
    // A spin arrow of a number field: +1 up, -1 down.
    void stepped(Control field, int direction);
    // The user made entry `index` of the merge list current.
    void mergeEntryChosen(int index);
    void adPressed();
    // The window closes (its close box, the system, or closeWindow()): never refused, never waits
    // for a job.
    void closing();

    // Ways in besides the pickers: files dropped on the window and files given at start.
    // Whether a drop of `paths` there is taken: the merge list takes any, the split panel one file.
    bool takesDrop(DropTarget target, const std::vector<core::Text>& paths) const;
    // The merge list takes them before entry `row` (at the end outside the list).
    void dropped(DropTarget target, int row, const std::vector<core::Text>& paths);
    // One file becomes the split source; several, or folders, fill the merge list.
    void openStartPaths(const std::vector<core::Text>& paths);
    void setSplitSource(const core::Text& path);
    void insertMergeEntries(int row, const std::vector<core::Text>& paths);

    // What the controls hold.
    const ControlStates& controls() const { return m_controls; }
    const merge::MergeList& mergeList() const { return m_merge.list(); }
    notices::AdCursor adCursor() const { return m_ads.cursor(); }
    bool isStarted() const { return m_startupFinished; }
    bool isClosed() const { return m_shutDown; }

    // The worker threads; the program gives them a short grace period after the window has closed.
    WorkerThreads& workers() { return m_workers; }

private:
    friend class WindowBridge;

    void created();
    void finishStartup();
    void startAdThread();
    // The update check asks to close the window; during the start it closes once the start is done.
    void requestClose();
    void shutDown();

    WindowView& m_view;
    WindowServices m_services;
    bool m_shownBefore = false;
    bool m_covered = false;
    bool m_startupFinished = false;
    bool m_closeAfterStartup = false;
    bool m_shutDown = false;

    ControlStates m_controls;
    FileDialog m_fileDialog;
    std::shared_ptr<WindowChannel> m_channel;
    WorkerThreads m_workers;
    SplitPreview m_preview;
    SplitPanel m_split;
    MergePanel m_merge;
    AdDisplay m_ads;
    std::shared_ptr<WindowBridge> m_bridge;
    Jobs m_jobs;
    std::shared_ptr<NoticeThread> m_updateCheck;
    std::shared_ptr<NoticeThread> m_adThread;
};

} // namespace qytxt::window
