#include "core/utf8_kernels.h"

#include <cstring>
#include <immintrin.h>

// Compiled for AVX2 on its own; checkAndCount runs it only on a processor that has AVX2.
//
// Each byte is checked against the byte before it by three table lookups (the high and the low half
// of the byte before, the high half of this one), each giving the faults that pair of halves may
// show; a fault is real only where all three agree. What two or three bytes back decide (a third or
// fourth byte of a sequence must be a continuation byte) is added from the bytes themselves.
namespace qytxt::core::utf8 {
namespace {

constexpr int kTooShort = 1 << 0;     // a lead byte, then no continuation byte
constexpr int kTooLong = 1 << 1;      // ASCII, then a continuation byte
constexpr int kOverlong3 = 1 << 2;    // E0 80..9F
constexpr int kTooLarge = 1 << 3;     // F4 90..BF, F5 and above with 90..BF
constexpr int kSurrogate = 1 << 4;    // ED A0..BF
constexpr int kOverlong2 = 1 << 5;    // C0 and C1, then a continuation byte
constexpr int kTooLarge1000 = 1 << 6; // F5 and above with 80..8F
constexpr int kOverlong4 = 1 << 6;    // F0 80..8F
// A continuation byte after a continuation byte: a fault unless a three- or four-byte lead wants it.
constexpr int kTwoContinuations = 1 << 7;
constexpr int kCarry = kTooShort | kTooLong | kTwoContinuations; // whatever the low half of the byte before

// The same 16 entries in both 128-bit lanes, as the byte shuffle looks up within each lane.
__m256i table(int e0, int e1, int e2, int e3, int e4, int e5, int e6, int e7, int e8, int e9, int e10, int e11, int e12,
              int e13, int e14, int e15) noexcept
{
    const auto b = [](int entry) { return static_cast<char>(entry); };
    return _mm256_setr_epi8(b(e0), b(e1), b(e2), b(e3), b(e4), b(e5), b(e6), b(e7), b(e8), b(e9), b(e10), b(e11),
                            b(e12), b(e13), b(e14), b(e15), b(e0), b(e1), b(e2), b(e3), b(e4), b(e5), b(e6), b(e7),
                            b(e8), b(e9), b(e10), b(e11), b(e12), b(e13), b(e14), b(e15));
}

struct Tables {
    __m256i byte1High =
        table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoContinuations,
              kTwoContinuations, kTwoContinuations, kTwoContinuations, kTooShort | kOverlong2, kTooShort,
              kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
    __m256i byte1Low = table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                             kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000 | kSurrogate, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000);
    __m256i byte2High = table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                              kTooLong | kOverlong2 | kTwoContinuations | kOverlong3 | kTooLarge1000 | kOverlong4,
                              kTooLong | kOverlong2 | kTwoContinuations | kOverlong3 | kTooLarge,
                              kTooLong | kOverlong2 | kTwoContinuations | kSurrogate | kTooLarge,
                              kTooLong | kOverlong2 | kTwoContinuations | kSurrogate | kTooLarge, kTooShort, kTooShort,
                              kTooShort, kTooShort);
};

__m256i highHalves(__m256i bytes) noexcept
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

// The bytes `places` (1 to 3) before each byte of `bytes`, the first ones from the end of `before`.
template <int places> __m256i shiftedIn(__m256i bytes, __m256i before) noexcept
{
    return _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(before, bytes, 0x21), 16 - places);
}

// Nonzero at each byte of `bytes` that breaks strict UTF-8 after the bytes before it.
__m256i faults(const Tables& tables, __m256i bytes, __m256i before) noexcept
{
    const __m256i before1 = shiftedIn<1>(bytes, before);
    const __m256i pairFaults = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(tables.byte1High, highHalves(before1)),
                         _mm256_shuffle_epi8(tables.byte1Low, _mm256_and_si256(before1, _mm256_set1_epi8(0x0F)))),
        _mm256_shuffle_epi8(tables.byte2High, highHalves(bytes)));
    // Third bytes of a sequence follow E0 and above two places back, fourth bytes F0 and above three
    // places back: both must be continuation bytes, which the pair tables flag as two continuations.
    const __m256i third = _mm256_subs_epu8(shiftedIn<2>(bytes, before), _mm256_set1_epi8(0xE0 - 0x80));
    const __m256i fourth = _mm256_subs_epu8(shiftedIn<3>(bytes, before), _mm256_set1_epi8(0xF0 - 0x80));
    const __m256i wanted = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(wanted, pairFaults);
}

