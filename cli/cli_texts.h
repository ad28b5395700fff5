#pragma once

#include <string_view>

// The command line's own words, in GBK like every text of the system.
namespace qytxt::cli::texts {

// 无法识别的参数编码：
inline constexpr std::string_view kUnreadableArgument =
    "\xCE\xDE\xB7\xA8\xCA\xB6\xB1\xF0\xB5\xC4\xB2\xCE\xCA\xFD\xB1\xE0\xC2\xEB\xA3\xBA";

// 章节总数:
inline constexpr std::string_view kChapterTotal = "\xD5\xC2\xBD\xDA\xD7\xDC\xCA\xFD: ";

// 目录: the first column of a table of contents in the chapter list, which numbers only chapters.
inline constexpr std::string_view kContentsMark = "\xC4\xBF\xC2\xBC";
// （ and 条）: how many lines a table of contents lists.
inline constexpr std::string_view kEntriesOpen = "\xA3\xA8";
inline constexpr std::string_view kEntriesClose = "\xCC\xF5\xA3\xA9";

// 可用 --heading 给出章节标题的正则表达式（按字符匹配，不计行首行尾的空白），例如：
inline constexpr std::string_view kHeadingHint =
    "\xBF\xC9\xD3\xC3 --heading \xB8\xF8\xB3\xF6\xD5\xC2\xBD\xDA\xB1\xEA\xCC\xE2\xB5\xC4\xD5\xFD\xD4\xF2"
    "\xB1\xED\xB4\xEF\xCA\xBD\xA3\xA8\xB0\xB4\xD7\xD6\xB7\xFB\xC6\xA5\xC5\xE4\xA3\xAC\xB2\xBB\xBC\xC6\xD0\xD0"
    "\xCA\xD7\xD0\xD0\xCE\xB2\xB5\xC4\xBF\xD5\xB0\xD7\xA3\xA9\xA3\xAC\xC0\xFD\xC8\xE7\xA3\xBA";
//   qytxt-cli chapters --heading '^卷[0-9]+' 小说.txt
inline constexpr std::string_view kChaptersHeadingExample =
    "  qytxt-cli chapters --heading '^\xBE\xED[0-9]+' \xD0\xA1\xCB\xB5.txt";
//   qytxt-cli split --chapters 10 --heading '^卷[0-9]+' 小说.txt 输出目录
inline constexpr std::string_view kSplitHeadingExample =
    "  qytxt-cli split --chapters 10 --heading '^\xBE\xED[0-9]+' \xD0\xA1\xCB\xB5.txt \xCA\xE4\xB3\xF6\xC4\xBF\xC2\xBC";
//   qytxt-cli preview --chapters 10 --heading '^卷[0-9]+' 小说.txt
inline constexpr std::string_view kPreviewHeadingExample =
    "  qytxt-cli preview --chapters 10 --heading '^\xBE\xED[0-9]+' \xD0\xA1\xCB\xB5.txt";

} // namespace qytxt::cli::texts
