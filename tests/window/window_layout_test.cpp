// The layout table against the window as it was drawn: every control of every toolkit's window is
// placed, captioned and set up from this table, and their tests check them against it.
#include "gbk_text.h"
#include "window/split_fields.h"
#include "window/window_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace qytxt::window {
namespace {

using qytxt::testing::gbk;

struct Drawn {
    Control control;
    int x, y, width, height;
    const char* caption; // UTF-8
};

// Client pixels as drawn; the ad line spans the client area rather than the outer frame's 538.
constexpr Drawn kDrawn[] = {
    {Control::SplitGroup, 17, 12, 495, 258, "TXT小说分割"},
    {Control::SplitSettingsGroup, 25, 35, 477, 89, "分割设置"},
    {Control::SplitDetailsGroup, 25, 127, 477, 135, "分割详情"},
    {Control::MergeGroup, 17, 278, 495, 251, "TXT小说合并"},
    {Control::MergeSettingsGroup, 26, 298, 477, 221, "合并设置"},
    {Control::SourceLabel, 44, 63, 52, 14, "选择文本"},
    {Control::SplitSourceField, 94, 57, 363, 27, ""},
    {Control::SourcePicker, 463, 58, 20, 22, "..."},
    {Control::SplitFolderLabel, 44, 94, 52, 14, "保存位置"},
    {Control::SplitFolderField, 94, 88, 363, 27, ""},
    {Control::FolderPicker, 463, 90, 20, 22, "..."},
    {Control::ByPartsRadio, 39, 158, 85, 19, "按部分分割"},
    {Control::BySizeRadio, 128, 158, 85, 18, "按字数分割"},
    {Control::PartsLabel, 41, 186, 110, 14, "将文本分割为几部分"},
    {Control::PartsField, 154, 179, 40, 26, "6"},
    {Control::SizeLabel, 41, 218, 110, 14, "将文本分割为几少字"},
    {Control::SizeField, 154, 212, 40, 26, "3000"},
    {Control::InfoPanel, 222, 137, 211, 122, ""},
    {Control::SplitButton, 437, 140, 61, 113, "分割生成"},
    {Control::MergeList, 29, 319, 397, 152, ""},
    {Control::AddBeforeButton, 429, 316, 70, 25, "向前添加TXT"},
    {Control::AddAfterButton, 429, 341, 70, 25, "向后添加TXT"},
    {Control::DeleteEntryButton, 429, 367, 70, 25, "删除该项"},
    {Control::DeleteAllButton, 429, 394, 70, 25, "删除全部"},
    {Control::MoveUpButton, 429, 419, 70, 25, "向前移一项"},
    {Control::MoveDownButton, 429, 445, 70, 25, "向后移一项"},
    {Control::MergeOutputLabel, 32, 488, 49, 14, "保存位置"},
    {Control::MergeOutputField, 83, 483, 279, 27, ""},
    {Control::OutputPicker, 365, 486, 20, 22, "..."},
    {Control::MergeButton, 393, 473, 105, 42, "合并生成"},
    {Control::AdLine, 0, 532, 532, 14, ""},
};

TEST(WindowLayout, EveryControlWhereItWasDrawn)
{
    ASSERT_EQ(std::size(kDrawn), std::size(kWindowLayout));
    std::set<std::string_view> names;
    for (const Drawn& drawn : kDrawn) {
        const ControlPlace& place = placeOf(drawn.control);
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.x, drawn.x);
        EXPECT_EQ(place.y, drawn.y);
        EXPECT_EQ(place.width, drawn.width);
        EXPECT_EQ(place.height, drawn.height);
        EXPECT_EQ(place.caption, gbk(drawn.caption));
        EXPECT_LE(place.x + place.width, kClientWidth);
        EXPECT_LE(place.y + place.height, kClientHeight);
        EXPECT_TRUE(names.insert(place.name).second) << "two controls share a name";
    }
}

TEST(WindowLayout, StartsByPartsWithTheSizeFieldDisabled)
{
    for (const ControlPlace& place : kWindowLayout) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.enabled, place.control != Control::SizeField);
        EXPECT_EQ(place.checked, place.control == Control::ByPartsRadio);
    }
}

TEST(NumberFields, TakeDigitsAndMinusOnly)
{
    for (char32_t c : std::u32string(U"0123456789-"))
        EXPECT_TRUE(isNumberFieldCharacter(c)) << static_cast<int>(c);
    for (char32_t c : std::u32string(U"+. aZ\t\u0660\uFF10\uFF0D一二"))
        EXPECT_FALSE(isNumberFieldCharacter(c)) << static_cast<int>(c);
}

// Pasted and dropped texts keep what typing would have let through.
TEST(NumberFields, TakeTheTypableCharactersOfAPaste)
{
    EXPECT_EQ(numberFieldCharactersOf(U"12abc"), U"12");
    EXPECT_EQ(numberFieldCharactersOf(U" -3.5\r\n"), U"-35");
    EXPECT_EQ(numberFieldCharactersOf(U"\uFF13\uFF10\uFF10\uFF10字"), U"");
    EXPECT_EQ(numberFieldCharactersOf(U"3000"), U"3000");
}

} // namespace
} // namespace qytxt::window