// Per-byte tallies of continuation and control bytes, added up before a byte can count past 255.
struct Tallies {
    __m256i continuations = _mm256_setzero_si256();
    __m256i controls = _mm256_setzero_si256();

    void add(__m256i bytes) noexcept
    {
        // A compare gives -1 where it holds. Signed, 0x80..0xBF are the bytes below -64.
        continuations = _mm256_sub_epi8(continuations, _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), bytes));
        const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(0x1F)), bytes);
        controls = _mm256_sub_epi8(_mm256_sub_epi8(controls, low), _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x7F)));
    }
};

// The sums of each tally's bytes, added to `sums` as four 64-bit lanes.
__m256i added(__m256i sums, __m256i tally) noexcept
{
    return _mm256_add_epi64(sums, _mm256_sad_epu8(tally, _mm256_setzero_si256()));
}

std::int64_t total(__m256i sums) noexcept
{
    return _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) + _mm256_extract_epi64(sums, 2) +
           _mm256_extract_epi64(sums, 3);
}

// 32 bytes whose last three are the tail's.
__m256i tailVector(const Tail& tail) noexcept
{
    const auto at = [&tail](int i, int shift) { return static_cast<std::uint32_t>(tail.bytes[i]) << shift; };
    return _mm256_set_epi32(static_cast<int>(at(0, 8) | at(1, 16) | at(2, 24)), 0, 0, 0, 0, 0, 0, 0);
}

bool leadsNothing(unsigned char byte) noexcept
{
    return byte == 0xC0 || byte == 0xC1 || byte >= 0xF5;
}

} // namespace

bool checkAvx2(std::string_view bytes, const Tail& tail, Tally& tally) noexcept
{
    constexpr std::size_t kVector = 32;
    // A vector adds at most one to each byte of a tally, which holds up to 255.
    constexpr std::size_t kVectorsPerRound = 128;
    const Tables tables;
    __m256i before = tailVector(tail);
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    __m256i continuations = _mm256_setzero_si256();
    __m256i controls = _mm256_setzero_si256();
    std::int64_t padding = 0;
    while (at != end) {
        Tallies tallies;
        __m256i fault = _mm256_setzero_si256();
        const char* const roundEnd =
            end - at > static_cast<std::ptrdiff_t>(kVector * kVectorsPerRound) ? at + kVector * kVectorsPerRound : end;
        for (; roundEnd - at >= static_cast<std::ptrdiff_t>(kVector); at += kVector) {
            const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            fault = _mm256_or_si256(fault, faults(tables, loaded, before));
            tallies.add(loaded);
            before = loaded;
        }
        if (at != roundEnd) {
            // The last few bytes, with zero bytes after them: their faults and their tallies are left out.
            const auto count = static_cast<std::size_t>(roundEnd - at);
            unsigned char last[kVector] = {};
            std::memcpy(last, at, count);
            const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last));
            static constexpr unsigned char kFirstOnes[2 * kVector] = {
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            const __m256i fed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirstOnes + kVector - count));
            fault = _mm256_or_si256(fault, _mm256_and_si256(faults(tables, loaded, before), fed));
            tallies.add(loaded);
            padding = static_cast<std::int64_t>(kVector - count); // zero bytes, counted as controls
            at = roundEnd;
        }
        if (!_mm256_testz_si256(fault, fault))
            return false;
        continuations = added(continuations, tallies.continuations);
        controls = added(controls, tallies.controls);
    }
    // A byte that leads nothing is only caught by the byte after it, which may never come.
    if (!bytes.empty() && leadsNothing(static_cast<unsigned char>(bytes.back())))
        return false;
    tally.continuations += total(continuations);
    tally.controls += total(controls) - padding;
    return true;
}

} // namespace qytxt::core::utf8
