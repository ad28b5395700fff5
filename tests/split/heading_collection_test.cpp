#include "core/encoding.h"
#include "split/heading_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

// Books of our own in the forms headings take in downloaded novels and non-fiction, mixed with what
// only looks like them: tables of contents, page headers and numbers, dates, numbered lists and
// sentences. Each is scanned in every encoding and what is found is held against the headings
// marked, for the figures a reader would judge the chapter list by.
namespace qytxt::split {
namespace {

using core::TextEncoding;

// Lines end at "|": "# " marks a heading, "@" stands for a chapter's worth of paragraphs and "@s"
// for one short paragraph, "repeat N TEMPLATE" for N marked headings each with a chapter after it
// ({zh} and {i}: the number in Chinese and in digits); other lines are text as they stand.
struct Book {
    const char* name;
    const char* lines;
};

const Book kBooks[] = {
    {"WebNovelWithContents",
     "《剑来》|作者：某某|内容简介：|@s|目录|第一章 风起|第二章 雨落|第三章 云散|第四章 月明|"
     "第五章 星稀|番外 重逢|正文|# 正文 第一章 风起|@|# 第二章 雨落|@|第二天早上，他起得很早。|@|"
     "# 第三章 云散|第三回合开始了。|@|第三章完|# 第四章 月明|@|# 第五章 星稀|@|# 番外 重逢|@|# 完本感言|@s"},
    {"NumbersAlone", "长河|# 一|@|# 二|@|1、准备材料|@s|2、和面|@s|3、发酵|@s|# 三|@|2015年3月12日|1999.12.31|@|# 四|@|"
                     "# 五|@"},
    {"NumberAndTitleWithContents",
     "目  录|一 金戈|二 铁马|三 冰河|四 入梦|五 归乡|# 一 金戈|@|# 二 铁马|@|# 三 冰河|@|# 四 入梦|@|"
     "# 五 归乡|@"},
    {"LongNumberedRun", "repeat 27 {zh} 金戈{i}|# 二十八 金戈荡寇鏖兵|@"},
    {"NonFiction", "# 自序|@|# 引言|@|# 第一部分 品味善良|@s|# （一）止戈为武|@|# （二）以德报怨|@|# （三）上善若水|"
                   "@|# 第二部分 学会感恩|# （一）饮水思源|@|（1）首先要知道|（2）其次要记得|（3）最后要做到|@s|"
                   "# （二）知恩图报|@|# （三）感恩之心|@|# 附录|@|# 跋|@s"},
    {"ScannedWithPageHeaders",
     "法学概论|# 第十二章　法律的分类|@|第十二章　法律的分类１８|@|　　这种分类的意义在于，法律的|19|"
     "适用范围有所不同。|@|第十二章　法律的分类２０|@|第三卷，头两卷用《自然哲学的数学原理》这个书名|@|"
     "# 第十三章　法律的效力|@|　　效力的范围包括时间、空间和|21|对人的效力三个方面。|@|"
     "第十三章　法律的效力２２|　　所谓时间效力，是指|23|法律何时生效。|@|# 第十四章 法律的解释|@"},
    {"PrefixesAndBrackets",
     "# 《血色浪漫》第十四章(4)|@|# ●第一章  绪论|@|# [(第4章 我的命运我主宰（4）)]|@|# 【1、出山】|@|"
     "# 【2、拜师】|@|# 【3、学艺】|@|# 【4、断剑】|@"},
    {"Lectures", "# 导言|@|# 第一讲 古代哲学|@s|# 1.1 泰勒斯|@|# 1.2 赫拉克利特|@|# 1.3 巴门尼德|@|# 第二讲 中世纪|"
                 "# 2.1 奥古斯丁|@|# 2.2 阿奎那|@|# 第四章 美国的金融|# 4.1 汉密尔顿的银行|@|"
                 "# 4.2 奥古斯特•贝尔蒙特的“美联储”|@|# 4.3 摩根|@|# 结语|@"},
    {"UnitsAndWords",
     "# 代序|@|# 卷一　古代哲学|@s|# 第一部第三章 选择与斗争|@|# 第 1 章 开端|@|# 第三章附着力因素法则|"
     "@|第一节课|@s|# 第廿三章 归来|@|# 第卅章 远行|@|# 第一幕|@|# 第二编 民法|@|# 第五话 相遇|@|"
     "第一集团军|@s|# 第十三课 告别|@|# 尾　声|@|# 后 记|@s|# 译后记|@s"},
    {"EnglishAndPreface", "# 序|@|# 导读|@|# Chapter 1|@|# Chapter 2|@|# Chapter 3|@|# 楔子|@"},
    {"DiaryWithoutHeadings",
     "2015年3月12日 晴|@s|2015年3月13日 阴|@s|1. 买菜|2. 做饭|3. 洗碗|@s|第一次见面的时候，他说。|@s|"
     "一|@s|二"},
    {"ContentsWithLeaders", "《风云》||目  录||第一卷 风云|第一章 山雨……………………1||第二章 欲来……………………9||"
                            "第三章 风满……………………17|第二卷 际会|第四章 楼台……………………25|"
                            "第五章 烟雨……………………33||# 第一卷 风云|# 第一章 山雨|@|# 第二章 欲来|@|# 第三章 风满|@|"
                            "# 第二卷 际会|# 第四章 楼台|@|# 第五章 烟雨|@"},
    {"ArabicNumbersAndPageNumbers",
     "# 1|@|　　他回到家里，发现门口站着一个|15|陌生的人。|@|# 2|@|　　那人说自己是从远方来的，要找|16|"
     "一个叫做李四的人。|@|# 3|@|　　李四早在三年前就|17|搬走了。|@|# 4|@"},
    {"PageNumbersFromOne", "@|　　他回到家里，发现门口站着一个|1|陌生的人。|@|　　那人说自己是从远方来的，要找|2|"
                           "一个叫做李四的人。|@|3|@|　　李四早在三年前就|4|搬走了，没有人知道他去了|5|哪里。|@"},
    {"HalvesAndTitlesOnTheirOwnLine",
     "# 第一章 山雨（上）|@|# 第一章 山雨（下）|@|# 第二章|欲来|@|# 第三章|风满|@|# 第四章 楼台（一）|"
     "@|# 第四章 楼台（二）|@"},
    {"ContentsAtTheEnd", "# 第一章 山雨|@|# 第二章 欲来|@|# 第三章 风满|@|# 第四章 楼台|@|目录|第一章 山雨|第二章 欲来|"
                         "第三章 风满|第四章 楼台"},
};

// The same words every run: a novel's most common characters and punctuation, each three bytes
// in UTF-8.
class Paragraphs {
public:
    std::string make(std::size_t shortest, std::size_t longest)
    {
        static const std::string_view kWords =
            "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后"
            "自以会家可下而过天去能对小多然于心学么之都好看起发当没成只如事把还用样道想作种"
            "开美总从无情己面最女但前些所同日手又行意动方期它头经长儿回位分爱老因很给名法间";
        static const std::string_view kMarks = "，，，。、；";
        std::string paragraph = "　　";
        const std::size_t length = shortest + next() % (longest - shortest + 1);
        for (std::size_t i = 0; i < length; ++i) {
            const std::string_view from = i % 9 == 8 ? kMarks : kWords;
            paragraph += from.substr(next() % (from.size() / 3) * 3, 3);
        }
        return paragraph + "。";
    }

private:
    std::uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    std::uint32_t m_state = 20261213;
};

std::string chineseNumber(int value)
{
    static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const int tens = value / 10;
    const int ones = value % 10;
    return (tens > 1 ? kDigits[tens] : "") + std::string(tens > 0 ? "十" : "") + kDigits[ones];
}

struct Line {
    std::string text; // UTF-8
    bool heading;
};

std::vector<Line> linesOf(const Book& book)
{
    Paragraphs paragraphs;
    std::vector<Line> lines;
    const auto chapter = [&] {
        for (int i = 0; i < 6; ++i)
            lines.push_back({paragraphs.make(60, 260), false});
    };
    std::string_view rest = book.lines;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('|'), rest.size());
        const std::string line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line == "@") {
            chapter();
        } else if (line == "@s") {
            lines.push_back({paragraphs.make(45, 90), false});
        } else if (line.starts_with("# ")) {
            lines.push_back({line.substr(2), true});
        } else if (line.starts_with("repeat ")) {
            const std::size_t space = line.find(' ', 7);
            const std::string tmpl = line.substr(space + 1);
            for (int i = 1; i <= std::stoi(line.substr(7, space - 7)); ++i) {
                std::string heading = tmpl;
                heading.replace(heading.find("{zh}"), 4, chineseNumber(i));
                heading.replace(heading.find("{i}"), 3, std::to_string(i));
                lines.push_back({heading, true});
                chapter();
            }
        } else {
            lines.push_back({line, false});
        }
    }
    return lines;
}

