#pragma once

#include "core/text_encoding.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qytxt::split {

// The quick look the heading scan takes at every line, in the line's own bytes and without
// converting it: where its text lies, and whether the rules could take it at all.
class LineFilter {
public:
    // `starts`: the characters a heading's text may start with; empty lets every line through.
    LineFilter(core::TextEncoding encoding, std::span<const char32_t> starts);

    // The line (without its line feed) less the blanks around it and the CR before the feed.
    std::string_view text(std::string_view line) const noexcept;

    // Whether the text's first character is one of the starts.
    bool mayStartHeading(std::string_view text) const noexcept;

    // Whether the text (or the end of a longer one) ends as a sentence or a paragraph does:
    // with 。！？… or a closing quotation mark or bracket.
    bool endsSentence(std::string_view text) const noexcept;

private:
    // A character's place in the tables: its code unit(s) as a number below 0x10000, or nothing
    // for the characters that take four bytes.
    std::optional<std::uint32_t> firstKey(std::string_view text) const noexcept;
    std::optional<std::uint32_t> lastKey(std::string_view text) const noexcept;
    std::vector<std::uint32_t> keysOf(std::u32string_view characters) const;

    core::TextEncoding m_encoding;
    bool m_everyLine;
    std::vector<std::string> m_blanks; // in the encoding, the CR last
    std::string m_carriageReturn;
    std::bitset<256> m_blankFirstBytes;
    std::bitset<0x10000> m_starts;
    std::vector<std::uint32_t> m_closings;
};

} // namespace qytxt::split
