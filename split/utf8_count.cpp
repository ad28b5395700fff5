#include "split/utf8_count.h"

#include "core/bit_count.h"

#include <algorithm>

namespace qytxt::split {

namespace utf8 = core::utf8;

void Utf8Counter::feed(std::string_view bytes) noexcept
{
    if (!countIfValid(bytes)) {
        m_valid = false;
        feedInvalid(bytes);
    }
}

bool Utf8Counter::feedIfValid(std::string_view bytes) noexcept
{
    return m_valid && countIfValid(bytes);
}

// Bytes that would be valid after a valid text ending in the same tail count the same whatever came
// before that tail: every continuation byte in them belongs to the character before it.
bool Utf8Counter::countIfValid(std::string_view bytes) noexcept
{
    utf8::Tally tally;
    if (!utf8::checkAndCount(bytes, m_tail, tally))
        return false;
    m_characters += static_cast<std::int64_t>(bytes.size()) - tally.continuations;
    m_controls += tally.controls;
    m_multiByte = m_multiByte || tally.continuations > 0;
    m_tail = utf8::tailAfter(m_tail, bytes);
    return true;
}

void Utf8Counter::feedInvalid(std::string_view bytes) noexcept
{
    constexpr std::size_t kBatch = utf8::kBatchBlocks * utf8::kBlock;
    utf8::BlockMasks masks[utf8::kBatchBlocks];
    utf8::History history = utf8::historyOf(m_tail);
    std::int64_t expected = 0;
    for (std::string_view rest = bytes; !rest.empty(); rest.remove_prefix(std::min(rest.size(), kBatch))) {
        const std::string_view batch = rest.substr(0, kBatch);
        const utf8::BlockCounts counts = utf8::blockMasks(batch, masks);
        for (std::size_t i = 0; i * utf8::kBlock < batch.size(); ++i) {
            const auto count = static_cast<unsigned>(std::min(batch.size() - i * utf8::kBlock, utf8::kBlock));
            expected += core::bitCount(utf8::expectedContinuations(masks[i], history));
            history = utf8::advance(history, masks[i], count);
        }
        m_controls += counts.controls;
    }
    m_characters += static_cast<std::int64_t>(bytes.size()) - expected;
    m_tail = utf8::tailAfter(m_tail, bytes);
}

Boundary Utf8Counter::boundary() const noexcept
{
    // A character that may go on started at its lead byte, which counted 2.
    const unsigned open = utf8::openCharacterLength(m_tail);
    return {open, fullWidthLength() - (open > 0 ? 2 : 0)};
}

} // namespace qytxt::split
