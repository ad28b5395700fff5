#pragma once

#include "split/heading_rules.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Which of the lines the rules took are chapters. Some only show as such beside the others: a
// table of contents is a run of them with no text between, a page header repeats the heading
// before it with a page number, and a number-only line is a heading only in a run of them.
namespace qytxt::split {

struct Heading {
    std::int64_t offset = 0; // the first byte of its line in the source (after the mark for the first line)
    std::string text;        // the line as UTF-8, without its line break and the blanks around it
};

// A table of contents, or the title of one: kept whole, never cut inside, listed once.
struct Contents {
    std::int64_t offset = 0; // of its first line
    std::string text;        // its title line (目录), or the first line it lists
    std::size_t entries = 0; // the lines it lists
};

// A line the rules took, with what stands between it and the one taken before it (or the start).
struct HeadingCandidate {
    std::int64_t offset = 0;
    std::size_t textAt = 0;      // its own text in HeadingCandidates::texts
    std::uint32_t textLines = 0; // lines that are neither blank nor taken, as many as fit
    std::uint32_t textBytes = 0; // their bytes, without the blanks around them, as many as fit
    LineClass line;
    std::uint16_t textSize = 0;
    bool afterSentenceEnd = true; // the last of those lines ends as a sentence does, or there is none
};

// The lines the rules took in a text, their texts side by side in one string: a long novel has
// tens of thousands of them, and a deque grows without copying them.
struct HeadingCandidates {
    std::deque<HeadingCandidate> lines;
    std::string texts;

    void add(HeadingCandidate candidate, std::string_view text);
    std::string_view text(const HeadingCandidate& candidate) const noexcept
    {
        return std::string_view(texts).substr(candidate.textAt, candidate.textSize);
    }
};

struct ChapterList {
    std::vector<Heading> headings;
    std::vector<Contents> contents;
};

// `bytesPerCharacter`: of a Chinese character in the text's encoding, to weigh the text between.
// The candidates are let go of as the list is made.
ChapterList chooseChapters(HeadingCandidates candidates, std::int64_t bytesPerCharacter);

} // namespace qytxt::split
