#pragma once

#include "core/file.h"
#include "core/file_copy.h"
#include "core/file_error.h"
#include "core/file_ops.h"
#include "core/mapped_window.h"
#include "core/save_file.h"
#include "core/text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qytxt::split {

// The piece a pass over a whole file reads at a time: small enough that the piece is still in the
// processor's cache when it is counted, large enough that the calls cost nothing next to the count.
inline constexpr std::int64_t kPassReadSize = std::int64_t{256} << 10;

// What one reader of a source keeps between its reads: the bytes of its last read copied into
// memory, or a window of the file that holds them mapped there.
struct ReadBuffer {
    // False once bytes handed out from a mapped window were gone when they were read (the file was
    // cut short meanwhile): whatever was made of them since must be thrown away, and every later
    // read fails.
    bool whole() const noexcept { return !window || !window->lostBytes(); }

    std::string copy;
    std::unique_ptr<core::MappedWindow> window;
    // The end of the furthest bytes handed out from a mapped window.
    std::int64_t mappedEnd = 0;
};

// Random access to the bytes of a text being split, whether held in memory or read from its file.
class ByteSource {
public:
    ByteSource() = default;
    ByteSource(ByteSource&&) noexcept = default;
    ByteSource& operator=(ByteSource&&) noexcept = default;
    virtual ~ByteSource() = default;
    virtual std::int64_t size() const = 0;
    // Bytes [offset, offset + length), clipped at the end. The view lasts until the next read.
    // Nothing when they cannot be read. For the short reads around a cut, which are copied: a
    // long stretch is read through a buffer of the caller's, and stayedWhole() asked after it.
    std::optional<std::string_view> read(std::int64_t offset, std::int64_t length)
    {
        return read(offset, length, m_buffer);
    }

    // The same through a buffer of the caller's, so that several threads can read at once: the view
    // lasts until the buffer's next read. A caller that reads a whole stretch this way asks
    // stayedWhole() once it has used the last view.
    virtual std::optional<std::string_view> read(std::int64_t offset, std::int64_t length,
                                                 ReadBuffer& buffer) const = 0;
    // Whether every byte read through `buffer` was the source's: false when some were gone by the
    // time they were read, and whatever was made of them must be thrown away.
    virtual bool stayedWhole(const ReadBuffer& buffer) const { return buffer.whole(); }

private:
    ReadBuffer m_buffer;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    using ByteSource::read;
    std::optional<std::string_view> read(std::int64_t offset, std::int64_t length, ReadBuffer&) const override;

private:
    std::string_view m_bytes;
};

// A regular file opened for reading. Small reads are copied into the buffer; the long pieces of a
// pass are read where the system caches them, through a window of the file mapped into memory a few
// MiB at a time, where the system allows it. So the file is never held in memory whole. Parts are
// copied from it to their files by the kernel where it can.
class FileSource final : public ByteSource {
public:
    // Nothing when the path names no readable regular file; never waits on a pipe or a device.
    static std::optional<FileSource> open(std::string_view path);

    std::int64_t size() const override { return m_size; }
    using ByteSource::read;
    std::optional<std::string_view> read(std::int64_t offset, std::int64_t length, ReadBuffer& buffer) const override;
    bool stayedWhole(const ReadBuffer& buffer) const override;

    enum class Copy {
        Copied,
        Stopped, // the stop request came between two pieces
        Failed,  // the file cannot be created or not every byte arrives (the source shrank, the disk is full)
    };
    struct CopyOutcome {
        Copy status = Copy::Copied;
        core::FileError error = core::FileError::None; // why it failed, where the file system said
        friend bool operator==(const CopyOutcome&, const CopyOutcome&) = default;
    };

    // Writes `prefix`, then bytes [begin, end) of the source, copied in pieces through `copier` and
    // asking `stopRequested` between them, into a new file that replaces whatever is at `path` only
    // once it is whole (a link there is replaced, never written through). So every file this writes
    // is whole, and a stop, a failure or a kill leaves the path as it was. Several threads can copy
    // from the source at once, each with a copier of its own.
    CopyOutcome copyTo(core::FileCopier& copier, std::string_view path, std::int64_t begin, std::int64_t end,
                       const std::function<bool()>& stopRequested = {}, std::string_view prefix = {}) const;

    // The same, but a copied file is handed back still without its name, for the caller to commit
    // (with others at once). Nothing when the file at `path` is the source itself and holds
    // exactly these bytes already.
    struct UnnamedCopy {
        CopyOutcome outcome = {};
        std::optional<core::SaveFile> file = std::nullopt; // when copied
    };
    UnnamedCopy copyUnnamed(core::FileCopier& copier, std::string_view path, std::int64_t begin, std::int64_t end,
                            const std::function<bool()>& stopRequested = {}, std::string_view prefix = {}) const;

private:
    FileSource(core::File file, const core::FileInfo& info)
        : m_file(std::move(file)), m_size(info.size), m_identity(info.identity)
    {
    }

    std::optional<std::string_view> readMapped(std::int64_t offset, std::int64_t length, ReadBuffer& buffer) const;

    core::File m_file;
    std::int64_t m_size = 0;
    core::FileIdentity m_identity;
};

} // namespace qytxt::split
