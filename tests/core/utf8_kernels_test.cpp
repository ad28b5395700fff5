#include "core/utf8_kernels.h"

#include "named_case.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qytxt::core::utf8 {
namespace {

// Bytes of every class a kernel tells apart, the rare ones included, in runs that cross blocks.
std::string randomBytes(std::mt19937& random, std::size_t length)
{
    static constexpr unsigned char kBytes[] = {'a',  ' ',  '~',  '\r', '\n', 0x00, 0x1F, 0x7F, 0x80,
                                               0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE4,
                                               0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFF};
    std::string bytes;
    const bool mostlyChinese = random() % 2 == 0; // blocks without rare bytes take the kernels' short way
    while (bytes.size() < length) {
        if (mostlyChinese && random() % 4 != 0)
            bytes += "\xE4\xB8\x89";
        else
            bytes.push_back(static_cast<char>(kBytes[random() % sizeof kBytes]));
    }
    bytes.resize(length);
    return bytes;
}

void expectSameMasks(const BlockMasks& a, const BlockMasks& b, std::size_t block)
{
    EXPECT_EQ(a.high, b.high) << "block " << block;
    EXPECT_EQ(a.fromC0, b.fromC0) << "block " << block;
    EXPECT_EQ(a.fromE0, b.fromE0) << "block " << block;
    EXPECT_EQ(a.control, b.control) << "block " << block;
    EXPECT_EQ(a.rare, b.rare) << "block " << block;
    EXPECT_EQ(a.fromF0, b.fromF0) << "block " << block;
    EXPECT_EQ(a.fromF8, b.fromF8) << "block " << block;
}

// Every vector kernel this processor runs must see each batch exactly as the one-byte-at-a-time
// reading does, a shorter last block included.
TEST(Utf8Kernels, AgreeWithOneByteAtATime)
{
    std::mt19937 random(17);
    for (const auto& [name, kernel] : maskKernels()) {
        SCOPED_TRACE(std::string(name));
        for (int round = 0; round < 200; ++round) {
            const std::string bytes = randomBytes(random, random() % (kBatchBlocks * kBlock + 1));
            BlockMasks masks[kBatchBlocks];
            const BlockCounts counts = kernel(bytes, masks);
            BlockCounts expected;
            for (std::size_t block = 0; block * kBlock < bytes.size(); ++block)
                expectSameMasks(masks[block],
                                byteMasks(std::string_view(bytes).substr(block * kBlock, kBlock), expected), block);
            EXPECT_EQ(counts.high, expected.high);
            EXPECT_EQ(counts.continuations, expected.continuations);
            EXPECT_EQ(counts.controls, expected.controls);
        }
    }
}

// The plain check and every vector one, by name.
std::vector<std::pair<std::string_view, CheckKernel>> everyCheck()
{
    std::vector<std::pair<std::string_view, CheckKernel>> kernels{{"plain", checkPlain}};
    for (const auto& kernel : checkKernels())
        kernels.push_back(kernel);
    return kernels;
}

struct Checked {
    bool valid = false;
    Tally tally;
};

// `bytes` checked in two stretches cut at `cut`, the second after the first one's tail.
Checked checkInTwo(CheckKernel kernel, std::string_view bytes, std::size_t cut)
{
    Checked checked;
    const std::string_view first = bytes.substr(0, cut);
    checked.valid =
        kernel(first, Tail{}, checked.tally) && kernel(bytes.substr(cut), tailAfter({}, first), checked.tally);
    return checked;
}

struct CheckCase : qytxt::testing::NamedCase {
    std::string bytes;
    bool valid;
};

class Utf8CheckTest : public ::testing::TestWithParam<CheckCase> {};

// The plain check tells the row's verdict; every check tells it, and counts as the plain one does,
// with the row after valid text of every length around the 32- and 64-byte edges the vector
// kernels read by, cut in two at every offset.
TEST_P(Utf8CheckTest, EveryCheckTellsTheVerdict)
{
    const CheckCase& c = GetParam();
    Tally ignored;
    ASSERT_EQ(checkPlain(c.bytes, Tail{}, ignored), c.valid);
    for (std::size_t padding = 0; padding <= 70; padding += padding == 8 ? 16 : padding == 40 ? 16 : 1) {
        std::string text(padding % 3, 'a');
        for (std::size_t i = 0; i < padding / 3; ++i)
            text += "\xE4\xB8\x89";
        text += c.bytes;
        Checked whole;
        whole.valid = checkPlain(text, Tail{}, whole.tally);
        ASSERT_EQ(whole.valid, c.valid) << "padding " << padding;
        for (const auto& [name, kernel] : everyCheck()) {
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                const Checked checked = checkInTwo(kernel, text, cut);
                const auto where = ::testing::Message() << name << ", padding " << padding << ", cut at " << cut;
                ASSERT_EQ(checked.valid, c.valid) << where;
                if (c.valid) {
                    ASSERT_EQ(checked.tally.continuations, whole.tally.continuations) << where;
                    ASSERT_EQ(checked.tally.controls, whole.tally.controls) << where;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8CheckTest,
    ::testing::Values(
        CheckCase{"Empty", "", true}, CheckCase{"AsciiAndControls", std::string("a\r\n\t\x7F\0~", 7), true},
        CheckCase{"TwoBytes", "\xC2\x80\xDF\xBF", true}, CheckCase{"ThreeBytes", "\xE4\xB8\x89\xEF\xBF\xBF", true},
        CheckCase{"LowestThreeBytes", "\xE0\xA0\x80", true}, CheckCase{"OverlongThreeBytes", "\xE0\x9F\xBF", false},
        CheckCase{"HighestBeforeSurrogates", "\xED\x9F\xBF", true}, CheckCase{"Surrogate", "\xED\xA0\x80", false},
        CheckCase{"FourBytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        CheckCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        CheckCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", false}, CheckCase{"OverlongTwoBytes", "\xC1\xBF", false},
        CheckCase{"OverlongZero", "\xC0\x80", false}, CheckCase{"NeverALead", "\xF5\x80\x80\x80", false},
        CheckCase{"FiveBytes", "\xF8\x88\x80\x80\x80", false},
        // Bytes that lead nothing are wrong even with nothing after them.
        CheckCase{"C0AtTheEnd", "a\xC0", false}, CheckCase{"F5AtTheEnd", "a\xF5", false},
        CheckCase{"FFAtTheEnd", "\xFF", false}, CheckCase{"StrayContinuation", "a\x80", false},
        CheckCase{"OneContinuationTooMany", "\xC3\x80\x80", false},
        CheckCase{"MissingContinuation",
                  "\xE4\xB8"
                  "a",
                  false},
        CheckCase{"LeadAfterLead", "\xE4\xE4\xB8\x89", false},
        // A sequence cut off by the end is valid, unless what is there is wrong already.
        CheckCase{"CutOffAfterTwo", "\xE4\xB8", true}, CheckCase{"CutOffAfterThree", "\xF0\x9F\x98", true},
        CheckCase{"CutOffLead", "\xED", true}, CheckCase{"CutOffOverlong", "\xE0\x80", false},
        CheckCase{"CutOffTooLarge", "\xF4\x90", false}, CheckCase{"CutOffSurrogate", "\xED\xA0", false},
        CheckCase{"Gbk", "\xC8\xFD\xCC\xE5", false}),
    qytxt::testing::CaseName());

// Valid text of every code point class, a fault sometimes put anywhere in it.
std::string randomUtf8(std::mt19937& random, std::size_t length)
{
    static const char* const kCharacters[] = {"a",
                                              "\r\n",
                                              "\x7F",
                                              "\xC2\x80",
                                              "\xDF\xBF",
                                              "\xE0\xA0\x80",
                                              "\xE4\xB8\x89",
                                              "\xED\x9F\xBF",
                                              "\xEE\x80\x80",
                                              "\xEF\xBF\xBF",
                                              "\xF0\x90\x80\x80",
                                              "\xF3\xBF\xBF\xBF",
                                              "\xF4\x8F\xBF\xBF"};
    std::string text;
    while (text.size() < length)
        text += kCharacters[random() % std::size(kCharacters)];
    if (random() % 2 == 0)
        text[random() % text.size()] = static_cast<char>(random() % 256);
    return text;
}

// Long stretches cross the vector kernels' rounds and batches; every one agrees with the plain one.
TEST(Utf8Checks, AgreeWithThePlainCheckOnLongTexts)
{
    std::mt19937 random(41);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomUtf8(random, 1 + random() % 20000);
        const std::size_t cut = random() % (text.size() + 1);
        const Checked expected = checkInTwo(checkPlain, text, cut);
        for (const auto& [name, kernel] : checkKernels()) {
            const Checked checked = checkInTwo(kernel, text, cut);
            ASSERT_EQ(checked.valid, expected.valid) << name << ", round " << round;
            if (expected.valid) {
                ASSERT_EQ(checked.tally.continuations, expected.tally.continuations) << name << ", round " << round;
                ASSERT_EQ(checked.tally.controls, expected.tally.controls) << name << ", round " << round;
            }
        }
    }
}

} // namespace
} // namespace qytxt::core::utf8
