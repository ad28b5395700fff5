// The window layer's rule tables, held against the Windows window's real controls.
#include "named_case.h"
#include "test_win32_window.h"
#include "window_rules.h"

namespace qytxt::win32::testing {
namespace {

using qytxt::testing::CaseName;
using window::testing::WindowRule;

class Win32WindowRules : public ::testing::TestWithParam<WindowRule> {};

TEST_P(Win32WindowRules, Hold)
{
    Win32Driver driver;
    window::testing::runRule(driver, GetParam());
}

INSTANTIATE_TEST_SUITE_P(SplitPanel, Win32WindowRules, ::testing::ValuesIn(window::testing::splitPanelRules()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(NumberFields, Win32WindowRules, ::testing::ValuesIn(window::testing::numberFieldRules()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(MergeList, Win32WindowRules, ::testing::ValuesIn(window::testing::mergeListRules()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Pickers, Win32WindowRules, ::testing::ValuesIn(window::testing::pickerRules()), CaseName());

} // namespace
} // namespace qytxt::win32::testing
