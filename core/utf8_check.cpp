#include "core/utf8_kernels.h"

#include "core/kernel_choice.h"

#include <bit>
#include <cstring>

namespace qytxt::core::utf8 {
namespace {

// What the byte after a lead byte may be: narrower than any continuation byte after E0 (no
// overlong forms), ED (no surrogates), F0 (no overlong forms) and F4 (nothing above U+10FFFF).
struct Range {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;

    bool holds(unsigned char byte) const noexcept { return byte >= low && byte <= high; }
};

Range firstContinuation(unsigned char lead) noexcept
{
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {};
    }
}

bool limitsTheNextByte(unsigned char lead) noexcept
{
    return lead == 0xE0 || lead == 0xED || lead == 0xF0 || lead == 0xF4;
}

// The continuation bytes a byte starting a character wants; -1 when it starts none (a continuation
// byte, C0 and C1, which could only start overlong forms, and F5 and above).
int continuationsWanted(unsigned char byte) noexcept
{
    if (byte < 0x80)
        return 0;
    if (byte < 0xC2)
        return -1;
    if (byte < 0xE0)
        return 1;
    if (byte < 0xF0)
        return 2;
    return byte < 0xF5 ? 3 : -1;
}

// Where a valid text that ends in a tail stands: the continuation bytes still due, the next one in
// `next`.
struct Due {
    int count = 0;
    Range next;
};

Due dueAfter(const Tail& tail) noexcept
{
    for (int back = 0; back < 3; ++back) {
        const unsigned char byte = tail.bytes[2 - back];
        if (byte < 0x80)
            return {};
        if (byte >= 0xC0) {
            const int left = continuationsWanted(byte) - back;
            return left > 0 ? Due{left, back == 0 ? firstContinuation(byte) : Range{}} : Due{};
        }
    }
    return {}; // three continuation bytes end any sequence
}

bool isControl(unsigned char byte) noexcept
{
    return byte < 0x20 || byte == 0x7F;
}

// Strict validity block by block from the masks of blockMasksSse2, with what a block leaves the next.
class MaskCheck {
public:
    explicit MaskCheck(const Tail& tail) noexcept
        : m_history(historyOf(tail)), m_limitingLead(limitsTheNextByte(tail.bytes[2]) ? tail.bytes[2] : 0)
    {
    }

    // Up to 64 bytes.
    bool fits(std::string_view bytes, const BlockMasks& masks) noexcept;

private:
    bool rareBytesFit(std::string_view bytes, std::uint64_t rare) noexcept;

    History m_history;
    unsigned char m_limitingLead; // the last byte seen, when it limits the byte after it
};

bool MaskCheck::fits(std::string_view bytes, const BlockMasks& masks) noexcept
{
    const std::uint64_t cont = continuations(masks);
    if (masks.rare == 0 && m_limitingLead == 0 && bytes.size() == kBlock) {
        // Most blocks: no four-byte leads, nothing that leads nothing, no narrower ranges to check.
        const std::uint64_t due = shiftedIn(masks.fromC0, m_history.lead2, 1) |
                                  shiftedIn(masks.fromE0, m_history.lead3, 2) | (m_history.lead4 >> 61);
        if (due != cont)
            return false;
        m_history = {cont, masks.fromC0, masks.fromE0, 0};
        return true;
    }
    const auto count = static_cast<unsigned>(bytes.size());
    const std::uint64_t fed = count >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    if (((dueContinuations(masks, m_history) ^ cont) & fed) != 0)
        return false;
    if (m_limitingLead != 0 && !firstContinuation(m_limitingLead).holds(static_cast<unsigned char>(bytes[0])))
        return false;
    m_limitingLead = 0;
    if (masks.rare != 0 && !rareBytesFit(bytes, masks.rare))
        return false;
    m_history = advance(m_history, masks, count);
    return true;
}

// Rare bytes are never valid (C0, C1, F5 and above) or limit the byte after them, which may come
// with the next block.
bool MaskCheck::rareBytesFit(std::string_view bytes, std::uint64_t rare) noexcept
{
    for (; rare != 0; rare &= rare - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(rare));
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (continuationsWanted(byte) < 0)
            return false;
        if (at + 1 == bytes.size())
            m_limitingLead = limitsTheNextByte(byte) ? byte : 0;
        else if (!firstContinuation(byte).holds(static_cast<unsigned char>(bytes[at + 1])))
            return false;
    }
    return true;
}

} // namespace

Tail tailAfter(const Tail& before, std::string_view bytes) noexcept
{
    if (bytes.empty())
        return before;
    Tail after;
    if (bytes.size() >= 3) {
        std::memcpy(after.bytes, bytes.data() + bytes.size() - 3, 3);
        return after;
    }
    const std::size_t kept = 3 - bytes.size();
    std::memcpy(after.bytes, before.bytes + bytes.size(), kept);
    std::memcpy(after.bytes + kept, bytes.data(), bytes.size());
    return after;
}

History historyOf(const Tail& tail) noexcept
{
    History history;
    for (unsigned i = 0; i < 3; ++i) {
        const unsigned byte = tail.bytes[i];
        const unsigned bit = static_cast<unsigned>(kBlock) - 3 + i;
        const auto mark = [bit](std::uint64_t& mask, bool on) { mask |= static_cast<std::uint64_t>(on) << bit; };
        mark(history.cont, byte >= 0x80 && byte < 0xC0);
        mark(history.lead2, byte >= 0xC0 && byte < 0xF8);
        mark(history.lead3, byte >= 0xE0 && byte < 0xF8);
        mark(history.lead4, byte >= 0xF0 && byte < 0xF8);
    }
    return history;
}

bool checkPlain(std::string_view bytes, const Tail& tail, Tally& tally) noexcept
{
    Due due = dueAfter(tail);
    Tally counted;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (due.count > 0) {
            if (!due.next.holds(byte))
                return false;
            due = {due.count - 1, Range{}};
            ++counted.continuations;
            continue;
        }
        const int wanted = continuationsWanted(byte);
        if (wanted < 0)
            return false;
        due = {wanted, firstContinuation(byte)};
        counted.controls += isControl(byte) ? 1 : 0;
    }
    tally.continuations += counted.continuations;
    tally.controls += counted.controls;
    return true;
}

bool checkSse2(std::string_view bytes, const Tail& tail, Tally& tally) noexcept
{
    constexpr std::size_t kBatch = kBatchBlocks * kBlock;
    MaskCheck check(tail);
    BlockMasks masks[kBatchBlocks];
    Tally counted;
    while (!bytes.empty()) {
        const std::string_view batch = bytes.substr(0, kBatch);
        bytes.remove_prefix(batch.size());
        const BlockCounts counts = blockMasksSse2(batch, masks);
        for (std::size_t i = 0; i * kBlock < batch.size(); ++i)
            if (!check.fits(batch.substr(i * kBlock, kBlock), masks[i]))
                return false;
        counted.continuations += counts.continuations;
        counted.controls += counts.controls;
    }
    tally.continuations += counted.continuations;
    tally.controls += counted.controls;
    return true;
}

bool checkAndCount(std::string_view bytes, const Tail& tail, Tally& tally) noexcept
{
    static const CheckKernel kernel = checkKernels().back().second;
    return kernel(bytes, tail, tally);
}

std::vector<std::pair<std::string_view, CheckKernel>> checkKernels()
{
    return core::kernelsHere<CheckKernel>(checkSse2, QYTXT_AVX2_KERNEL(checkAvx2));
}

} // namespace qytxt::core::utf8
