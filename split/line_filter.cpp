#include "split/line_filter.h"

#include "core/iconv_converter.h"

#include <algorithm>

namespace qytxt::split {
namespace {

using core::TextEncoding;

// What ends a sentence or a paragraph; a page number or a list item comes after anything.
constexpr std::u32string_view kClosings = U"。！？!?.…”’\"'」』）)】〕》～~—";
constexpr std::u32string_view kBlanks = U" \t\u3000";

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

unsigned byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// The heading scan reads GBK with the GB18030 converter, which knows every GBK text.
const char* converterName(TextEncoding encoding)
{
    return encoding == TextEncoding::Gbk ? "GB18030" : core::encodingName(encoding).data();
}

std::string utf32Bytes(char32_t c)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

LineFilter::LineFilter(TextEncoding encoding, std::span<const char32_t> starts)
    : m_encoding(encoding), m_everyLine(starts.empty())
{
    core::IconvConverter encoder("UTF-32LE", converterName(encoding));
    const auto encoded = [&encoder](char32_t c) { return encoder.convert(utf32Bytes(c)).value_or(std::string()); };
    for (const char32_t blank : kBlanks) {
        m_blanks.push_back(encoded(blank));
        m_blankFirstBytes.set(static_cast<unsigned char>(m_blanks.back().front()));
    }
    m_carriageReturn = encoded(U'\r');
    for (const std::uint32_t key : keysOf(std::u32string(starts.begin(), starts.end())))
        m_starts.set(key);
    m_closings = keysOf(kClosings);
    std::sort(m_closings.begin(), m_closings.end());
}

std::vector<std::uint32_t> LineFilter::keysOf(std::u32string_view characters) const
{
    core::IconvConverter encoder("UTF-32LE", converterName(m_encoding));
    std::vector<std::uint32_t> keys;
    for (const char32_t c : characters) {
        const std::optional<std::string> bytes = encoder.convert(utf32Bytes(c));
        if (!bytes)
            continue; // not in this encoding: no line starts with it
        if (const std::optional<std::uint32_t> key = firstKey(*bytes))
            keys.push_back(*key);
    }
    return keys;
}

std::string_view LineFilter::text(std::string_view line) const noexcept
{
    const auto blankAtStart = [this](std::string_view bytes) -> std::size_t {
        if (bytes.empty() || !m_blankFirstBytes.test(byteAt(bytes, 0)))
            return 0;
        for (const std::string& blank : m_blanks)
            if (bytes.starts_with(blank))
                return blank.size();
        return 0;
    };
    while (const std::size_t length = blankAtStart(line))
        line.remove_prefix(length);
    if (line.ends_with(m_carriageReturn))
        line.remove_suffix(m_carriageReturn.size());
    for (bool trimmed = true; trimmed && !line.empty();) {
        trimmed = false;
        for (const std::string& blank : m_blanks) {
            if (line.ends_with(blank)) {
                line.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return line;
}

bool LineFilter::mayStartHeading(std::string_view text) const noexcept
{
    if (m_everyLine)
        return true;
    const std::optional<std::uint32_t> key = firstKey(text);
    return !key || m_starts.test(*key);
}

bool LineFilter::endsSentence(std::string_view text) const noexcept
{
    const std::optional<std::uint32_t> key = lastKey(text);
    return key && std::binary_search(m_closings.begin(), m_closings.end(), *key);
}

std::optional<std::uint32_t> LineFilter::firstKey(std::string_view text) const noexcept
{
    if (text.empty())
        return 0;
    const unsigned lead = byteAt(text, 0);
    if (isUtf16(m_encoding)) {
        if (text.size() < 2)
            return lead;
        const unsigned unit =
            m_encoding == TextEncoding::Utf16Le ? lead | (byteAt(text, 1) << 8) : (lead << 8) | byteAt(text, 1);
        return unit >= 0xD800 && unit < 0xE000 ? std::nullopt : std::optional<std::uint32_t>(unit);
    }
    if (lead < 0x80 || text.size() < 2)
        return lead;
    if (m_encoding == TextEncoding::Utf8) {
        if (lead >= 0xF0)
            return std::nullopt;
        if (lead < 0xE0)
            return ((lead & 0x1F) << 6) | (byteAt(text, 1) & 0x3F);
        if (text.size() < 3)
            return lead;
        return ((lead & 0x0F) << 12) | ((byteAt(text, 1) & 0x3F) << 6) | (byteAt(text, 2) & 0x3F);
    }
    const unsigned trail = byteAt(text, 1);
    if (trail >= 0x30 && trail <= 0x39)
        return std::nullopt; // a GB18030 four-byte character
    return (lead << 8) | trail;
}

// From the end, where the encoding allows it; a GBK byte below 0x80 may end a pair, which is read
// as the pair when the byte before it may lead one.
std::optional<std::uint32_t> LineFilter::lastKey(std::string_view text) const noexcept
{
    const std::size_t size = text.size();
    if (size == 0)
        return std::nullopt;
    if (isUtf16(m_encoding))
        return size < 2 ? std::nullopt : firstKey(text.substr(size - 2));
    if (m_encoding == TextEncoding::Utf8) {
        std::size_t start = size - 1;
        while (start > 0 && size - start < 4 && (byteAt(text, start) & 0xC0) == 0x80)
            --start;
        return firstKey(text.substr(start));
    }
    if (size >= 2 && byteAt(text, size - 2) >= 0x81)
        return firstKey(text.substr(size - 2));
    return byteAt(text, size - 1);
}

} // namespace qytxt::split
