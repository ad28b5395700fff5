#include "split/line_filter.h"

#include "core/text_converter.h"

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

LineFilter::LineFilter(TextEncoding encoding, StartTest mayStartWith)
    : m_encoding(encoding), m_mayStartWith(mayStartWith), m_decoder(converterName(encoding), "UTF-32LE")
{
    core::TextConverter encoder("UTF-32LE", converterName(encoding));
    const auto encoded = [&encoder](char32_t c) { return encoder.convert(utf32Bytes(c)).value_or(std::string()); };
    for (const char32_t blank : kBlanks) {
        m_blanks.push_back(encoded(blank));
        m_blankFirstBytes.set(static_cast<unsigned char>(m_blanks.back().front()));
        m_blankLastBytes.set(static_cast<unsigned char>(m_blanks.back().back()));
    }
    m_carriageReturn = encoded(U'\r');
    for (const char32_t closing : kClosings) {
        const std::optional<std::string> bytes = encoder.convert(utf32Bytes(closing));
        if (const std::optional<std::uint32_t> key = bytes ? firstKey(*bytes) : std::nullopt)
            m_closings.push_back(*key);
    }
    std::sort(m_closings.begin(), m_closings.end());
}

// A key of UTF-8 or UTF-16 is its character; one of GBK is the character's bytes.
std::optional<char32_t> LineFilter::characterOf(std::uint32_t key)
{
    if (m_encoding != TextEncoding::Gbk && m_encoding != TextEncoding::Gb18030)
        return static_cast<char32_t>(key);
    const char pair[2] = {static_cast<char>(key >> 8), static_cast<char>(key & 0xFF)};
    const std::optional<std::string> utf32 =
        m_decoder.convert(key < 0x80 ? std::string_view(pair + 1, 1) : std::string_view(pair, 2));
    if (!utf32 || utf32->size() != 4)
        return std::nullopt;
    char32_t c = 0;
    for (int i = 3; i >= 0; --i)
        c = (c << 8) | static_cast<unsigned char>((*utf32)[static_cast<std::size_t>(i)]);
    return c;
}

// Called for every line, so it compares the few bytes of a blank itself, and most lines are
// done with after a look at their first and last byte.
std::string_view LineFilter::text(std::string_view line) const noexcept
{
    const auto formAt = [](std::string_view bytes, std::size_t at, const std::string& form) {
        if (at > bytes.size() || bytes.size() - at < form.size())
            return false;
        for (std::size_t i = 0; i < form.size(); ++i)
            if (bytes[at + i] != form[i])
                return false;
        return true;
    };
    std::size_t begin = 0;
    for (bool blank = true; blank && begin < line.size() && m_blankFirstBytes.test(byteAt(line, begin));) {
        const auto found = std::find_if(m_blanks.begin(), m_blanks.end(),
                                        [&](const std::string& form) { return formAt(line, begin, form); });
        blank = found != m_blanks.end();
        if (blank)
            begin += found->size();
    }
    line.remove_prefix(begin);
    if (formAt(line, line.size() - std::min(line.size(), m_carriageReturn.size()), m_carriageReturn))
        line.remove_suffix(m_carriageReturn.size());
    for (bool blank = true; blank && !line.empty() && m_blankLastBytes.test(byteAt(line, line.size() - 1));) {
        const auto found = std::find_if(m_blanks.begin(), m_blanks.end(), [&](const std::string& form) {
            return form.size() <= line.size() && formAt(line, line.size() - form.size(), form);
        });
        blank = found != m_blanks.end();
        if (blank)
            line.remove_suffix(found->size());
    }
    return line;
}

bool LineFilter::mayStartHeading(std::string_view text)
{
    if (m_mayStartWith == nullptr)
        return true;
    const std::optional<std::uint32_t> key = firstKey(text);
    if (!key)
        return true; // a four-byte character: no telling, so the line is read
    if (!m_asked.test(*key)) {
        m_asked.set(*key);
        // A key that is no character (invalid bytes) is no heading's: its line does not convert.
        const std::optional<char32_t> c = characterOf(*key);
        m_starts.set(*key, c && m_mayStartWith(*c));
    }
    return m_starts.test(*key);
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
