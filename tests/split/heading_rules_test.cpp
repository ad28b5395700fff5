#include "split/heading_rules.h"

#include "core/encoding.h"
#include "named_case.h"
#include "split/line_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qytxt::split {
namespace {

using core::TextEncoding;

std::vector<std::string> examples(std::string_view lines)
{
    std::vector<std::string> result;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', at), lines.size());
        result.emplace_back(lines.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

// Every row takes its own examples (no row before it takes them first) and none of its misses;
// and the scan's filter lets each example through in every encoding, indented, with its CR, so a
// row whose first characters the filter did not know would fail here.
TEST(HeadingRules, EveryRowTakesItsExamplesAndNotItsMisses)
{
    const std::vector<std::pair<TextEncoding, const char*>> encodings = {{TextEncoding::Gbk, "GB18030"},
                                                                         {TextEncoding::Utf8, "UTF-8"},
                                                                         {TextEncoding::Utf16Le, "UTF-16LE"},
                                                                         {TextEncoding::Utf16Be, "UTF-16BE"}};
    const std::span<const HeadingRule> rules = headingRules();
    for (std::size_t row = 0; row < rules.size(); ++row) {
        const HeadingRule& rule = rules[row];
        EXPECT_FALSE(examples(rule.matches).empty()) << rule.name;
        for (const std::string& line : examples(rule.matches)) {
            EXPECT_TRUE(ruleTakes(row, line)) << rule.name << ": " << line;
            const std::optional<LineClass> taken = classifyLine(line);
            ASSERT_TRUE(taken || !rule.enabled) << rule.name << ": " << line;
            if (rule.enabled) {
                EXPECT_EQ(taken->rule, row) << rule.name << ": " << line << " taken by " << rules[taken->rule].name;
                EXPECT_EQ(taken->kind, rule.kind) << line;
            }
            for (const auto& [encoding, name] : encodings) {
                LineFilter filter(encoding, &headingMayStartWith);
                const std::string text = core::convertEncoding(line, "UTF-8", name);
                const std::string indented = core::convertEncoding("\u3000\u3000 " + line + " \r", "UTF-8", name);
                EXPECT_EQ(filter.text(indented), text) << rule.name << ": " << line << " in " << name;
                EXPECT_TRUE(filter.mayStartHeading(text)) << rule.name << ": " << line << " in " << name;
            }
        }
        for (const std::string& line : examples(rule.misses))
            EXPECT_FALSE(ruleTakes(row, line)) << rule.name << ": " << line;
    }
}

TEST(HeadingRules, TheFilterTurnsMostLinesAway)
{
    std::size_t starts = 0;
    for (char32_t c = 0x20; c < 0x10000; ++c)
        starts += (c < 0xD800 || c >= 0xE000) && headingMayStartWith(c) ? 1U : 0U;
    EXPECT_LT(starts, 200u); // the patterns start with what they name
    LineFilter filter(TextEncoding::Utf8, &headingMayStartWith);
    for (const std::string_view text : {"他说：“第一章”", "我们走吧。", "“一起去”", "abc"})
        EXPECT_FALSE(filter.mayStartHeading(text)) << text;
}

struct LineCase : testing::NamedCase {
    std::string line; // UTF-8, a line as the scanner reads it
    bool heading;
};

class HeadingLines : public ::testing::TestWithParam<LineCase> {};

// A whole line, its blanks and CR as they come, judged as the scan judges it.
TEST_P(HeadingLines, JudgeTheLine)
{
    LineFilter filter(TextEncoding::Utf8, &headingMayStartWith);
    const std::string_view text = filter.text(GetParam().line);
    const std::optional<LineClass> taken = filter.mayStartHeading(text) ? classifyLine(text) : std::nullopt;
    EXPECT_EQ(taken && taken->kind == HeadingKind::Heading, GetParam().heading) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeadingLines,
    ::testing::Values(
        LineCase{"LargeChineseNumber", "第一千二百三十四章 标题", true},
        LineCase{"IdeographicIndent", "　　第12章", true},
        LineCase{"MixedIndentAndTrailingBlanks", " \t　第3章 　", true}, LineCase{"FullWidthDigits", "第１２章", true},
        LineCase{"FinancialNumerals", "第壹佰零贰章：重逢", true}, LineCase{"Hui", "第十回", true},
        LineCase{"VolumeWithPunctuation", "第二卷·风起", true}, LineCase{"ZeroCircle", "第〇章", true},
        LineCase{"CarriageReturnLeftOn", "第5章\r", true}, LineCase{"ChapterWord", "Chapter 7", true},
        LineCase{"ChapterAnyCaseNoBlank", "CHAPTER12: Home", true}, LineCase{"ChapterRomanIsNot", "chapter IX", false},
        LineCase{"ChapterInAWord", "Chapters 7", false}, LineCase{"NextMorning", "第二天早上他……", false},
        LineCase{"FirstLesson", "第一节课", false}, LineCase{"FirstSet", "第一集合", false},
        LineCase{"NoNumber", "第章", false}, LineCase{"NoKind", "第12", false}, LineCase{"Clock", "12点", false},
        LineCase{"FortyCharactersWithTitle", "第1章 " + std::string(36, 'x'), true},
        LineCase{"FortyOneCharacters", "第1章 " + std::string(37, 'x'), false},
        LineCase{"LongIndentNotCounted", std::string(50, ' ') + "第1章", true}, LineCase{"Prologue", "序章", true},
        LineCase{"PrologueWithTitle", "楔子　雨夜", true}, LineCase{"AfterwordPunctuated", "完本感言！", true},
        LineCase{"PrologueInASentence", "序章开始了", false},
        LineCase{"HeadingInsideALine", "他读到第1章 就睡了", false}, LineCase{"Empty", "", false},
        LineCase{"InvalidUtf8", "第1章\xFF", false}, LineCase{"NumberAloneOnlyInARun", "一", false},
        LineCase{"SentenceAfterTheVolume", "第三卷，头两卷用《自然哲学的数学原理》这个书名", false}),
    testing::CaseName());

struct PatternCase : testing::NamedCase {
    std::string pattern;
    std::string line; // without the blanks around it, as the scan hands it over
    bool heading;
};

class HeadingPattern : public ::testing::TestWithParam<PatternCase> {};

// A pattern replaces the rules: what they refuse it may take, and the other way round.
TEST_P(HeadingPattern, ReplacesTheRules)
{
    const std::optional<HeadingMatcher> matcher = HeadingMatcher::pattern(GetParam().pattern);
    ASSERT_TRUE(matcher);
    EXPECT_FALSE(matcher->usesRules());
    EXPECT_EQ(matcher->classify(GetParam().line).has_value(), GetParam().heading);
}

INSTANTIATE_TEST_SUITE_P(Patterns, HeadingPattern,
                         ::testing::Values(PatternCase{"RomanNumerals", "^chapter [IVX]+$", "chapter IX", true},
                                           PatternCase{"RulesHeadingRefused", "^卷[0-9]+", "第1章", false},
                                           PatternCase{"ChineseByteForByte", "^卷[0-9]+", "卷12 归来", true},
                                           PatternCase{"SearchedNotWhole", "章", "第1章 标题", true},
                                           PatternCase{"ClassOfCharacters", "^第[一二三]章", "第一章", true},
                                           PatternCase{"ClassRefusesOthers", "^第[一二三]章", "第四章", false},
                                           PatternCase{"DotIsACharacter", "^第.章", "第一章", true},
                                           PatternCase{"DotIsOneCharacter", "^第.章$", "第十一章", false},
                                           PatternCase{"InvalidUtf8Line", "^第", "第\xFF", false},
                                           PatternCase{"RunawayPatternGivesUp", "^(a+)+$", std::string(40, 'a') + "b",
                                                       false}),
                         testing::CaseName());

TEST(HeadingPattern, ThatDoesNotCompileSaysWhy)
{
    std::string error;
    EXPECT_FALSE(HeadingMatcher::pattern("^(第", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(HeadingMatcher::pattern("\xFF", &error)); // no UTF-8
}

struct NumberCase : testing::NamedCase {
    std::string text;
    std::vector<std::uint32_t> levels; // empty: no number
};

class HeadingNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HeadingNumbers, ReadTheNumber)
{
    const std::optional<HeadingNumber> number = readHeadingNumber(GetParam().text);
    std::vector<std::uint32_t> levels;
    if (number)
        levels.assign(number->levels.begin(), number->levels.begin() + static_cast<std::ptrdiff_t>(number->depth));
    EXPECT_EQ(levels, GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Numbers, HeadingNumbers,
                         ::testing::Values(NumberCase{"Ten", "十", {10}}, NumberCase{"TwentySeven", "二十七", {27}},
                                           NumberCase{"HundredAndFive", "一百零五", {105}},
                                           NumberCase{"DigitByDigit", "一〇五", {105}},
                                           NumberCase{"Nian", "廿三", {23}}, NumberCase{"Sa", "卅", {30}},
                                           NumberCase{"Formal", "壹佰零贰", {102}}, NumberCase{"Liang", "两千", {2000}},
                                           NumberCase{"TenThousands", "一万二千", {12000}},
                                           NumberCase{"LeadingZero", "01", {1}}, NumberCase{"FullWidth", "１２", {12}},
                                           NumberCase{"Levels", "4.2", {4, 2}}, NumberCase{"TooLarge", "100000", {}},
                                           NumberCase{"NoNumber", "四季", {}}, NumberCase{"EmptyLevel", "4.", {}},
                                           NumberCase{"TooDeep", "1.2.3.4.5", {}}),
                         testing::CaseName());

TEST(HeadingNumbers, WhatComesNext)
{
    const auto next = [](const char* number, const char* after) {
        return comesNext(*readHeadingNumber(number), *readHeadingNumber(after));
    };
    EXPECT_TRUE(next("2", "3"));
    EXPECT_TRUE(next("二", "三"));
    EXPECT_TRUE(next("4", "4.1"));
    EXPECT_TRUE(next("4.2", "4.3"));
    EXPECT_TRUE(next("4.3", "5"));
    EXPECT_TRUE(next("4.3", "5.1"));
    EXPECT_FALSE(next("4.3", "5.2"));
    EXPECT_FALSE(next("2", "4"));
    EXPECT_FALSE(next("2", "2"));
    EXPECT_FALSE(next("4.2", "4.2.2"));
    EXPECT_TRUE(opensRun(*readHeadingNumber("一")));
    EXPECT_TRUE(opensRun(*readHeadingNumber("4.1")));
    EXPECT_FALSE(opensRun(*readHeadingNumber("2")));
}

} // namespace
} // namespace qytxt::split
