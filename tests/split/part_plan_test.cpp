#include "split/part_plan.h"

#include "core/numbers.h"
#include "named_case.h"
#include "split_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace qytxt::split {
namespace {

using testing::gbk;

struct RefusalCase : qytxt::testing::NamedCase {
    SplitMode mode;
    std::int64_t units; // characters, or headings by chapters
    const char* numberText;
    const char* refusal; // UTF-8; empty when the plan may be written
};

class PlanRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlanRefusalTest, RefusesOnlyAbsurdPlans)
{
    const RefusalCase& c = GetParam();
    const std::optional<PartPlan> plan = PartPlan::make(c.mode, c.units, core::textToInteger(gbk(c.numberText)));
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->isRefused(), *c.refusal != '\0');
    if (plan->isRefused()) {
        EXPECT_EQ(plan->refusal(gbk(c.numberText)), gbk(c.refusal));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Plans, PlanRefusalTest, ::testing::Values(
    // The small cases stay: the last parts are empty files.
    RefusalCase{"ThreeCharactersIntoSix", SplitMode::ByParts, 3, "6", ""},
    RefusalCase{"FieldBoundOnFewerCharacters", SplitMode::ByParts, 3, "10000", ""},
    RefusalCase{"PastTheFieldBoundOnFewerCharacters", SplitMode::ByParts, 3, "10001", "无法分割为10001个文本：文本只有3字"},
    RefusalCase{"PastTheFieldBoundOnAnEmptyText", SplitMode::ByParts, 0, "20000", "无法分割为20000个文本：文本只有0字"},
    RefusalCase{"PastTheFieldBoundWithCharactersEnough", SplitMode::ByParts, 20000, "15000", ""},
    // What the window reads for 99999999999 wraps at 32 bits to 1215752191; named as typed.
    RefusalCase{"TypedPastThirtyTwoBits", SplitMode::ByParts, 600590, "99999999999",
                "无法分割为99999999999个文本：文本只有600590字"},
    RefusalCase{"AMillionParts", SplitMode::ByParts, 2000000, "1000000", ""},
    RefusalCase{"PastAMillionParts", SplitMode::ByParts, 2000000, "1000001", "无法分割为1000001个文本：最多1000000个"},
    RefusalCase{"SizeOneOnAMillionCharacters", SplitMode::BySize, 1000000, "1", ""},
    RefusalCase{"SizeOnePastAMillionCharacters", SplitMode::BySize, 1000001, "1", "无法分割为1000001个文本：最多1000000个"},
    RefusalCase{"EmptyTextBySize", SplitMode::BySize, 0, "1", ""},
    RefusalCase{"ChaptersPastAMillion", SplitMode::ByChapters, 2000002, "2", "无法分割为1000001个文本：最多1000000个"}
), qytxt::testing::CaseName());
// clang-format on

} // namespace
} // namespace qytxt::split
