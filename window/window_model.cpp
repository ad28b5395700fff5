#include "window/window_model.h"

#include "notices/update_check.h"
#include "window/incoming_paths.h"
#include "window/window_bridge.h"

namespace qytxt::window {

// A notice source and what runs on it (the update check, or the ad rotation), kept alive by its
// thread as long as it runs.
struct NoticeThread {
    std::unique_ptr<notices::NoticeSource> source;
    std::shared_ptr<WindowBridge> window;
    std::unique_ptr<notices::AdRotation> rotation; // the ad thread's
};

WindowModel::WindowModel(WindowView& view, WindowThread& thread, WindowServices services)
    : m_view(view), m_services(std::move(services)), m_controls(view), m_fileDialog(view),
      m_channel(std::make_shared<WindowChannel>(thread)), m_workers(m_services.startThread),
      m_preview(m_controls, m_workers, m_channel, m_services.countSource), m_split(m_controls, m_fileDialog, m_preview),
      m_merge(m_controls, m_fileDialog), m_ads(m_controls, m_channel, m_services.adTimings.pressDelay),
      m_bridge(std::make_shared<WindowBridge>(m_channel, *this)), m_jobs(m_controls, m_workers, m_channel, m_bridge)
{
}

WindowModel::~WindowModel()
{
    shutDown();
}

// Start-up.

void WindowModel::shown()
{
    if (m_shownBefore || m_shutDown)
        return;
    m_shownBefore = true;
    m_channel->post([this] { created(); });
}

void WindowModel::created()
{
    std::unique_ptr<notices::NoticeSource> source;
    if (m_services.noticeSources)
        source = m_services.noticeSources();
    if (!source) {
        finishStartup();
        return;
    }
    // The check may wait for the network for many seconds. It runs on a thread of its own while the
    // window, painted and closable, takes no input; the rest of the start follows once it is done.
    m_covered = true;
    m_view.setInputCovered(true);
    auto check = std::make_shared<NoticeThread>();
    check->source = std::move(source);
    check->window = m_bridge;
    m_updateCheck = check;
    const bool started = m_workers.start([check, channel = m_channel, window = this] {
        notices::runUpdateCheck(core::Text(notices::kCurrentVersion), *check->source, *check->window);
        channel->post([window] { window->finishStartup(); });
    });
    if (!started)
        finishStartup(); // no thread for the check: the window starts without it
}

void WindowModel::finishStartup()
{
    m_updateCheck.reset();
    if (m_covered) {
        m_covered = false;
        m_view.setInputCovered(false);
    }
    m_preview.refresh();
    startAdThread();
    m_startupFinished = true;
    m_view.started();
    if (m_closeAfterStartup)
        m_channel->post([this] { m_view.closeWindow(); });
}

void WindowModel::startAdThread()
{
    if (!m_services.noticeSources)
        return;
    auto source = m_services.noticeSources();
    if (!source)
        return;
    auto ad = std::make_shared<NoticeThread>();
    ad->source = std::move(source);
    ad->window = m_bridge;
    ad->rotation = std::make_unique<notices::AdRotation>(*ad->source, *ad->window, m_services.adTimings);
    m_adThread = ad;
    if (!m_workers.start([ad] { ad->rotation->run(); }))
        m_adThread.reset(); // no ad line this time; the window works without it
}

void WindowModel::requestClose()
{
    if (m_startupFinished)
        m_view.closeWindow();
    else
        m_closeAfterStartup = true;
}

// Events.

void WindowModel::clicked(Control control)
{
    if (m_shutDown)
        return;
    switch (control) {
    case Control::SourcePicker:
        m_split.pickSource();
        break;
    case Control::FolderPicker:
        m_split.pickFolder();
        break;
    case Control::ByPartsRadio:
    case Control::BySizeRadio:
        m_split.radioClicked(control);
        break;
    case Control::SplitButton:
    case Control::MergeButton:
        m_jobs.start(control);
        break;
    case Control::OutputPicker:
        m_merge.pickOutput();
        break;
    default:
        m_merge.buttonClicked(control);
        break;
    }
}

void WindowModel::textChanged(Control field, const core::Text& text)
{
    if (!m_shutDown && m_controls.takeChange(field, text))
        m_split.fieldChanged(field);
}

void WindowModel::focusLost(Control field)
{
    if (!m_shutDown)
        m_split.focusLost(field);
}

void WindowModel::stepped(Control field, int direction)
{
    if (!m_shutDown)
        m_split.stepped(field, direction);
}

void WindowModel::mergeEntryChosen(int index)
{
    if (!m_shutDown)
        m_merge.entryChosen(index);
}

void WindowModel::adPressed()
{
    if (!m_shutDown)
        m_ads.pressed();
}

bool WindowModel::takesDrop(DropTarget target, const std::vector<core::Text>& paths) const
{
    return !m_shutDown && (target == DropTarget::MergeList || isOneFile(paths));
}

void WindowModel::dropped(DropTarget target, int row, const std::vector<core::Text>& paths)
{
    if (!takesDrop(target, paths))
        return;
    if (target == DropTarget::SplitPanel)
        setSplitSource(paths.front());
    else
        insertMergeEntries(row, mergeInputsOf(paths));
}

void WindowModel::openStartPaths(const std::vector<core::Text>& paths)
{
    if (paths.empty())
        return;
    if (isOneFile(paths))
        setSplitSource(paths.front());
    else
        insertMergeEntries(-1, mergeInputsOf(paths));
}

void WindowModel::setSplitSource(const core::Text& path)
{
    if (!m_shutDown)
        m_split.setSource(path);
}

void WindowModel::insertMergeEntries(int row, const std::vector<core::Text>& paths)
{
    if (!m_shutDown)
        m_merge.insert(row, paths);
}

// Closing.

void WindowModel::closing()
{
    shutDown();
}

void WindowModel::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_updateCheck)
        m_updateCheck->source->requestStop();
    if (m_covered) {
        m_covered = false;
        m_view.setInputCovered(false); // while the controls it hands the focus back to still exist
    }
    if (m_adThread)
        m_adThread->rotation->requestStop();
    m_jobs.stopAll();
    m_preview.stopCounting();
    m_channel->close(); // releases a job waiting on a message box; later calls return at once
    m_view.closeMessages();
}

} // namespace qytxt::window