struct EncodingCase {
    const char* name;
    TextEncoding encoding;
    const char* iconvName;
    bool marked;
};

const EncodingCase kEncodings[] = {
    {"GBK", TextEncoding::Gbk, "GB18030", false},          {"GB18030", TextEncoding::Gb18030, "GB18030", false},
    {"UTF-8", TextEncoding::Utf8, "UTF-8", false},         {"UTF-8 with mark", TextEncoding::Utf8, "UTF-8", true},
    {"UTF-16LE", TextEncoding::Utf16Le, "UTF-16LE", true}, {"UTF-16BE", TextEncoding::Utf16Be, "UTF-16BE", true}};

// The lines (by number) the scanner takes for headings in the book written in `encoding`.
std::set<std::size_t> foundLines(const std::vector<Line>& lines, const EncodingCase& encoding)
{
    std::string text = encoding.marked ? std::string(core::byteOrderMark(encoding.encoding)) : std::string();
    std::vector<std::int64_t> starts;
    for (const Line& line : lines) {
        starts.push_back(static_cast<std::int64_t>(text.size()));
        text += core::convertEncoding(line.text + "\r\n", "UTF-8", encoding.iconvName);
    }
    // The Gb18030 reading is told; the others are found from the bytes, as the count finds them.
    HeadingScanner scanner({}, encoding.encoding == TextEncoding::Gb18030 ? core::EncodingChoice(TextEncoding::Gb18030)
                                                                          : std::nullopt);
    for (std::size_t at = 0; at < text.size(); at += 4093)
        scanner.feed(std::string_view(text).substr(at, 4093));
    scanner.finish(encoding.encoding);
    std::set<std::size_t> found;
    for (const Heading& heading : scanner.headings()) {
        const auto line = std::lower_bound(starts.begin(), starts.end(), heading.offset);
        EXPECT_TRUE(line != starts.end() && *line == heading.offset) << "a heading inside a line";
        found.insert(static_cast<std::size_t>(line - starts.begin()));
    }
    return found;
}

