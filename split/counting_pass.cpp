#include "split/counting_pass.h"

#include "split/line_breaks.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

namespace qytxt::split {
namespace {

using core::TextEncoding;

// Below this a second thread gains nothing worth its start.
constexpr std::int64_t kSideBySideCount = std::int64_t{8} << 20;
// How far the second reader looks for its place to start, a piece at a time; a text that offers
// none there is read on one thread. Most texts offer one within a line (a CR LF, a blank line,
// digits), but a UTF-8 novel with LF line ends and ideographic indents can go for pages without.
constexpr std::int64_t kTakeoverPiece = std::int64_t{64} << 10;
constexpr std::int64_t kTakeoverSearch = std::int64_t{1} << 20;
// Read first and alone: the mark tells what the second reader counts in.
constexpr std::int64_t kMarkBytes = 3;

// The first offset in `bytes` (which start `unitParity` bytes past a UTF-16 unit boundary) where
// every reading of the text in `model` is at a character boundary, whatever came before: after
// two bytes below 0x80 in a row in the byte encodings (one of them may end a GBK pair or a GB18030
// four-byte sequence, not both; and each ends any UTF-8 sequence), after a UTF-16 unit that is no
// high surrogate.
std::optional<std::size_t> boundaryIn(std::string_view bytes, TextEncoding model, std::size_t unitParity) noexcept
{
    const auto byteAt = [bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (unitSize(model) == 2) {
        const bool bigEndian = model == TextEncoding::Utf16Be;
        for (std::size_t at = unitParity; at + 1 < bytes.size(); at += 2) {
            const unsigned high = bigEndian ? byteAt(at) : byteAt(at + 1);
            if ((high & 0xFC) != 0xD8)
                return at + 2;
        }
        return std::nullopt;
    }
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        if (byteAt(at - 1) < 0x80 && byteAt(at) < 0x80)
            return at + 1;
    }
    return std::nullopt;
}

// Where the second reader takes over, when there is to be one.
std::optional<std::int64_t> takeoverPoint(const ByteSource& source, ReadBuffer& buffer, const TextCounter& counter,
                                          const PassOptions& options)
{
    const std::int64_t size = source.size();
    std::int64_t from = 0;
    if (!options.sideBySide || options.headings != nullptr || size < kMarkBytes)
        return std::nullopt; // headings are scanned line by line, in order
    if (options.secondReaderFrom)
        from = std::max(*options.secondReaderFrom, kMarkBytes);
    else if (size >= kSideBySideCount && std::thread::hardware_concurrency() > 1)
        from = size / 2 / kPassReadSize * kPassReadSize;
    else
        return std::nullopt;
    const auto parity = static_cast<std::size_t>((from - static_cast<std::int64_t>(counter.markLength())) % 2);
    // The pieces overlap by two bytes, so that a pair across two is seen and UTF-16 units stay aligned.
    static_assert(kTakeoverPiece % 2 == 0);
    for (std::int64_t at = from; at < std::min(size, from + kTakeoverSearch); at += kTakeoverPiece - 2) {
        const std::optional<std::string_view> bytes = source.read(at, kTakeoverPiece, buffer);
        if (!bytes)
            return std::nullopt; // the first reader meets the failure itself
        if (const std::optional<std::size_t> found = boundaryIn(*bytes, counter.model(), parity)) {
            const std::int64_t takeover = at + static_cast<std::int64_t>(*found);
            return takeover < size ? std::optional(takeover) : std::nullopt;
        }
        if (static_cast<std::int64_t>(bytes->size()) < kTakeoverPiece)
            return std::nullopt; // the end of the text
    }
    return std::nullopt;
}

// Gives the memory back: assigning {} would keep it.
void letGo(std::vector<Checkpoint>& checkpoints)
{
    std::vector<Checkpoint>().swap(checkpoints);
}

// One thread's share of the pass: its stretch of the source, from `begin` on, with its counter and
// its checkpoints in the model counted.
class PassReader {
public:
    // `headings` only on the reader that reads the text from its start.
    PassReader(std::int64_t begin, const TextCounter& counter, bool keepCheckpoints, HeadingScanner* headings,
               std::int64_t checkpointsAhead)
        : m_begin(begin), m_at(begin), m_scanned(begin), m_counter(counter), m_keepCheckpoints(keepCheckpoints),
          m_headings(headings)
    {
        if (m_keepCheckpoints) {
            m_checkpoints.reserve(static_cast<std::size_t>(checkpointsAhead));
            standForTheStart();
        }
    }

