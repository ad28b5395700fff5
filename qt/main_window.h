#pragma once

#include "core/text.h"
#include "qt/message_presenter.h"
#include "qt/path_dialogs.h"
#include "qt/web_browser.h"
#include "window/window_model.h"
#include "window/window_view.h"

#include <QMargins>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace qytxt::qt {

class InputCover;

// What the window works with from outside; main() passes the real ones, tests their own. The
// window's rules take theirs, the Qt window the dialogs, message boxes and browser it shows.
struct WindowServices : window::WindowServices {
    std::shared_ptr<MessagePresenter> messages;
    std::shared_ptr<PathDialogs> dialogs;
    std::shared_ptr<WebBrowser> browser;
};

// The program's one window in Qt: it builds the controls from the layout table, forwards their
// events to the window's rules and shows what the rules set. Everything a user sees it do is decided
// in window::WindowModel.
class MainWindow : public QWidget, private window::WindowView, private window::WindowThread {
    Q_OBJECT
public:
    explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;
    using QWidget::setEnabled;

    window::WindowModel& model() { return *m_model; }
    // The worker threads; main() gives them a short grace period after the window has closed.
    window::WorkerThreads& workers() { return m_model->workers(); }
    const merge::MergeList& mergeList() const { return m_model->mergeList(); }
    // Takes `path` as the source picker takes a chosen file.
    void setSplitSource(const QString& path);
    // The controls as the rules reach them; the screenshot program and the painting tests put texts
    // in through it.
    window::WindowView& view() { return *this; }

signals:
    // The start (update check, preview, ad thread) has finished.
    void startupFinished();
    // The window has closed; the program ends.
    void closed();
    void splitButtonCaptionChanged(const QString& caption);
    void mergeButtonCaptionChanged(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // window::WindowView
    void setText(window::Control control, const core::Text& text) override;
    void setEnabled(window::Control control, bool enabled) override;
    void setChecked(window::Control radio, bool checked) override;
    void showMergeList(const std::vector<core::Text>& entries, int current) override;
    void setAdCursor(notices::AdCursor cursor) override;
    void setInputCovered(bool covered) override;
    void started() override { emit startupFinished(); }
    void closeWindow() override { close(); }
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

    void buildControls();
    void connectEvents();
    // Places the window so that its outer frame, as far as Qt knows it, lies in the middle of its
    // screen's available area.
    void centreOnScreen();
    QMargins frameMargins() const; // the window manager's frame; none before it frames the window
    QWidget* control(window::Control control) const { return m_controls[static_cast<std::size_t>(control)]; }

    WindowServices m_services;
    std::array<QWidget*, window::kControlCount> m_controls{};
    InputCover* m_inputCover = nullptr; // over the window while the update check runs
    bool m_shownBefore = false;
    bool m_awaitingFrame = false; // shown, but not yet framed by a window manager
    std::unique_ptr<window::WindowModel> m_model;
};

} // namespace qytxt::qt
