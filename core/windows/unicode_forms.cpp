#include "core/windows/unicode_forms.h"

namespace qytxt::core::windows {
namespace {

bool isSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

std::optional<DecodedUnit> decodeUtf8(std::string_view bytes)
{
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return DecodedUnit{lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80; // the bounds of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (at(i) & 0x3Fu);
    }
    return DecodedUnit{codePoint, length};
}

char32_t unit16(std::string_view bytes, std::size_t at, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? char32_t(first) << 8 | second : char32_t(second) << 8 | first;
}

std::optional<DecodedUnit> decodeUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const char32_t first = unit16(bytes, 0, bigEndian);
    if (!isSurrogate(first))
        return DecodedUnit{first, 2};
    if (first >= 0xDC00 || bytes.size() < 4)
        return std::nullopt;
    const char32_t second = unit16(bytes, 2, bigEndian);
    if (second < 0xDC00 || second > 0xDFFF)
        return std::nullopt;
    return DecodedUnit{0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
}

std::optional<DecodedUnit> decodeUtf32(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() < 4)
        return std::nullopt;
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < 4; ++i)
        codePoint = codePoint << 8 | static_cast<unsigned char>(bytes[bigEndian ? i : 3 - i]);
    if (codePoint > 0x10FFFF || isSurrogate(codePoint))
        return std::nullopt;
    return DecodedUnit{codePoint, 4};
}

void appendUnit(char32_t unit, std::size_t bytes, bool bigEndian, std::string& out)
{
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::size_t shift = 8 * (bigEndian ? bytes - 1 - i : i);
        out += static_cast<char>((unit >> shift) & 0xFF);
    }
}

} // namespace

std::optional<DecodedUnit> decodeUnicode(UnicodeForm form, std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    switch (form) {
    case UnicodeForm::Utf8:
        return decodeUtf8(bytes);
    case UnicodeForm::Utf16Le:
    case UnicodeForm::Utf16Be:
        return decodeUtf16(bytes, form == UnicodeForm::Utf16Be);
    case UnicodeForm::Utf32Le:
    case UnicodeForm::Utf32Be:
        return decodeUtf32(bytes, form == UnicodeForm::Utf32Be);
    }
    return std::nullopt;
}

bool encodeUnicode(UnicodeForm form, char32_t codePoint, std::string& out)
{
    if (codePoint > 0x10FFFF || isSurrogate(codePoint))
        return false;
    switch (form) {
    case UnicodeForm::Utf8:
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            out += static_cast<char>(0xC0 | codePoint >> 6);
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | codePoint >> 12);
            out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | codePoint >> 18);
            out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
        return true;
    case UnicodeForm::Utf16Le:
    case UnicodeForm::Utf16Be: {
        const bool bigEndian = form == UnicodeForm::Utf16Be;
        if (codePoint < 0x10000) {
            appendUnit(codePoint, 2, bigEndian, out);
        } else {
            appendUnit(0xD800 + ((codePoint - 0x10000) >> 10), 2, bigEndian, out);
            appendUnit(0xDC00 + ((codePoint - 0x10000) & 0x3FF), 2, bigEndian, out);
        }
        return true;
    }
    case UnicodeForm::Utf32Le:
    case UnicodeForm::Utf32Be:
        appendUnit(codePoint, 4, form == UnicodeForm::Utf32Be, out);
        return true;
    }
    return false;
}

std::optional<std::u32string> codePointsOfUtf16(std::wstring_view units)
{
    std::u32string codePoints;
    codePoints.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto unit = static_cast<char32_t>(units[i]);
        if (!isSurrogate(unit)) {
            codePoints += unit;
            continue;
        }
        const auto next = i + 1 < units.size() ? static_cast<char32_t>(units[i + 1]) : char32_t{0};
        if (unit >= 0xDC00 || next < 0xDC00 || next > 0xDFFF)
            return std::nullopt;
        codePoints += 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        ++i;
    }
    return codePoints;
}

void appendUtf16(char32_t codePoint, std::wstring& out)
{
    if (codePoint < 0x10000) {
        out += static_cast<wchar_t>(codePoint);
        return;
    }
    out += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
}

} // namespace qytxt::core::windows
