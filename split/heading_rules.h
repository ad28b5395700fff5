#pragma once

#include "split/heading_number.h"
#include "split/line_pattern.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a chapter heading is. Lines are judged as UTF-8 without their line break and without the
// blanks (spaces, tabs, U+3000) around them, whatever the encoding of the text they come from.
namespace qytxt::split {

enum class HeadingKind : std::uint8_t {
    Heading,  // a heading wherever it stands: 第一章, 序言, Chapter 7
    Numbered, // 一, 01, 二十七 金戈荡寇鏖兵: a heading only in a run of them with text between
    Contents, // 目录: the title of a table of contents
};

// One row of the rules. A pattern is Perl's syntax matched by character; it may use {b} (a
// blank), {zh} (a Chinese numeral), {n} (a number in any of its forms), {unit} (章, 卷, 部分…),
// {pre} (what may stand before 第: 正文, VIP卷, 《书名》, ●, brackets) and {end} (what may follow a
// keyword: the end of the line, a blank, or punctuation other than a comma or a full stop) and
// {done} (not followed by 完 or 待续 alone: the end of a chapter, not its start).
// Numbered rows capture the number as group 1 and, as group 2, the bracket or separator that tells
// one series of numbered lines from another.
struct HeadingRule {
    std::string_view name;
    bool enabled;
    HeadingKind kind;
    std::string_view pattern;
    std::string_view matches; // lines it must take, one a line
    std::string_view misses;  // lines it must not take, one a line
};

// The rows, in the order they are tried: the first to take a line says what the line is.
std::span<const HeadingRule> headingRules() noexcept;

// Longer lines are text, blanks around them not counted.
inline constexpr std::size_t kMaxHeadingCharacters = 40;

// What the rules make of a line.
struct LineClass {
    HeadingKind kind = HeadingKind::Heading;
    std::uint8_t rule = 0;     // the row that took it
    std::uint32_t series = 0;  // Numbered: lines of one form (row, digits, bracket) share it
    HeadingNumber number = {}; // Numbered
};

// Nothing when no enabled row takes the line (without the blanks around it), it is longer than
// kMaxHeadingCharacters or it is no valid UTF-8.
std::optional<LineClass> classifyLine(std::string_view utf8Text);

// Whether one row takes the line, enabled or not.
bool ruleTakes(std::size_t rule, std::string_view utf8Text);

// Whether an enabled row may take a line whose text starts with `c`, as the patterns themselves
// say. A scan passes every other line over without converting it.
bool headingMayStartWith(char32_t c);

// The rules, or a user's pattern in their place. Copies share one compiled pattern.
class HeadingMatcher {
public:
    HeadingMatcher() = default;

    // A line is a heading where the pattern (UTF-8) matches some of its text, blanks around it
    // left out. Nothing when it does not compile; `error` then says why, in English.
    static std::optional<HeadingMatcher> pattern(std::string_view utf8Pattern, std::string* error = nullptr);

    bool usesRules() const noexcept { return !m_pattern.has_value(); }

    // What the line (UTF-8, without the blanks around it) is. A pattern's lines are all headings.
    std::optional<LineClass> classify(std::string_view utf8Text) const;

private:
    std::optional<LinePattern> m_pattern;
};

} // namespace qytxt::split
