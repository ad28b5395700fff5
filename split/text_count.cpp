#include "split/text_count.h"

namespace qytxt::split {

using core::TextEncoding;

TextCounter::TextCounter(core::EncodingChoice choice) noexcept
    : m_choice(choice), m_gbk(choice.value_or(TextEncoding::Gbk))
{
    // Only the encodings with a mark need to see the first bytes before counting.
    if (choice == TextEncoding::Gbk || choice == TextEncoding::Gb18030) {
        m_phase = Phase::OneModel;
        m_model = *choice;
    }
}

void TextCounter::feed(std::string_view bytes) noexcept
{
    if (m_phase == Phase::ReadingMark) {
        while (m_startLength < sizeof m_start && !bytes.empty()) {
            m_start[m_startLength++] = bytes.front();
            bytes.remove_prefix(1);
        }
        if (m_startLength < sizeof m_start)
            return;
        start(std::string_view(m_start, m_startLength));
    }
    feedCounters(bytes);
}

void TextCounter::finish() noexcept
{
    if (m_phase == Phase::ReadingMark)
        start(std::string_view(m_start, m_startLength));
}

void TextCounter::start(std::string_view firstBytes) noexcept
{
    const std::optional<TextEncoding> marked = m_choice ? m_choice : core::markedEncoding(firstBytes);
    if (marked) {
        m_phase = Phase::OneModel;
        m_model = *marked;
        m_markLength = core::markLength(firstBytes, *marked);
    } else {
        m_phase = Phase::Utf8IfValid;
        m_model = TextEncoding::Utf8;
    }
    m_utf16 = Utf16Counter(m_model == TextEncoding::Utf16Be);
    feedCounters(firstBytes.substr(m_markLength));
}

void TextCounter::feedCounters(std::string_view bytes) noexcept
{
    if (bytes.empty())
        return;
    switch (m_phase) {
    case Phase::ReadingMark:
    case Phase::NotUtf8:
        return;
    case Phase::Utf8IfValid:
        if (m_utf8.feedIfValid(bytes))
            break;
        m_model = TextEncoding::Gbk;
        if (m_countedAny) {
            m_phase = Phase::NotUtf8;
            return;
        }
        m_phase = Phase::OneModel; // nothing before these bytes needs counting again
        m_gbk.feed(bytes);
        break;
    case Phase::OneModel:
        switch (m_model) {
        case TextEncoding::Gbk:
        case TextEncoding::Gb18030:
            m_gbk.feed(bytes);
            break;
        case TextEncoding::Utf8:
            m_utf8.feed(bytes);
            break;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            m_utf16.feed(bytes);
            break;
        }
        break;
    }
    m_countedAny = true;
}

TextCounter TextCounter::continuation() const noexcept
{
    TextCounter later(m_choice);
    later.m_phase = m_phase == Phase::NotUtf8 ? Phase::OneModel : m_phase;
    later.m_model = m_model;
    later.m_utf16 = Utf16Counter(m_model == TextEncoding::Utf16Be);
    return later;
}

void TextCounter::join(const TextCounter& later) noexcept
{
    m_gbk.join(later.m_gbk);
    m_utf8.join(later.m_utf8);
    m_utf16.join(later.m_utf16);
    m_countedAny = m_countedAny || later.m_countedAny;
}

TextEncoding TextCounter::encoding() const noexcept
{
    switch (m_phase) {
    case Phase::ReadingMark:
        return m_choice.value_or(TextEncoding::Gbk);
    case Phase::OneModel:
    case Phase::NotUtf8:
        return m_model;
    case Phase::Utf8IfValid:
        return m_utf8.sawMultiByte() ? TextEncoding::Utf8 : TextEncoding::Gbk;
    }
    return m_model;
}

Boundary TextCounter::boundary() const noexcept
{
    switch (m_model) {
    case TextEncoding::Gbk:
    case TextEncoding::Gb18030:
        return m_gbk.boundary();
    case TextEncoding::Utf8:
        return m_utf8.boundary();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return m_utf16.boundary();
    }
    return {};
}

std::int64_t TextCounter::fullWidthLength() const noexcept
{
    switch (m_model) {
    case TextEncoding::Gbk:
    case TextEncoding::Gb18030:
        return m_gbk.fullWidthLength();
    case TextEncoding::Utf8:
        // Valid UTF-8 without a multi-byte sequence is told GBK: ASCII, but for a lead byte cut off
        // at the end, which GBK counts as nothing. Everything else reads alike in both.
        if (m_phase == Phase::Utf8IfValid && !m_utf8.sawMultiByte() && m_utf8.boundary().back > 0)
            return m_utf8.fullWidthLength() - 2;
        return m_utf8.fullWidthLength();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return m_utf16.fullWidthLength();
    }
    return 0;
}

} // namespace qytxt::split
