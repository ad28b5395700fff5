#include "core/width.h"
#include "named_case.h"

#include <gtest/gtest.h>

namespace qytxt::core {
namespace {

struct WidthCase : qytxt::testing::NamedCase {
    std::string_view input;
    std::string_view expected;
};

class HalfWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(HalfWidthTest, Converts)
{
    EXPECT_EQ(toHalfWidth(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Width, HalfWidthTest,
    ::testing::Values(WidthCase{"LetterAndBlackStar", "\xA3\xC1\xA1\xEF", "A*"},
                      WidthCase{"WhiteStar", "\xA1\xEE", "*"}, WidthCase{"IdeographicSpace", "\xA1\xA1", " "},
                      WidthCase{"WaveDash", "\xA1\xAB", "~"}, WidthCase{"FullWidthComma", "\xA3\xAC", ","},
                      WidthCase{"ChineseStays", "\xB0\xA1", "\xB0\xA1"},
                      WidthCase{"A3RowBelowA1Stays", "\xA3\xA0", "\xA3\xA0"}, WidthCase{"AsciiStays", "a\r\n", "a\r\n"},
                      WidthCase{"LoneLeadByteAtEndDropped", "a\xA3", "a"},
                      WidthCase{"PairWithLowSecondByteStays", "\xD9\\", "\xD9\\"}),
    qytxt::testing::CaseName());

} // namespace
} // namespace qytxt::core
