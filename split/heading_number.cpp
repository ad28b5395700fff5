#include "split/heading_number.h"

#include <algorithm>
#include <string>

namespace qytxt::split {
namespace {

// Past this a "number" is a year, a code or a sum of money, not a heading's.
constexpr std::uint32_t kLargestNumber = 99999;

// The code points of valid UTF-8, or nothing.
std::optional<std::u32string> codePoints(std::string_view utf8)
{
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        auto point = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// 0 to 9, -1 for no digit; ASCII, full-width and Chinese digits alike.
int digitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'\uFF10' && c <= U'\uFF19')
        return static_cast<int>(c - U'\uFF10');
    static constexpr std::u32string_view kDigits[] = {U"零〇", U"一壹", U"二贰两", U"三叁", U"四肆",
                                                      U"五伍", U"六陆", U"七柒",   U"八捌", U"九玖"};
    for (int value = 0; value < 10; ++value)
        if (kDigits[value].find(c) != std::u32string_view::npos)
            return value;
    return -1;
}

// 十 百 千 and their formal forms; 0 for none.
std::uint32_t unitValue(char32_t c)
{
    switch (c) {
    case U'十':
    case U'拾':
        return 10;
    case U'百':
    case U'佰':
        return 100;
    case U'千':
    case U'仟':
        return 1000;
    default:
        return 0;
    }
}

// One level: digits in a row (12, 一〇五), or a Chinese numeral with units (二十七, 一百零五, 廿三).
std::optional<std::uint32_t> levelValue(std::u32string_view text)
{
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    const bool withUnits = std::any_of(text.begin(), text.end(), [](char32_t c) {
        return unitValue(c) != 0 || c == U'万' || c == U'廿' || c == U'卅';
    });
    std::uint64_t total = 0;
    if (!withUnits) {
        for (const char32_t c : text) {
            const int digit = digitValue(c);
            if (digit < 0)
                return std::nullopt;
            total = total * 10 + static_cast<std::uint64_t>(digit);
        }
    } else {
        std::uint64_t section = 0;
        std::uint64_t digit = 0;
        bool digitSeen = false;
        for (const char32_t c : text) {
            if (const int value = digitValue(c); value >= 0) {
                digit = static_cast<std::uint64_t>(value);
                digitSeen = true;
            } else if (const std::uint32_t unit = unitValue(c); unit != 0) {
                section += (digitSeen ? digit : 1) * unit; // 十二: a unit without a digit is one of it
                digit = 0;
                digitSeen = false;
            } else if (c == U'廿' || c == U'卅') {
                section += c == U'廿' ? 20 : 30;
            } else if (c == U'万') {
                total += (section + digit) * 10000;
                section = digit = 0;
                digitSeen = false;
            } else {
                return std::nullopt;
            }
        }
        total += section + digit;
    }
    if (total > kLargestNumber)
        return std::nullopt;
    return static_cast<std::uint32_t>(total);
}

} // namespace

std::optional<HeadingNumber> readHeadingNumber(std::string_view utf8)
{
    const std::optional<std::u32string> points = codePoints(utf8);
    if (!points || points->empty())
        return std::nullopt;
    HeadingNumber number;
    std::u32string_view rest = *points;
    for (;;) {
        const std::size_t dot = rest.find(U'.');
        if (number.depth == HeadingNumber::kMaxLevels)
            return std::nullopt;
        const std::optional<std::uint32_t> level = levelValue(rest.substr(0, dot));
        if (!level)
            return std::nullopt;
        number.levels[number.depth++] = *level;
        if (dot == std::u32string_view::npos)
            return number;
        rest.remove_prefix(dot + 1);
    }
}

bool comesNext(const HeadingNumber& number, const HeadingNumber& next) noexcept
{
    // One level deeper, starting at 1: 4.1 after 4.
    if (next.depth == number.depth + 1 && next.levels[number.depth] == 1 &&
        std::equal(number.levels.begin(), number.levels.begin() + static_cast<std::ptrdiff_t>(number.depth),
                   next.levels.begin()))
        return true;
    // One level up by one, the same above it and every level below it back at 1.
    for (std::size_t level = 0; level < std::min(number.depth, next.depth); ++level) {
        if (next.levels[level] == number.levels[level])
            continue;
        return next.levels[level] == number.levels[level] + 1 &&
               std::all_of(next.levels.begin() + static_cast<std::ptrdiff_t>(level) + 1,
                           next.levels.begin() + static_cast<std::ptrdiff_t>(next.depth),
                           [](std::uint32_t value) { return value == 1; });
    }
    return false;
}

bool opensRun(const HeadingNumber& number) noexcept
{
    return number.depth > 0 && number.levels[number.depth - 1] == 1;
}

} // namespace qytxt::split
