#include "split/heading_rules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qytxt::split {
namespace {

using enum HeadingKind;

// clang-format off
constexpr HeadingRule kRules[] = {
    {"contents", true, Contents,
     R"(^(?:目{b}*录|目{b}*次|(?i:contents))(?:{b}*[：:])?$)",
     "目录\n目　录\nCONTENTS\n目次：",
     "目录里没有这一章\n目前"},
    {"numbered", true, Heading,
     R"(^{pre}第{b}*{n}{b}*{unit}(?:{b}*第{b}*{n}{b}*{unit})?{end}{done})",
     "第一千二百三十四章 标题\n第１２章\n第壹佰零贰章：重逢\n第十回\n第二卷·风起\n第〇章\n第 1 章\n第一部分 品味善良\n"
     "第十三讲\n第三幕\n第二编 民法\n第五话\n第十三课\n第一部第三章 选择与斗争\n第廿三章\n第卅章 归来\n"
     "正文 第一章 蜀山三英（上）\n正文卷 第一章 少年\nVIP卷 第十章 风起\n《血色浪漫》第十四章(4)\n●第一章  绪论\n[(第4章 我的命运我主宰（4）)]\n【第二章】",
     "第二天早上他……\n第一节课\n第三回合\n第一集团\n第章\n第12\n第一次见面\n他读到第1章 就睡了\n"
     "第三卷，头两卷用《自然哲学的数学原理》这个书名\n第一章节\n第三章 完\n（第一章完）\n第二卷 （完结）"},
    // Riskier: only 章 takes a title straight after it, and not one that reads on as a sentence. A
    // title starts with a Chinese character of the Han script itself: \p{Han} also takes 。 and 、.
    {"glued title", true, Heading,
     R"(^{pre}第{b}*{n}{b}*章(?![节程里中的是了说讲写提就已还也都到和与在时后前内之以所要会能把被将又再才完])\p{sc=Han}[^，,。；;]*$)",
     "第三章附着力因素法则\n第12章风雪夜归人",
     "第一章节\n第三章里，他说\n第三章的内容\n第一章就这样结束了\n第三章讲完了。\n第三章完\n第三章。"},
    {"named", true, Heading,
     R"(^{pre}(?:序{b}*[章言幕]|楔{b}*子|引{b}*[子言]|前{b}*言|番{b}*外(?:篇|{n})?|尾{b}*声|后{b}*记|终{b}*章|完本感言|)"
     R"(附{b}*录(?:{n}|[A-Z])?|[自代]{b}*序|导{b}*[言读]|绪{b}*论|结{b}*(?:束{b}*)?语|译{b}*后{b}*记){end}|^番外之\p{sc=Han})",
     "序章\n楔子　雨夜\n完本感言！\n附录\n附录一 年表\n自序\n代序\n引言\n导言\n导读\n绪论\n结语\n译后记\n尾　声\n"
     "后 记\n番外一 重逢\n番外篇\n番外之重逢\n序言\n●前言",
     "序章开始了\n前言不是标题\n后记得\n引言之外\n结束了"},
    {"preface alone", true, Heading,
     R"(^[序跋](?:{b}*[一二三四五])?$)",
     "序\n跋\n序二",
     "序列\n跋涉千里"},
    {"english", true, Heading,
     R"(^(?i:chapter){b}*(?:[0-9]+|[０-９]+){end})",
     "Chapter 7\nCHAPTER12: Home\nchapter ７",
     "chapter IX\nChapters 7"},
    {"volume first", true, Heading,
     R"(^卷{b}*{n}{end})",
     "卷一　古代哲学\n卷十二\n卷 3",
     "卷起袖子\n卷一个烟"},
    {"number alone", true, Numbered,
     R"(^(?|[（(【\[〔［]({n})([）)】\]〕］])|({n})())$)",
     "一\n01\n（四）\n二十七",
     "（四\n2015.3.12\n(1\n一点"},
    {"bracketed number and title", true, Numbered,
     R"(^[（(【\[〔［]({n})([）)】\]〕］]|[、．.]){b}*\S.*$)",
     "（四）止戈为武\n【4、断剑】\n(12) 归来",
     "（四）\n【叮！获得新技能】\n(1"},
    {"number and title", true, Numbered,
     R"(^({zh}+|[0-9]+(?:\.[0-9]+)*|[０-９]+)(?|({b})[ \t\x{3000}]*|([、．.：:]){b}*)(?![0-9０-９])\S.*$)",
     "二十七 金戈荡寇鏖兵\n4.2 奥古斯特•贝尔蒙特的“美联储”\n一、总论\n3. 准备材料\n１２　风起",
     "2015年3月12日\n12点，他出门\n3.14\n一个人 走在路上\n1 2 3"},
};
// clang-format on

// The shorthands of the patterns, replaced before they are compiled (later ones may use earlier).
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kShorthands{{
    {"{pre}", R"((?:(?:正文卷?|VIP卷|VIP章节){b}*|《[^》]{1,30}》{b}*|[●○◆◇■□★☆◎]{b}*|[\[【(（〔［]{1,2}{b}*)?)"},
    {"{unit}", "(?:部分|[章回节卷集部篇讲幕编话课])"},
    {"{end}", R"((?=$|{b}|(?![，,。；;])[\p{P}\p{S}]))"},
    {"{done}", R"((?!{b}*[（(【\[]?(?:完|完结|全文完|待续|未完待续)[）)】\]]?$))"},
    {"{n}", "(?:{zh}+|[0-9]+|[０-９]+)"},
    {"{zh}", "[零〇一二两三四五六七八九十百千万廿卅壹贰叁肆伍陆柒捌玖拾佰仟]"},
    {"{b}", R"([ \t\x{3000}])"},
}};

std::string expanded(std::string_view pattern)
{
    std::string result(pattern);
    for (const auto& [shorthand, meaning] : kShorthands)
        for (std::size_t at = result.find(shorthand); at != std::string::npos; at = result.find(shorthand, at))
            result.replace(at, shorthand.size(), meaning);
    return result;
}

// A row whose pattern does not compile takes no line; the tests make sure that each one does.
struct CompiledRules {
    std::vector<std::optional<LinePattern>> patterns; // one for every row, enabled or not
    std::optional<LinePattern> enabled;               // the enabled rows, all tried at once
};

const CompiledRules& compiledRules()
{
    static const CompiledRules rules = [] {
        CompiledRules compiled;
        std::string enabled;
        for (const HeadingRule& rule : kRules) {
            const std::string pattern = expanded(rule.pattern);
            compiled.patterns.push_back(LinePattern::compile(pattern));
            if (rule.enabled && compiled.patterns.back())
                enabled += (enabled.empty() ? "(?:" : "|(?:") + pattern + ")";
        }
        if (!enabled.empty())
            compiled.enabled = LinePattern::compile(enabled);
        return compiled;
    }();
    return rules;
}

std::size_t characterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Lines numbered alike belong together: the same row, the same kind of digits (ASCII, full-width
// or Chinese) and the same bracket or separator, any blank standing for all blanks.
std::uint32_t seriesOf(std::size_t rule, std::string_view number, std::string_view form)
{
    const auto first = static_cast<unsigned char>(number.empty() ? 0 : number.front());
    const std::uint32_t digits = first < 0x80 ? 0 : number.starts_with("\xEF\xBC") ? 1 : 2; // ０-９ are EF BC 90-99
    std::uint32_t mark = 0;
    if (form != " " && form != "\t" && form != "\u3000")
        for (const char c : form)
            mark = mark * 131 + static_cast<unsigned char>(c);
    return ((mark * 31 + digits) * 31) + static_cast<std::uint32_t>(rule);
}

} // namespace

std::span<const HeadingRule> headingRules() noexcept
{
    return kRules;
}

std::optional<LineClass> classifyLine(std::string_view utf8Text)
{
    if (characterCount(utf8Text) > kMaxHeadingCharacters)
        return std::nullopt;
    const CompiledRules& rules = compiledRules();
    // Most lines that get this far are short lines of text: one match of all the rows at once turns
    // them away, where trying the rows one by one would read each line ten times over.
    if (!rules.enabled || !rules.enabled->matches(utf8Text))
        return std::nullopt;
    for (std::size_t rule = 0; rule < std::size(kRules); ++rule) {
        if (!kRules[rule].enabled || !rules.patterns[rule])
            continue;
        std::array<std::string_view, 2> groups;
        if (!rules.patterns[rule]->matches(utf8Text, groups))
            continue;
        LineClass line{kRules[rule].kind, static_cast<std::uint8_t>(rule), 0, {}};
        if (line.kind == Numbered) {
            const std::optional<HeadingNumber> number = readHeadingNumber(groups[0]);
            if (!number)
                continue; // too large a number for a heading: a year, a sum
            line.number = *number;
            line.series = seriesOf(rule, groups[0], groups[1]);
        }
        return line;
    }
    return std::nullopt;
}

bool ruleTakes(std::size_t rule, std::string_view utf8Text)
{
    return rule < std::size(kRules) && compiledRules().patterns[rule] &&
           compiledRules().patterns[rule]->matches(utf8Text);
}

bool headingMayStartWith(char32_t c)
{
    const std::optional<LinePattern>& enabled = compiledRules().enabled;
    return enabled && enabled->mayStartWith(c);
}

std::optional<HeadingMatcher> HeadingMatcher::pattern(std::string_view utf8Pattern, std::string* error)
{
    std::optional<LinePattern> compiled = LinePattern::compile(utf8Pattern, error);
    if (!compiled)
        return std::nullopt;
    HeadingMatcher matcher;
    matcher.m_pattern = std::move(compiled);
    return matcher;
}

std::optional<LineClass> HeadingMatcher::classify(std::string_view utf8Text) const
{
    if (!m_pattern)
        return classifyLine(utf8Text);
    if (!m_pattern->matches(utf8Text))
        return std::nullopt;
    return LineClass{};
}

} // namespace qytxt::split
