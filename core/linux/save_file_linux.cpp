#include "core/save_file.h"

#include "core/path.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qytxt::core {
namespace {

unsigned int randomNumber()
{
    try {
        return std::random_device()();
    } catch (...) {
        return static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

File openInPlace(const std::string& target)
{
    int fd;
    do
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    File file = File::adopt(fd);
    // Non-blocking only so that a pipe without a reader fails at once; writes may wait.
    const int flags = file.isOpen() ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return {};
    return file;
}

// A new file under a hidden name in the target's folder; nothing when none can be made there.
std::optional<std::pair<File, std::string>> openBeside(const std::string& target, const struct stat* old)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".qytxt-%08x.tmp", randomNumber());
        std::string temporary = folder + name;
        // A new output gets the permissions any new file gets here; a replaced one keeps its own.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
        if (fd < 0 && (errno == EEXIST || errno == EINTR))
            continue;
        if (fd < 0)
            return std::nullopt;
        if (old) {
            // The owner first: changing it may clear set-id bits that the mode then restores.
            if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
                // Only the owner's groups or root may hand a file over; the mode still applies.
            }
            ::fchmod(fd, old->st_mode & 07777);
        }
        return std::pair(File::adopt(fd), std::move(temporary));
    }
    return std::nullopt;
}

} // namespace

std::optional<SaveFile> SaveFile::create(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<NativeText> native = toNativePath(path);
    if (!native)
        return std::nullopt;
    std::string target = *native;
    const auto inPlace = [&target]() -> std::optional<SaveFile> {
        File file = openInPlace(target);
        if (!file.isOpen())
            return std::nullopt;
        return SaveFile(std::move(file), target, {});
    };
    const auto beside = [&target](const struct stat* old) -> std::optional<SaveFile> {
        auto opened = openBeside(target, old);
        if (!opened)
            return std::nullopt;
        return SaveFile(std::move(opened->first), target, std::move(opened->second));
    };
    struct stat link {};
    if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // The file the link leads to is replaced, and the link kept.
        char* resolved = ::realpath(target.c_str(), nullptr);
        if (!resolved)
            return inPlace();
        target = resolved;
        std::free(resolved);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (std::optional<SaveFile> file = beside(nullptr))
            return file;
        return inPlace();
    }
    if (!S_ISREG(old.st_mode))
        return inPlace();
    // A file its owner made read-only is not replaced behind its back.
    if (::access(target.c_str(), W_OK) != 0)
        return std::nullopt;
    if (std::optional<SaveFile> file = beside(&old))
        return file;
    return inPlace();
}

bool SaveFile::commit()
{
    if (!m_file.isOpen())
        return false;
    const bool closed = m_file.close();
    if (writesInPlace())
        return closed;
    const std::string temporary = std::exchange(m_temporary, {});
    if (closed && ::rename(temporary.c_str(), m_target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

void SaveFile::discard() noexcept
{
    m_file = File();
    if (!m_temporary.empty())
        ::unlink(std::exchange(m_temporary, {}).c_str());
}

} // namespace qytxt::core
