#include "split/heading_scan.h"

#include "split/line_breaks.h"

#include <algorithm>

namespace qytxt::split {
namespace {

using core::TextEncoding;

// A heading's text, at most kMaxHeadingCharacters, takes at most four bytes a character.
constexpr std::size_t kMaxHeadingBytes = kMaxHeadingCharacters * 4;
// Enough of a line's end to see its last character, in whole UTF-16 units.
constexpr std::size_t kTailBytes = 8;

// The converter's name: GB18030 reads every GBK text, and reads its four-byte sequences too.
const char* iconvName(TextEncoding encoding)
{
    return encoding == TextEncoding::Gbk ? "GB18030" : core::encodingName(encoding).data();
}

// Of a Chinese character, which most of a novel's text is.
std::int64_t bytesPerCharacter(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? 3 : 2;
}

std::string_view lastBytes(std::string_view bytes)
{
    return bytes.substr(bytes.size() - std::min(bytes.size(), kTailBytes));
}

} // namespace

HeadingScanner::HeadingScanner(HeadingMatcher matcher, core::EncodingChoice choice)
    : m_matcher(std::move(matcher)), m_choice(choice)
{
}

void HeadingScanner::addReading(TextEncoding encoding)
{
    // A pattern may match any line; the rules say which lines can start a heading.
    const LineFilter::StartTest mayStartWith = m_matcher.usesRules() ? &headingMayStartWith : nullptr;
    m_readings.push_back({encoding,
                          core::TextConverter(iconvName(encoding), "UTF-8"),
                          LineFilter(encoding, mayStartWith),
                          {},
                          0,
                          0,
                          {}});
}

void HeadingScanner::start(std::string_view firstBytes)
{
    // The same choice as the count's: a chosen encoding, else the mark, else GBK or UTF-8.
    const std::optional<TextEncoding> marked = m_choice ? m_choice : core::markedEncoding(firstBytes);
    const std::size_t mark = marked ? core::markLength(firstBytes, *marked) : 0;
    m_lineEncoding = marked.value_or(TextEncoding::Gbk);
    addReading(m_lineEncoding);
    if (!marked)
        addReading(TextEncoding::Utf8);
    m_started = true;
    m_offset = static_cast<std::int64_t>(mark);
    m_lineStart = m_offset;
    scanUnits(firstBytes.substr(mark));
}

void HeadingScanner::feed(std::string_view bytes)
{
    if (!m_started) {
        const std::size_t taken = std::min(bytes.size(), 3 - m_start.size());
        m_start.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (m_start.size() < 3)
            return;
        start(m_start);
    }
    scanUnits(bytes);
}

// Bytes in the order of the text; in UTF-16 a unit cut by the end of a piece waits for its second byte.
void HeadingScanner::scanUnits(std::string_view bytes)
{
    if (unitSize(m_lineEncoding) == 2) {
        if (m_carry && !bytes.empty()) {
            const char unit[2] = {m_carried, bytes.front()};
            m_carry = false;
            bytes.remove_prefix(1);
            scanWholeUnits(std::string_view(unit, 2));
        }
        if (bytes.size() % 2 != 0) {
            m_carry = true;
            m_carried = bytes.back();
            bytes.remove_suffix(1);
        }
    }
    scanWholeUnits(bytes);
}

void HeadingScanner::scanWholeUnits(std::string_view bytes)
{
    std::size_t pos = 0;
    for (;;) {
        const std::size_t feed = findLineFeed(m_lineEncoding, bytes, pos);
        const bool lineEnds = feed != std::string_view::npos;
        takeSegment(bytes.substr(pos, (lineEnds ? feed : bytes.size()) - pos), lineEnds);
        if (!lineEnds)
            break;
        pos = feed + unitSize(m_lineEncoding);
        m_lineStart = m_offset + static_cast<std::int64_t>(pos);
        m_lineBytes = 0;
        m_collecting = true;
        m_line.clear();
        m_tail.clear();
    }
    m_offset += static_cast<std::int64_t>(bytes.size());
}

void HeadingScanner::takeSegment(std::string_view bytes, bool lineEnds)
{
    m_lineBytes += static_cast<std::int64_t>(bytes.size());
    if (m_collecting) {
        if (m_line.empty() && lineEnds && bytes.size() <= kMaxLineBytes) {
            testLine(bytes); // the whole line in one piece: no copy
            return;
        }
        if (m_line.size() + bytes.size() <= kMaxLineBytes) {
            m_line.append(bytes);
            if (lineEnds)
                testLine(m_line);
            return;
        }
        // Too long for a heading: only its length and its end matter now.
        m_collecting = false;
        keepTail(m_line);
        m_line.clear();
    }
    keepTail(bytes);
    if (lineEnds)
        countLongLine();
}

void HeadingScanner::keepTail(std::string_view bytes)
{
    m_tail.append(lastBytes(bytes));
    if (m_tail.size() > kTailBytes)
        m_tail.erase(0, m_tail.size() - kTailBytes);
}

void HeadingScanner::countLongLine()
{
    for (Reading& reading : m_readings) {
        ++reading.textLines;
        reading.textBytes += m_lineBytes;
        reading.lastTextEnd = reading.filter.text(m_tail);
    }
}

// Called for every line short enough to be a heading, so most lines must be turned away by the
// filter, in their own bytes.
void HeadingScanner::testLine(std::string_view line)
{
    for (Reading& reading : m_readings) {
        const std::string_view text = reading.filter.text(line);
        if (text.empty())
            continue; // a blank line is neither a heading nor text between them
        if (!m_matcher.usesRules() || (text.size() <= kMaxHeadingBytes && reading.filter.mayStartHeading(text)))
            take(reading, text);
        else
            countText(reading, text);
    }
}

void HeadingScanner::countText(Reading& reading, std::string_view text)
{
    ++reading.textLines;
    reading.textBytes += static_cast<std::int64_t>(text.size());
    reading.lastTextEnd = lastBytes(text);
}

void HeadingScanner::take(Reading& reading, std::string_view text)
{
    std::optional<std::string> utf8 = reading.toUtf8.convert(text);
    const std::optional<LineClass> line = utf8 ? m_matcher.classify(*utf8) : std::nullopt;
    if (!line) {
        countText(reading, text);
        return;
    }
    const bool afterSentenceEnd =
        reading.textLines == 0 || reading.filter.endsSentence(reading.filter.text(reading.lastTextEnd));
    HeadingCandidate candidate;
    candidate.offset = m_lineStart;
    candidate.textLines = static_cast<std::uint32_t>(std::min<std::int64_t>(reading.textLines, UINT32_MAX));
    candidate.textBytes = static_cast<std::uint32_t>(std::min<std::int64_t>(reading.textBytes, UINT32_MAX));
    candidate.afterSentenceEnd = afterSentenceEnd;
    candidate.line = *line;
    reading.found.add(candidate, *utf8);
    reading.textLines = 0;
    reading.textBytes = 0;
    reading.lastTextEnd.clear();
}

void HeadingScanner::keepOnly(TextEncoding encoding)
{
    if (m_readings.size() < 2 || m_readings.front().encoding != encoding)
        return;
    m_readings.erase(m_readings.begin() + 1, m_readings.end());
}

void HeadingScanner::finish(TextEncoding encoding)
{
    if (!m_started)
        start(m_start);
    if (m_collecting && !m_line.empty())
        testLine(m_line); // the last line, without a line feed
    else if (!m_collecting)
        countLongLine();
    m_collecting = false;
    const auto chosen = std::find_if(m_readings.begin(), m_readings.end(),
                                     [encoding](const Reading& reading) { return reading.encoding == encoding; });
    HeadingCandidates found = std::move(chosen == m_readings.end() ? m_readings.front().found : chosen->found);
    m_readings.clear();
    if (m_matcher.usesRules()) {
        m_chapters = chooseChapters(std::move(found), bytesPerCharacter(encoding));
        return;
    }
    m_chapters.headings.reserve(found.lines.size());
    for (const HeadingCandidate& candidate : found.lines)
        m_chapters.headings.push_back({candidate.offset, std::string(found.text(candidate))});
}

} // namespace qytxt::split
