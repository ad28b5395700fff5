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

// What is wrong with the arguments, one line each.
// Ends every usage error; the usage itself is only printed when asked for.
// （用法见 qytxt-cli --help）
inline constexpr std::string_view kSeeHelp = "\xA3\xA8\xD3\xC3\xB7\xA8\xBC\xFB qytxt-cli --help\xA3\xA9";

// 缺少命令
inline constexpr std::string_view kNoCommand = "\xC8\xB1\xC9\xD9\xC3\xFC\xC1\xEE";

// 未知命令：
inline constexpr std::string_view kUnknownCommand = "\xCE\xB4\xD6\xAA\xC3\xFC\xC1\xEE\xA3\xBA";

// 未知选项：
inline constexpr std::string_view kUnknownOption = "\xCE\xB4\xD6\xAA\xD1\xA1\xCF\xEE\xA3\xBA";

// 选项给了两次：
inline constexpr std::string_view kOptionTwice = "\xD1\xA1\xCF\xEE\xB8\xF8\xC1\xCB\xC1\xBD\xB4\xCE\xA3\xBA";

// 选项不带值：
inline constexpr std::string_view kOptionTakesNoValue = "\xD1\xA1\xCF\xEE\xB2\xBB\xB4\xF8\xD6\xB5\xA3\xBA";

// 选项缺少值：
inline constexpr std::string_view kOptionNeedsValue = "\xD1\xA1\xCF\xEE\xC8\xB1\xC9\xD9\xD6\xB5\xA3\xBA";

// 需要 --parts N、--size N 或 --chapters N 中的一个
inline constexpr std::string_view kOneMode =
    "\xD0\xE8\xD2\xAA --parts N\xA1\xA2--size N \xBB\xF2 --chapters N \xD6\xD0\xB5\xC4\xD2\xBB\xB8\xF6";

// --at-lines 只用于 --parts 或 --size：按章节分割的每部分本就从行首开始
inline constexpr std::string_view kAtLinesWithChapters =
    "--at-lines \xD6\xBB\xD3\xC3\xD3\xDA --parts \xBB\xF2 "
    "--"
    "size\xA3\xBA\xB0\xB4\xD5\xC2\xBD\xDA\xB7\xD6\xB8\xEE\xB5\xC4\xC3\xBF\xB2\xBF\xB7\xD6\xB1\xBE\xBE\xCD\xB4\xD3\xD0"
    "\xD0\xCA\xD7\xBF\xAA\xCA\xBC";

// --heading 只用于 --chapters
inline constexpr std::string_view kHeadingWithoutChapters = "--heading \xD6\xBB\xD3\xC3\xD3\xDA --chapters";

// 需要两个路径：待分割文本和输出文件夹
inline constexpr std::string_view kNeedsSourceAndFolder =
    "\xD0\xE8\xD2\xAA\xC1\xBD\xB8\xF6\xC2\xB7\xBE\xB6\xA3\xBA\xB4\xFD\xB7\xD6\xB8\xEE\xCE\xC4\xB1\xBE\xBA\xCD\xCA\xE4"
    "\xB3\xF6\xCE\xC4\xBC\xFE\xBC\xD0";

// 需要一个路径：待分割文本
inline constexpr std::string_view kNeedsSource =
    "\xD0\xE8\xD2\xAA\xD2\xBB\xB8\xF6\xC2\xB7\xBE\xB6\xA3\xBA\xB4\xFD\xB7\xD6\xB8\xEE\xCE\xC4\xB1\xBE";

// --encoding 只接受 auto、gbk、gb18030、utf-8、utf-16le 或 utf-16be
inline constexpr std::string_view kUnknownEncoding =
    "--encoding \xD6\xBB\xBD\xD3\xCA\xDC auto\xA1\xA2gbk\xA1\xA2gb18030\xA1\xA2utf-8\xA1\xA2utf-16le \xBB\xF2 utf-16be";

// --heading 不是有效的正则表达式：
inline constexpr std::string_view kNotAPattern =
    "--heading \xB2\xBB\xCA\xC7\xD3\xD0\xD0\xA7\xB5\xC4\xD5\xFD\xD4\xF2\xB1\xED\xB4\xEF\xCA\xBD\xA3\xBA";

// Between an option's name and its value:
//  须为 1 到 2147483647 之间的整数：
inline constexpr std::string_view kCountRange =
    " \xD0\xEB\xCE\xAA 1 \xB5\xBD 2147483647 \xD6\xAE\xBC\xE4\xB5\xC4\xD5\xFB\xCA\xFD\xA3\xBA";

// 需要 --output 输出文件
inline constexpr std::string_view kNeedsOutput = "\xD0\xE8\xD2\xAA --output \xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE";

// 需要至少一个待合并文本
inline constexpr std::string_view kNeedsInput =
    "\xD0\xE8\xD2\xAA\xD6\xC1\xC9\xD9\xD2\xBB\xB8\xF6\xB4\xFD\xBA\xCF\xB2\xA2\xCE\xC4\xB1\xBE";

// 待合并文本的路径为空
inline constexpr std::string_view kEmptyInput =
    "\xB4\xFD\xBA\xCF\xB2\xA2\xCE\xC4\xB1\xBE\xB5\xC4\xC2\xB7\xBE\xB6\xCE\xAA\xBF\xD5";

// Before a folder's name:
// 无法读取文件夹
inline constexpr std::string_view kFolderUnreadable = "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xCE\xC4\xBC\xFE\xBC\xD0 ";

// 文件夹
inline constexpr std::string_view kFolder = "\xCE\xC4\xBC\xFE\xBC\xD0 ";

// After it:
//  中没有 .txt 文本
inline constexpr std::string_view kHoldsNoText = " \xD6\xD0\xC3\xBB\xD3\xD0 .txt \xCE\xC4\xB1\xBE";

//  中有无法识别的文件名： (names no text of this program spells: bytes that are no UTF-8 on Linux, a
// lone surrogate on Windows, a character GB18030 has no code for)
inline constexpr std::string_view kHoldsUnreadableNames =
    " \xD6\xD0\xD3\xD0\xCE\xDE\xB7\xA8\xCA\xB6\xB1\xF0\xB5\xC4\xCE\xC4\xBC\xFE\xC3\xFB\xA3\xBA";

} // namespace qytxt::cli::texts