    const TextCounter& counter() const noexcept { return m_counter; }

    // Reads on, in pieces that end on multiples of the pass's read size, up to `end`. An unmarked
    // text is read as UTF-8 until either reader finds it is not (and says so in `notUtf8`); a reader
    // that read it as UTF-8 until then reads its stretch again from its start, as GBK. False when a
    // piece cannot be read whole or `keepGoing` says to stop.
    template <typename KeepGoing>
    bool readTo(std::int64_t end, const ByteSource& source, ReadBuffer& buffer, std::atomic<bool>& notUtf8,
                const KeepGoing& keepGoing);

    // After the last piece of the whole text, on the first reader.
    void finish(PassReader* second);

    TextCount count() const noexcept
    {
        return {m_counter.encoding(), m_counter.markLength(), m_counter.fullWidthLength()};
    }
    std::vector<Checkpoint> takeCheckpoints();

private:
    void feed(std::string_view bytes);
    void record();
    void startOverAsGbk();
    // The first reader's checkpoints begin with one for the start of the text.
    void standForTheStart()
    {
        if (m_begin == 0)
            m_checkpoints.emplace_back();
    }

    std::int64_t m_begin;
    std::int64_t m_at;      // of the next byte to count
    std::int64_t m_scanned; // of the next byte the headings are to see
    TextCounter m_counter;
    bool m_keepCheckpoints;
    HeadingScanner* m_headings;
    std::vector<Checkpoint> m_checkpoints;
};

template <typename KeepGoing>
bool PassReader::readTo(std::int64_t end, const ByteSource& source, ReadBuffer& buffer, std::atomic<bool>& notUtf8,
                        const KeepGoing& keepGoing)
{
    for (;;) {
        if (m_counter.provedNotUtf8() || (m_counter.readsUtf8IfValid() && notUtf8.load(std::memory_order_relaxed)))
            startOverAsGbk();
        if (m_at >= end)
            return true;
        if (!keepGoing())
            return false;
        const std::int64_t pieceEnd = std::min(end, (m_at / kPassReadSize + 1) * kPassReadSize);
        const std::optional<std::string_view> bytes = source.read(m_at, pieceEnd - m_at, buffer);
        if (!bytes || static_cast<std::int64_t>(bytes->size()) != pieceEnd - m_at)
            return false;
        const bool readUtf8 = m_counter.readsUtf8IfValid();
        feed(*bytes);
        if (readUtf8 && !m_counter.readsUtf8IfValid())
            notUtf8.store(true, std::memory_order_relaxed);
    }
}

// `bytes` are the source's from m_at on.
void PassReader::feed(std::string_view bytes)
{
    if (!m_keepCheckpoints) {
        m_counter.feed(bytes);
    } else {
        std::int64_t at = m_at;
        for (std::string_view rest = bytes; !rest.empty();) {
            if (at % Checkpoint::kSpacing == 0 && at > 0)
                record();
            const auto length =
                std::min(rest.size(), static_cast<std::size_t>(Checkpoint::kSpacing - at % Checkpoint::kSpacing));
            m_counter.feed(rest.substr(0, length));
            rest.remove_prefix(length);
            at += static_cast<std::int64_t>(length);
        }
    }
    const std::int64_t end = m_at + static_cast<std::int64_t>(bytes.size());
    if (m_headings != nullptr) {
        // Bytes read again after the reader started over were seen the first time.
        if (end > m_scanned) {
            m_headings->feed(bytes.substr(static_cast<std::size_t>(std::max<std::int64_t>(0, m_scanned - m_at))));
            m_scanned = end;
        }
        if (!m_counter.readsUtf8IfValid())
            m_headings->keepOnly(m_counter.model());
    }
    m_at = end;
}

void PassReader::record()
{
    const Boundary boundary = m_counter.boundary();
    m_checkpoints.emplace_back(-boundary.back, boundary.widthBefore);
}

void PassReader::startOverAsGbk()
{
    m_counter = TextCounter(TextEncoding::Gbk);
    m_at = m_begin;
    if (m_keepCheckpoints) {
        m_checkpoints.clear();
        standForTheStart();
    }
}

void PassReader::finish(PassReader* second)
{
    if (second != nullptr) {
        // Each of the later checkpoints adds the width of everything the first reader counted.
        const std::int64_t widthBefore = m_counter.fullWidthLength();
        m_counter.join(second->m_counter);
        for (const Checkpoint& checkpoint : second->m_checkpoints)
            m_checkpoints.emplace_back(checkpoint.fromCheckpoint(), widthBefore + checkpoint.widthBefore());
        letGo(second->m_checkpoints);
    }
    m_counter.finish();
    if (m_headings != nullptr)
        m_headings->finish(m_counter.encoding());
}

std::vector<Checkpoint> PassReader::takeCheckpoints()
{
    if (!m_keepCheckpoints)
        return {};
    std::vector<Checkpoint> checkpoints = std::move(m_checkpoints);
    if (checkpoints.empty())
        checkpoints.emplace_back();
    checkpoints.front() = {static_cast<std::int64_t>(m_counter.markLength()), 0};
    return checkpoints;
}

} // namespace

std::optional<CountedSource> countPass(const ByteSource& source, core::EncodingChoice choice,
                                       const PassOptions& options)
{
    const std::int64_t size = source.size();
    PassReader first(0, TextCounter(choice), options.checkpoints, options.headings, size / Checkpoint::kSpacing + 1);
    ReadBuffer buffer;
    // Set by a reader that fails, so that the other one stops too; and once either finds that an
    // unmarked text is not UTF-8.
    std::atomic<bool> abandoned{false};
    std::atomic<bool> notUtf8{false};
    const auto keepGoing = [&abandoned, &options] {
        return !abandoned.load(std::memory_order_relaxed) && !(options.stopRequested && options.stopRequested());
    };

    if (!first.readTo(std::min(size, kMarkBytes), source, buffer, notUtf8, keepGoing))
        return std::nullopt;

    const std::optional<std::int64_t> takeover = takeoverPoint(source, buffer, first.counter(), options);
    std::optional<PassReader> second;
    bool secondRead = true;
    std::optional<std::jthread> helper;
    if (takeover) {
        second.emplace(*takeover, first.counter().continuation(), options.checkpoints, nullptr,
                       (size - *takeover) / Checkpoint::kSpacing + 1);
        try {
            helper.emplace([&] {
                ReadBuffer ownBuffer;
                secondRead =
                    second->readTo(size, source, ownBuffer, notUtf8, keepGoing) && source.stayedWhole(ownBuffer);
                if (!secondRead)
                    abandoned = true;
            });
        } catch (const std::system_error&) {
            second.reset(); // no thread to be had: one reader reads it all
        }
    }
    const std::int64_t firstEnd = second ? *takeover : size;
    const bool firstRead = first.readTo(firstEnd, source, buffer, notUtf8, keepGoing);
    if (!firstRead)
        abandoned = true;
    if (helper)
        helper->join();
    if (!firstRead || !secondRead)
        return std::nullopt;
    // A byte one reader found late may show the other's stretch, read to its end as UTF-8, to be
    // GBK after all: that stretch is read again.
    if (second && (!first.readTo(firstEnd, source, buffer, notUtf8, keepGoing) ||
                   !second->readTo(size, source, buffer, notUtf8, keepGoing)))
        return std::nullopt;
    if (!source.stayedWhole(buffer))
        return std::nullopt; // the file was cut short under the pass

    first.finish(second ? &*second : nullptr);
    return CountedSource{first.count(), first.takeCheckpoints()};
}

std::optional<TextCount> countFile(std::string_view path, core::EncodingChoice choice, const PassOptions& options)
{
    const std::optional<FileSource> source = FileSource::open(path);
    if (!source)
        return std::nullopt;
    std::optional<CountedSource> counted = countPass(*source, choice, options);
    if (!counted)
        return std::nullopt;
    return counted->count;
}

} // namespace qytxt::split
