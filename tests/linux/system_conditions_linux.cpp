#include "system_conditions.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qytxt::testing {

UnwrittenFifo::UnwrittenFifo(std::filesystem::path path, std::chrono::seconds patience) : m_path(std::move(path))
{
    m_available = ::mkfifo(m_path.c_str(), 0600) == 0;
    m_watchdog = std::thread([this, patience] {
        std::unique_lock lock(m_mutex);
        if (m_done.wait_for(lock, patience, [this] { return m_finished; }))
            return;
        m_rescued = true;
        // A reader releases a waiting writer; a writer that closes at once gives a waiting
        // reader the end of the file.
        const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        m_done.wait(lock, [this] { return m_finished; });
        if (reader >= 0)
            ::close(reader);
    });
}

UnwrittenFifo::~UnwrittenFifo()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_all();
    m_watchdog.join();
}

WriteProtection::WriteProtection(std::filesystem::path path) : m_path(std::move(path))
{
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    m_handle = fd;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
        int immutable = m_flags | FS_IMMUTABLE_FL;
        m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
    }
    if (!m_immutable) {
        struct stat info {};
        ::stat(m_path.c_str(), &info);
        m_mode = info.st_mode & 07777;
        ::chmod(m_path.c_str(), m_mode & ~mode_t{0222});
    }
}

WriteProtection::~WriteProtection()
{
    const int fd = static_cast<int>(m_handle);
    if (m_immutable)
        ::ioctl(fd, FS_IOC_SETFLAGS, &m_flags);
    else
        ::chmod(m_path.c_str(), m_mode);
    if (fd >= 0)
        ::close(fd);
}

bool WriteProtection::held() const
{
    return ::access(m_path.c_str(), W_OK) != 0;
}

bool closeWriterBehindItsBack(const std::filesystem::path& folder)
{
    const std::filesystem::path wanted = std::filesystem::canonical(folder);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = ::fcntl(fd, F_GETFL);
        if (!error && target.parent_path() == wanted && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY)
            return ::close(fd) == 0;
    }
    return false;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit saved{};
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return;
    // A write past the limit then fails instead of ending the process.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_saved = saved.rlim_cur;
    const rlimit small{bytes, saved.rlim_max};
    m_held = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_held) {
        rlimit current{};
        ::getrlimit(RLIMIT_FSIZE, &current);
        const rlimit saved{m_saved, current.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, m_savedHandler ? m_savedHandler : SIG_DFL);
}

bool setModifiedTime(const std::filesystem::path& path, std::int64_t seconds, std::int64_t nanoseconds)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool makeSymlink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

UnspelledName unspelledName()
{
    return {std::filesystem::path(std::string("\xFF.txt")), "\xFF.txt"};
}

bool handleIsOpen(std::intptr_t native)
{
    return ::fcntl(static_cast<int>(native), F_GETFD) != -1;
}

bool closeHandle(std::intptr_t native)
{
    return ::close(static_cast<int>(native)) == 0;
}

core::File openForAppending(const std::filesystem::path& path)
{
    return core::File::adopt(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
}

HeldOpenElsewhere::HeldOpenElsewhere(const std::filesystem::path&) {}

HeldOpenElsewhere::~HeldOpenElsewhere() = default;

} // namespace qytxt::testing
