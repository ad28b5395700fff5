#pragma once

#include <string_view>

// The window's own words in GBK, each spelt out in the comment above it. The words the jobs show
// live with the jobs.
namespace qytxt::window::texts {

// 青筠TXT小说分割合并器v1.1     by--tavrick
inline constexpr std::string_view kWindowTitle = "\xC7\xE0\xF3\xDE"
                                                 "TXT\xD0\xA1\xCB\xB5\xB7\xD6\xB8\xEE\xBA\xCF\xB2\xA2\xC6\xF7"
                                                 "v1.1     by--tavrick";
// TXT小说分割
inline constexpr std::string_view kSplitGroup = "TXT\xD0\xA1\xCB\xB5\xB7\xD6\xB8\xEE";
// 分割设置
inline constexpr std::string_view kSplitSettingsGroup = "\xB7\xD6\xB8\xEE\xC9\xE8\xD6\xC3";
// 分割详情
inline constexpr std::string_view kSplitDetailsGroup = "\xB7\xD6\xB8\xEE\xCF\xEA\xC7\xE9";
// TXT小说合并
inline constexpr std::string_view kMergeGroup = "TXT\xD0\xA1\xCB\xB5\xBA\xCF\xB2\xA2";
// 合并设置
inline constexpr std::string_view kMergeSettingsGroup = "\xBA\xCF\xB2\xA2\xC9\xE8\xD6\xC3";
// 选择文本
inline constexpr std::string_view kSourceLabel = "\xD1\xA1\xD4\xF1\xCE\xC4\xB1\xBE";
// 保存位置
inline constexpr std::string_view kFolderLabel = "\xB1\xA3\xB4\xE6\xCE\xBB\xD6\xC3";
inline constexpr std::string_view kPicker = "...";
// 按部分分割
inline constexpr std::string_view kByParts = "\xB0\xB4\xB2\xBF\xB7\xD6\xB7\xD6\xB8\xEE";
// 按字数分割
inline constexpr std::string_view kBySize = "\xB0\xB4\xD7\xD6\xCA\xFD\xB7\xD6\xB8\xEE";
// 将文本分割为几部分
inline constexpr std::string_view kPartsLabel =
    "\xBD\xAB\xCE\xC4\xB1\xBE\xB7\xD6\xB8\xEE\xCE\xAA\xBC\xB8\xB2\xBF\xB7\xD6";
// 将文本分割为几少字, with 几少 as the window has always had it
inline constexpr std::string_view kSizeLabel =
    "\xBD\xAB\xCE\xC4\xB1\xBE\xB7\xD6\xB8\xEE\xCE\xAA\xBC\xB8\xC9\xD9\xD7\xD6";
// 向前添加TXT
inline constexpr std::string_view kAddBefore = "\xCF\xF2\xC7\xB0\xCC\xED\xBC\xD3TXT";
// 向后添加TXT
inline constexpr std::string_view kAddAfter = "\xCF\xF2\xBA\xF3\xCC\xED\xBC\xD3TXT";
// 删除该项
inline constexpr std::string_view kDeleteEntry = "\xC9\xBE\xB3\xFD\xB8\xC3\xCF\xEE";
// 删除全部
inline constexpr std::string_view kDeleteAll = "\xC9\xBE\xB3\xFD\xC8\xAB\xB2\xBF";
// 向前移一项
inline constexpr std::string_view kMoveUp = "\xCF\xF2\xC7\xB0\xD2\xC6\xD2\xBB\xCF\xEE";
// 向后移一项
inline constexpr std::string_view kMoveDown = "\xCF\xF2\xBA\xF3\xD2\xC6\xD2\xBB\xCF\xEE";
// 选择文本存放目录: the folder browser's title
inline constexpr std::string_view kFolderBrowserTitle =
    "\xD1\xA1\xD4\xF1\xCE\xC4\xB1\xBE\xB4\xE6\xB7\xC5\xC4\xBF\xC2\xBC";
// What the output picker puts after a chosen name that does not end in it.
inline constexpr std::string_view kTextSuffix = ".txt";

} // namespace qytxt::window::texts
