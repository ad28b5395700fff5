#include "core/windows/gb18030.h"

#include "core/windows/gb18030_tables.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>
#include <windows.h>

namespace qytxt::core::windows {
namespace {

constexpr unsigned kLeadFirst = 0x81;
constexpr unsigned kLeadLast = 0xFE;
constexpr unsigned kTrailsPerLead = 190; // 0x40-0x7E and 0x80-0xFE
constexpr std::size_t kTwoByteCodes = (kLeadLast - kLeadFirst + 1) * kTrailsPerLead;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr std::uint32_t kSupplementaryFirstLinear = 189000; // the four bytes 90 30 81 30
constexpr char32_t kLastCodePoint = 0x10FFFF;

std::size_t twoByteIndex(unsigned lead, unsigned trail)
{
    return (lead - kLeadFirst) * kTrailsPerLead + (trail < 0x7F ? trail - 0x40 : trail - 0x41);
}

bool isTrail(unsigned byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Both directions of the one- and two-byte part, made once from code page 936 and the corrections.
struct TwoByteTables {
    std::array<char32_t, kTwoByteCodes> toCodePoint{}; // 0: no character
    std::vector<std::uint16_t> fromBmp;                // by code point below 0x10000; 0: none
    std::vector<gb18030::TwoByteCorrection> fromSupplementary;
};

TwoByteTables makeTwoByteTables()
{
    TwoByteTables tables;
    for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t unit[2] = {};
            if (::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, code, 2, unit, 2) == 1)
                tables.toCodePoint[twoByteIndex(lead, trail)] = unit[0];
        }
    }
    for (const gb18030::TwoByteCorrection& correction : gb18030::twoByteCorrections())
        tables.toCodePoint[twoByteIndex(correction.code >> 8, correction.code & 0xFF)] = correction.codePoint;
    tables.fromBmp.assign(0x10000, 0);
    for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char32_t codePoint = tables.toCodePoint[twoByteIndex(lead, trail)];
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            if (codePoint >= kSupplementaryFirst)
                tables.fromSupplementary.push_back({code, codePoint});
            else if (codePoint >= 0x80)
                tables.fromBmp[codePoint] = code;
        }
    }
    return tables;
}

const TwoByteTables& twoByteTables()
{
    static const TwoByteTables tables = makeTwoByteTables();
    return tables;
}

// The four-byte runs in the order of their linear numbers, for decoding.
const std::vector<gb18030::FourByteRun>& runsByLinear()
{
    static const std::vector<gb18030::FourByteRun> runs = [] {
        const std::span<const gb18030::FourByteRun> table = gb18030::fourByteRuns();
        std::vector<gb18030::FourByteRun> sorted(table.begin(), table.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.firstLinear < b.firstLinear; });
        return sorted;
    }();
    return runs;
}

std::optional<char32_t> bmpFromLinear(std::uint32_t linear)
{
    const std::vector<gb18030::FourByteRun>& runs = runsByLinear();
    auto run = std::upper_bound(runs.begin(), runs.end(), linear,
                                [](std::uint32_t value, const auto& r) { return value < r.firstLinear; });
    if (run == runs.begin())
        return std::nullopt;
    --run;
    if (linear - run->firstLinear >= run->length)
        return std::nullopt;
    return run->firstCodePoint + (linear - run->firstLinear);
}

std::optional<std::uint32_t> linearFromBmp(char32_t codePoint)
{
    const std::span<const gb18030::FourByteRun> runs = gb18030::fourByteRuns();
    auto run = std::upper_bound(runs.begin(), runs.end(), codePoint,
                                [](char32_t value, const auto& r) { return value < r.firstCodePoint; });
    if (run == runs.begin())
        return std::nullopt;
    --run;
    if (codePoint - run->firstCodePoint >= run->length)
        return std::nullopt;
    return run->firstLinear + (codePoint - run->firstCodePoint);
}

void appendFourBytes(std::uint32_t linear, std::string& out)
{
    const auto b4 = static_cast<char>(0x30 + linear % 10);
    linear /= 10;
    const auto b3 = static_cast<char>(0x81 + linear % 126);
    linear /= 126;
    const auto b2 = static_cast<char>(0x30 + linear % 10);
    const auto b1 = static_cast<char>(0x81 + linear / 10);
    out += b1;
    out += b2;
    out += b3;
    out += b4;
}

} // namespace

std::optional<DecodedCharacter> decodeGb18030(std::string_view bytes, bool fourByte)
{
    if (bytes.empty())
        return std::nullopt;
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return DecodedCharacter{lead, 1};
    if (lead < kLeadFirst || lead > kLeadLast || bytes.size() < 2)
        return std::nullopt;
    const unsigned second = byte(1);
    if (isTrail(second)) {
        const char32_t codePoint = twoByteTables().toCodePoint[twoByteIndex(lead, second)];
        if (codePoint == 0)
            return std::nullopt;
        return DecodedCharacter{codePoint, 2};
    }
    if (!fourByte || second < 0x30 || second > 0x39 || bytes.size() < 4)
        return std::nullopt;
    const unsigned third = byte(2);
    const unsigned fourth = byte(3);
    if (third < kLeadFirst || third > kLeadLast || fourth < 0x30 || fourth > 0x39)
        return std::nullopt;
    const std::uint32_t linear =
        ((lead - kLeadFirst) * 10 + second - 0x30) * 1260 + (third - kLeadFirst) * 10 + (fourth - 0x30);
    std::optional<char32_t> codePoint;
    if (linear >= kSupplementaryFirstLinear) {
        if (linear - kSupplementaryFirstLinear <= kLastCodePoint - kSupplementaryFirst)
            codePoint = kSupplementaryFirst + (linear - kSupplementaryFirstLinear);
    } else {
        codePoint = bmpFromLinear(linear);
    }
    if (!codePoint)
        return std::nullopt;
    return DecodedCharacter{*codePoint, 4};
}

bool encodeGb18030(char32_t codePoint, std::string& out, bool fourByte)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return true;
    }
    if (codePoint > kLastCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    const TwoByteTables& tables = twoByteTables();
    std::uint16_t code = 0;
    if (codePoint < kSupplementaryFirst) {
        code = tables.fromBmp[codePoint];
    } else {
        const auto found = std::find_if(tables.fromSupplementary.begin(), tables.fromSupplementary.end(),
                                        [codePoint](const auto& c) { return c.codePoint == codePoint; });
        code = found == tables.fromSupplementary.end() ? 0 : found->code;
    }
    if (code != 0) {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        return true;
    }
    if (!fourByte)
        return false;
    if (codePoint >= kSupplementaryFirst) {
        appendFourBytes(kSupplementaryFirstLinear + (codePoint - kSupplementaryFirst), out);
        return true;
    }
    const std::optional<std::uint32_t> linear = linearFromBmp(codePoint);
    if (!linear)
        return false;
    appendFourBytes(*linear, out);
    return true;
}

} // namespace qytxt::core::windows
