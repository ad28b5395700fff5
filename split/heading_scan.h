#pragma once

#include "core/text_converter.h"
#include "core/text_encoding.h"
#include "split/heading_rules.h"
#include "split/heading_sequence.h"
#include "split/line_filter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qytxt::split {

// Finds the chapter headings of a text fed in pieces of any size, alongside its count. Only the
// lines are looked at: a line whose text cannot start a heading by the rules, or is too long for
// one, is passed over unconverted, and one longer than kMaxLineBytes is no heading. An unmarked
// text is read as GBK and as UTF-8 until the count tells which it is. By the rules, the lines they
// take are then judged together (tables of contents, page headers, numbered runs); a pattern's
// lines are all headings.
class HeadingScanner {
public:
    static constexpr std::size_t kMaxLineBytes = 1024;

    explicit HeadingScanner(HeadingMatcher matcher = {}, core::EncodingChoice choice = std::nullopt);

    // The source's bytes, in order from its first, mark included.
    void feed(std::string_view bytes);

    // Once the count knows the text's encoding, before its end: the lines are no longer read in
    // any other.
    void keepOnly(core::TextEncoding encoding);

    // After the last piece, with the encoding the text is read in.
    void finish(core::TextEncoding encoding);

    // After finish(): the headings in the order of the text, and the tables of contents (by the
    // rules only), which hold none of them.
    const std::vector<Heading>& headings() const noexcept { return m_chapters.headings; }
    const std::vector<Contents>& contents() const noexcept { return m_chapters.contents; }

private:
    // One way of reading the lines, with what it found so far and the text since its last find.
    struct Reading {
        core::TextEncoding encoding;
        core::TextConverter toUtf8;
        LineFilter filter;
        HeadingCandidates found;
        std::int64_t textLines = 0;
        std::int64_t textBytes = 0;
        std::string lastTextEnd; // the last bytes of the last of those lines
    };

    void start(std::string_view firstBytes);
    void addReading(core::TextEncoding encoding);
    void scanUnits(std::string_view bytes);
    void scanWholeUnits(std::string_view bytes);
    void takeSegment(std::string_view bytes, bool lineEnds);
    void keepTail(std::string_view bytes);
    void testLine(std::string_view line);
    void countLongLine();
    void take(Reading& reading, std::string_view text);
    static void countText(Reading& reading, std::string_view text);

    HeadingMatcher m_matcher;
    core::EncodingChoice m_choice;
    bool m_started = false;
    std::string m_start;                                         // the first bytes, until the mark is known
    core::TextEncoding m_lineEncoding = core::TextEncoding::Gbk; // where the lines end
    std::vector<Reading> m_readings;

    std::int64_t m_offset = 0;    // of the next byte to scan
    std::int64_t m_lineStart = 0; // of the line being read
    bool m_collecting = true;     // the line so far may still be a heading
    std::string m_line;           // its bytes, when it began in an earlier piece
    std::int64_t m_lineBytes = 0; // in it so far
    std::string m_tail;           // the last bytes of a line too long to collect
    bool m_carry = false;         // UTF-16: the first byte of a unit waits for its second
    char m_carried = 0;
    ChapterList m_chapters;
};

} // namespace qytxt::split