TEST(HeadingCollection, FindsTheMarkedHeadingsInEveryEncoding)
{
    for (const EncodingCase& encoding : kEncodings) {
        std::size_t marked = 0;
        std::size_t found = 0;
        std::size_t right = 0;
        std::size_t bare = 0; // books with five headings or more and none found
        for (const Book& book : kBooks) {
            const std::vector<Line> lines = linesOf(book);
            const std::set<std::size_t> taken = foundLines(lines, encoding);
            std::size_t bookMarked = 0;
            std::size_t bookRight = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                bookMarked += lines[i].heading ? 1U : 0U;
                bookRight += lines[i].heading && taken.contains(i) ? 1U : 0U;
                if (lines[i].heading != taken.contains(i) && encoding.encoding == TextEncoding::Gbk)
                    std::printf("  %s: %s %s\n", book.name, lines[i].heading ? "missed" : "taken",
                                lines[i].text.c_str());
            }
            bare += bookMarked >= 5 && taken.empty() ? 1U : 0U;
            marked += bookMarked;
            found += taken.size();
            right += bookRight;
        }
        const double recall = static_cast<double>(right) / static_cast<double>(marked);
        const double precision = found == 0 ? 1.0 : static_cast<double>(right) / static_cast<double>(found);
        std::printf(
            "%-16s %zu marked, %zu found, %zu of them marked: recall %.3f, precision %.3f, %zu of %zu books bare\n",
            encoding.name, marked, found, right, recall, precision, bare, std::size(kBooks));
        EXPECT_GE(recall, 0.95) << encoding.name;
        EXPECT_GE(precision, 0.95) << encoding.name;
        EXPECT_EQ(bare, 0u) << encoding.name;
    }
}

} // namespace
} // namespace qytxt::split
