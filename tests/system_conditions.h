#pragma once

#include "core/file.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

// Files and conditions that only one system has, for the tests that need them; the system's side
// lives in tests/linux and tests/windows. Where a system lacks one, available() or held() says so
// and the test skips with the reason.
namespace qytxt::testing {

// A FIFO that nobody reads or writes (Linux only: Windows has no FIFO in its file system). Opening
// it blocks until the other end is opened, so code that does so would hang its test: after
// `patience` this opens both ends to let it go, notes it, and the test fails on rescued() instead
// of hanging.
class UnwrittenFifo {
public:
    explicit UnwrittenFifo(std::filesystem::path path, std::chrono::seconds patience = std::chrono::seconds(5));
    ~UnwrittenFifo();
    UnwrittenFifo(const UnwrittenFifo&) = delete;
    UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

    bool available() const { return m_available; }
    const std::filesystem::path& path() const { return m_path; }
    bool rescued() const
    {
        std::lock_guard lock(m_mutex);
        return m_rescued;
    }

private:
    void rescue(); // opens both ends

    std::filesystem::path m_path;
    bool m_available = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_rescued = false;
    std::thread m_watchdog;
};

// Makes a file or folder unwritable (a folder then takes no new files) until it goes away, also
// for root, which ignores permission bits: with the immutable flag where the file system has it,
// with the permission bits otherwise. On Windows a file gets the read-only attribute; a folder
// cannot be made so. held() says whether it worked here.
class WriteProtection {
public:
    explicit WriteProtection(std::filesystem::path path);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool held() const;

private:
    std::filesystem::path m_path;
    std::intptr_t m_handle = -1;
    int m_flags = 0;
    bool m_immutable = false;
    unsigned m_mode = 0;
};

// Closes, behind its owner's back, the descriptor this process holds open for writing on a file in
// `folder`, so that the owner's own close fails as a delayed write error would. False when none,
// and always on Windows, where nothing lists a process's handles by name.
bool closeWriterBehindItsBack(const std::filesystem::path& folder);

// Lets no file of this process grow past `bytes` until it goes away: a write past the limit fails
// as on a full disk (Linux only: Windows has no such limit). held() says whether it worked.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool held() const { return m_held; }

private:
    bool m_held = false;
    std::uint64_t m_saved = 0;
    void (*m_savedHandler)(int) = nullptr;
};

// Sets the file's modification time, to the nanosecond where the system keeps that many (Windows
// keeps 100 ns).
bool setModifiedTime(const std::filesystem::path& path, std::int64_t seconds, std::int64_t nanoseconds);

// A symbolic link at `link` to `target`. False where the system makes none (Wine does not).
bool makeSymlink(const std::filesystem::path& target, const std::filesystem::path& link);

// A file name the system holds and no text of the program spells: bytes that are no UTF-8 on Linux,
// a lone surrogate on Windows; with the bytes that show it (core::nativeBytes).
struct UnspelledName {
    std::filesystem::path name;
    std::string shown;
};
UnspelledName unspelledName();

// Whether the system still has this handle of an open file (a descriptor on Linux, a HANDLE on
// Windows).
bool handleIsOpen(std::intptr_t native);

// Closes a handle behind its owner's back, as the system does for a killed process. False when it
// was not open.
bool closeHandle(std::intptr_t native);

// A file opened for appending: every write goes to its end, and Linux's kernel copy refuses it.
core::File openForAppending(const std::filesystem::path& path);

// Holds a file open as another program would, sharing it with no writer and no one who would
// replace or delete it (Windows only; Linux has no mandatory sharing). held() says whether it did.
class HeldOpenElsewhere {
public:
    explicit HeldOpenElsewhere(const std::filesystem::path& path);
    ~HeldOpenElsewhere();
    HeldOpenElsewhere(const HeldOpenElsewhere&) = delete;
    HeldOpenElsewhere& operator=(const HeldOpenElsewhere&) = delete;
    bool held() const { return m_handle != -1; }

private:
    std::intptr_t m_handle = -1;
};

} // namespace qytxt::testing
