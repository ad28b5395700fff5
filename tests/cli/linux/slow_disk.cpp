// A disk that is slow, and full when asked: loaded into qytxt-cli with LD_PRELOAD, it holds up (or
// fails) every write into a regular file, so that a test can interrupt a job in the middle of one.
//
//   QYTXT_SLOW_DISK_DELAY_MS  how long each write waits first
//   QYTXT_SLOW_DISK_MARK      a file that gets one byte each time a write begins to wait
//   QYTXT_SLOW_DISK_ERRNO     the write then fails with this error number instead

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

long setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

// True when the write should fail, with errno set.
bool holdUp(int fd)
{
    struct stat info {};
    if (fd <= STDERR_FILENO || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    static const int mark = [] {
        const char* path = std::getenv("QYTXT_SLOW_DISK_MARK");
        return path ? static_cast<int>(
                          ::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600))
                    : -1;
    }();
    if (fd == mark)
        return false;
    if (mark >= 0)
        ::syscall(SYS_write, mark, "w", 1);
    const long delay = setting("QYTXT_SLOW_DISK_DELAY_MS");
    const timespec wait{delay / 1000, (delay % 1000) * 1000000};
    ::nanosleep(&wait, nullptr);
    if (const long error = setting("QYTXT_SLOW_DISK_ERRNO"); error != 0) {
        errno = static_cast<int>(error);
        return true;
    }
    return false;
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return holdUp(fd) ? -1 : real(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return holdUp(fd) ? -1 : real(fd, bytes, count, offset);
}

ssize_t writev(int fd, const struct iovec* pieces, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return holdUp(fd) ? -1 : real(fd, pieces, count);
}

ssize_t copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, size_t length, unsigned int flags)
{
    static const auto real = next<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned int)>("copy_file_range");
    return holdUp(out) ? -1 : real(in, inOffset, out, outOffset, length, flags);
}

} // extern "C"
