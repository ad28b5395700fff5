// The rule tables, held against the window's rules over a recording view.
#include "named_case.h"
#include "test_window.h"
#include "window_rules.h"

namespace qytxt::window::testing {
namespace {

using qytxt::testing::CaseName;

class WindowRules : public ::testing::TestWithParam<WindowRule> {};

TEST_P(WindowRules, Hold)
{
    ModelDriver driver;
    runRule(driver, GetParam());
}

INSTANTIATE_TEST_SUITE_P(SplitPanel, WindowRules, ::testing::ValuesIn(splitPanelRules()), CaseName());
INSTANTIATE_TEST_SUITE_P(NumberFields, WindowRules, ::testing::ValuesIn(numberFieldRules()), CaseName());
INSTANTIATE_TEST_SUITE_P(MergeList, WindowRules, ::testing::ValuesIn(mergeListRules()), CaseName());
INSTANTIATE_TEST_SUITE_P(Pickers, WindowRules, ::testing::ValuesIn(pickerRules()), CaseName());

} // namespace
} // namespace qytxt::window::testing
