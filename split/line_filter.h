#pragma once

#include "core/text_converter.h"
#include "core/text_encoding.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qytxt::split {

// The quick look the heading scan takes at every line, in the line's own bytes and without
// converting it: where its text lies, and whether the rules could take it at all.
class LineFilter {
public:
    // `mayStartWith`: whether a heading's text may start with a character, asked once a character,
    // the first time a line starts with it. Null lets every line through.
    using StartTest = bool (*)(char32_t);
    LineFilter(core::TextEncoding encoding, StartTest mayStartWith);

    // The line (without its line feed) less the blanks around it and the CR before the feed.
    std::string_view text(std::string_view line) const noexcept;

    // Whether a heading's text may start with the text's first character.
    bool mayStartHeading(std::string_view text);

    // Whether the text (or the end of a longer one) ends as a sentence or a paragraph does:
    // with 。！？… or a closing quotation mark or bracket.
    bool endsSentence(std::string_view text) const noexcept;

private:
    // A character's place in the tables: its code unit(s) as a number below 0x10000, or nothing
    // for the characters that take four bytes.
    std::optional<std::uint32_t> firstKey(std::string_view text) const noexcept;
    std::optional<std::uint32_t> lastKey(std::string_view text) const noexcept;
    std::optional<char32_t> characterOf(std::uint32_t key);

    core::TextEncoding m_encoding;
    StartTest m_mayStartWith;
    core::TextConverter m_decoder;     // GBK's keys to characters
    std::vector<std::string> m_blanks; // in the encoding
    std::string m_carriageReturn;
    std::bitset<256> m_blankFirstBytes;
    std::bitset<256> m_blankLastBytes;
    std::bitset<0x10000> m_asked; // the keys m_mayStartWith has been asked about
    std::bitset<0x10000> m_starts;
    std::vector<std::uint32_t> m_closings;
};

} // namespace qytxt::split
