#pragma once

#include "core/path.h"

// The window's rules as tables of what a user does and what the window then shows, checked through a
// WindowDriver so that every toolkit's window is held to the same rows.
//
// Steps (UTF-8; "{dir}" stands for the driver's folder):
//   click C | type C TEXT | leave C | up C | down C     C a control's name in the layout table
//   choose ROW                                           the user clicks that merge list entry
//   answer P|P...                                        the next dialog chooses these; "answer" alone cancels
//   write NAME N                                         the file NAME in the folder gets N bytes "x"
// Expectations:
//   C = TEXT | C ~ PART                                  its whole text, or a part of it
//   C enabled | C disabled | C checked | C unchecked
//   list = P|P... | current = ROW | dialogs = D|D...

#include "gbk_text.h"
#include "named_case.h"
#include "window/window_layout.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qytxt::window::testing {

using qytxt::testing::gbk;
using qytxt::testing::NamedCase;

struct WindowRule : NamedCase {
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

// Paths and names in UTF-8, whatever the system's code page.
inline std::filesystem::path utf8Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The files every rule may read, written into the driver's folder before the steps run.
inline void writeRuleFiles(const std::filesystem::path& folder)
{
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / utf8Path(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write("novel.txt", std::string(12, 'x'));
    write("三体.txt", std::string(6000, 'a'));
    write("novels/三体.txt", "abc");
    write("小说淺/三体.txt", "abc"); // GBK 9C 5C: the folder's last byte is the backslash byte
}

// The info panel's five lines for a source.
inline std::string panel(const std::string& title, const std::string& count, const std::string& size,
                         const std::string& mode, const std::string& details)
{
    return "文本标题: " + title + "\r\n\r\n文本字数: " + count + "\r\n\r\n文本大小: " + size +
           "字节\r\n\r\n待分割方式: " + mode + "\r\n\r\n待分割详情: " + details;
}
inline const std::string kUnknownPanel =
    "文本标题: 未知\r\n\r\n文本字数: 未知\r\n\r\n文本大小: 未知\r\n\r\n待分割方式: 未知\r\n\r\n待分割详情: 未知";

namespace detail {

// "{dir}" becomes the folder, and the "/" of the path that follows it the system's separator.
inline std::string expand(std::string text, const std::filesystem::path& folder)
{
    const std::string dir = utf8Of(folder);
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at)) {
        text.replace(at, 5, dir);
        for (at += dir.size();
             at < text.size() && std::string_view(" \t\r\n|").find(text[at]) == std::string_view::npos; ++at) {
            if (text[at] == '/')
                text.replace(at, 1, core::kPathSeparator);
        }
    }
    return text;
}

inline std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.push_back(piece);
    if (text.back() == separator)
        pieces.emplace_back();
    return pieces;
}

// The first word, and the rest after one blank.
inline std::pair<std::string, std::string> firstWord(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

inline Control control(const std::string& name)
{
    for (const ControlPlace& place : kWindowLayout)
        if (place.name == name)
            return place.control;
    throw std::invalid_argument("no control named " + name);
}

inline std::vector<core::Text> gbkList(const std::string& joined, const std::filesystem::path& folder)
{
    std::vector<core::Text> texts;
    for (const std::string& piece : splitAt(joined, '|'))
        texts.push_back(gbk(expand(piece, folder)));
    return texts;
}

inline void runStep(WindowDriver& driver, const std::string& step)
{
    const auto [verb, rest] = firstWord(step);
    const auto [name, text] = firstWord(rest);
    if (verb == "click")
        driver.click(control(name));
    else if (verb == "type")
        driver.type(control(name), gbk(expand(text, driver.folder())));
    else if (verb == "leave")
        driver.leave(control(name));
    else if (verb == "up" || verb == "down")
        driver.step(control(name), verb == "up" ? 1 : -1);
    else if (verb == "choose")
        driver.chooseEntry(std::stoi(rest));
    else if (verb == "answer")
        driver.answerNextDialog(gbkList(rest, driver.folder()));
    else if (verb == "write")
        std::ofstream(driver.folder() / utf8Path(name), std::ios::binary) << std::string(std::stoul(text), 'x');
    else
        throw std::invalid_argument("no step " + step);
}

inline void checkExpectation(WindowDriver& driver, const std::string& expectation)
{
    const auto [subject, rest] = firstWord(expectation);
    const auto [relation, value] = firstWord(rest);
    const std::string wanted = expand(value, driver.folder());
    if (subject == "list") {
        EXPECT_EQ(driver.entries(), gbkList(value, driver.folder()));
    } else if (subject == "current") {
        EXPECT_EQ(driver.currentEntry(), std::stoi(value));
    } else if (subject == "dialogs") {
        std::vector<std::string> asked;
        for (const std::string& dialog : splitAt(value, '|'))
            asked.push_back(gbk(dialog));
        EXPECT_EQ(driver.dialogsAsked(), asked);
    } else if (relation == "=") {
        EXPECT_EQ(driver.text(control(subject)), gbk(wanted));
    } else if (relation == "~") {
        EXPECT_NE(driver.text(control(subject)).find(gbk(wanted)), std::string::npos) << "has no " << wanted;
    } else if (relation == "enabled" || relation == "disabled") {
        EXPECT_EQ(driver.isEnabled(control(subject)), relation == "enabled");
    } else if (relation == "checked" || relation == "unchecked") {
        EXPECT_EQ(driver.isChecked(control(subject)), relation == "checked");
    } else {
        throw std::invalid_argument("no expectation " + expectation);
    }
}

} // namespace detail

inline void runRule(WindowDriver& driver, const WindowRule& rule)
{
    writeRuleFiles(driver.folder());
    for (const std::string& step : rule.steps)
        detail::runStep(driver, step);
    for (const std::string& expectation : rule.expected) {
        SCOPED_TRACE(expectation);
        detail::checkExpectation(driver, expectation);
    }
}

// The split panel: the mode switch, the number fields' rules and the preview that follows them.
inline std::vector<WindowRule> splitPanelRules()
{
    const std::string byParts = "按部分分割";
    const std::string bySize = "按字数分割";
    return {
        {{"FreshStart"},
         {},
         {"byPartsRadio checked", "bySizeRadio unchecked", "partsField = 6", "partsField enabled", "sizeField = 3000",
          "sizeField disabled", "infoPanel = " + kUnknownPanel}},
        {{"BySize"},
         {"type splitSourceField {dir}/三体.txt", "click bySizeRadio"},
         {"bySizeRadio checked", "byPartsRadio unchecked", "partsField disabled", "sizeField enabled",
          "infoPanel = " + panel("三体.txt", "6000", "6000", bySize, "将分割为2个包含3000字数的文本")}},
        {{"BackToByParts"},
         {"type splitSourceField {dir}/三体.txt", "click bySizeRadio", "click byPartsRadio"},
         {"byPartsRadio checked", "bySizeRadio unchecked", "partsField enabled", "sizeField disabled",
          "infoPanel = " + panel("三体.txt", "6000", "6000", byParts, "将分割为6个包含1000字数的文本")}},
        {{"PreviewFollowsEveryField"},
         {"type splitSourceField {dir}/novel.txt", "type partsField 4"},
         {"infoPanel = " + panel("novel.txt", "12", "12", byParts, "将分割为4个包含3字数的文本")}},
        {{"PreviewFollowsTheSizeField"},
         {"type splitSourceField {dir}/novel.txt", "click bySizeRadio", "type sizeField 5"},
         {"infoPanel ~ 待分割方式: 按字数分割\r\n\r\n待分割详情: 将分割为3个包含5字数的文本"}},
        {{"ClearedSourceShowsUnknown"},
         {"type splitSourceField {dir}/novel.txt", "type splitSourceField "},
         {"infoPanel = " + kUnknownPanel}},
        {{"NumberBeingEditedShowsUnknownDetails"},
         {"type splitSourceField {dir}/novel.txt", "type partsField "},
         {"infoPanel ~ 文本字数: 12", "infoPanel ~ 待分割详情: 未知"}},
        // Writing a field counts as a change, so the preview follows the rules' writes too.
        {{"LostFocusRewriteRefreshes"},
         {"type splitSourceField {dir}/novel.txt", "type partsField 0", "leave partsField"},
         {"partsField = 6", "infoPanel ~ 待分割详情: 将分割为6个包含2字数的文本"}},
        {{"ArrowRefreshes"},
         {"type splitSourceField {dir}/novel.txt", "up partsField"},
         {"partsField = 7", "infoPanel ~ 待分割详情: 将分割为7个包含1字数的文本"}},
        {{"SamePathPickedAgainRefreshes"},
         {"answer {dir}/novel.txt", "click sourcePicker", "write novel.txt 30", "answer {dir}/novel.txt",
          "click sourcePicker"},
         {"infoPanel ~ 文本字数: 30"}},
    };
}

// What a number field's text becomes when it loses the focus, and where its arrows take it.
inline std::vector<WindowRule> numberFieldRules()
{
    const auto lost = [](const char* name, bool size, const std::string& typed, const std::string& expected) {
        const std::string field = size ? "sizeField" : "partsField";
        std::vector<std::string> steps = {"type " + field + " " + typed, "leave " + field};
        if (size)
            steps.insert(steps.begin(), "click bySizeRadio");
        return WindowRule{{name}, steps, {field + " = " + expected}};
    };
    const auto arrow = [](const char* name, bool size, const std::string& start, const char* direction,
                          const std::string& expected) {
        const std::string field = size ? "sizeField" : "partsField";
        std::vector<std::string> steps = {"type " + field + " " + start, std::string(direction) + " " + field};
        if (size)
            steps.insert(steps.begin(), "click bySizeRadio");
        return WindowRule{{name}, steps, {field + " = " + expected}};
    };
    return {
        lost("PartsOne", false, "1", "6"),
        lost("PartsZero", false, "0", "6"),
        lost("PartsEmpty", false, "", "6"),
        lost("PartsNegative", false, "-3", "6"),
        lost("PartsTwoStays", false, "2", "2"),
        lost("Parts007Stays", false, "007", "007"),
        lost("SizeZero", true, "0", "3000"),
        lost("SizeNegative", true, "-5", "3000"),
        lost("SizeEmpty", true, "", "3000"),
        lost("SizeOneStays", true, "1", "1"),
        lost("Size007Tidied", true, "007", "7"),
        lost("Size000TidiedThenReplaced", true, "000", "3000"),
        arrow("PartsUp", false, "6", "up", "7"),
        arrow("PartsDown", false, "6", "down", "5"),
        arrow("PartsUpperBound", false, "10000", "up", "10000"),
        arrow("PartsLowerBound", false, "2", "down", "2"),
        arrow("PartsBelowBounds", false, "0", "up", "2"),
        arrow("PartsNoNumber", false, "", "down", "2"),
        arrow("PartsAboveBounds", false, "99999", "down", "10000"),
        arrow("SizeUp", true, "3000", "up", "3001"),
        arrow("SizeUpperBound", true, "1000000", "up", "1000000"),
        arrow("SizeLowerBound", true, "1", "down", "1"),
    };
}

// The merge list's six buttons and which entry is current.
inline std::vector<WindowRule> mergeListRules()
{
    // "after X" / "before X": the add button, the dialog answering X.
    const auto rule = [](const char* name, std::vector<std::string> steps, const std::string& list, int current) {
        std::vector<std::string> expanded;
        for (const std::string& step : steps) {
            if (step.starts_with("after ") || step.starts_with("before ")) {
                const bool after = step.starts_with("after ");
                expanded.push_back("answer " + step.substr(after ? 6 : 7));
                expanded.push_back(after ? "click addAfterButton" : "click addBeforeButton");
            } else {
                expanded.push_back(step);
            }
        }
        return WindowRule{{name}, expanded, {"list = " + list, "current = " + std::to_string(current)}};
    };
    const std::string up = "click moveUpButton", down = "click moveDownButton";
    const std::string del = "click deleteEntryButton", all = "click deleteAllButton";
    const std::string ordered = "小说(1).txt|小说(2).txt|小说(10).txt";
    const std::string chosen = "answer 小说(10).txt|小说(2).txt|小说(1).txt";
    return {
        rule("AddAfterWithNoneCurrentAppends", {"after a", "after b"}, "a|b", -1),
        rule("AddBeforeWithNoneCurrentAppends", {"before a", "before b"}, "a|b", -1),
        rule("AddAfterCurrent", {"after a", "after b", "choose 0", "after c"}, "a|c|b", 1),
        rule("AddAfterLast", {"after a", "after b", "choose 1", "after c"}, "a|b|c", 2),
        rule("AddBeforeFirst", {"after a", "after b", "choose 0", "before c"}, "c|a|b", 0),
        rule("AddBeforeSecond", {"after a", "after b", "choose 1", "before c"}, "a|c|b", 1),
        rule("SameFileTwice", {"after a", "after a"}, "a|a", -1),
        rule("MoveUp", {"after a", "after b", "after c", "choose 2", up}, "a|c|b", 1),
        rule("MoveUpFirst", {"after a", "after b", "choose 0", up}, "a|b", 0),
        rule("MoveUpNone", {"after a", "after b", up}, "a|b", -1),
        rule("MoveDown", {"after a", "after b", "after c", "choose 0", down}, "b|a|c", 1),
        rule("MoveDownLast", {"after a", "after b", "choose 1", down}, "a|b", 1),
        rule("MoveDownNone", {"after a", "after b", down}, "a|b", -1),
        rule("DeleteFirst", {"after a", "after b", "after c", "choose 0", del}, "b|c", 0),
        rule("DeleteMiddle", {"after a", "after b", "after c", "choose 1", del}, "a|c", 0),
        rule("DeleteOnly", {"after a", "choose 0", del}, "", -1),
        rule("DeleteNone", {"after a", "after b", del}, "a|b", -1),
        rule("DeleteAll", {"after a", "after b", "choose 1", all}, "", -1),
        rule("DeleteAllEmpty", {all}, "", -1),
        rule("CancelledAdd", {"after a", "choose 0", "answer", "click addAfterButton"}, "a", 0),
        // Several files chosen at once go where one would, in natural order; the last becomes current.
        rule("SeveralAfterCurrent", {"after a", "after b", "after c", "choose 1", chosen, "click addAfterButton"},
             "a|b|" + ordered + "|c", 4),
        rule("SeveralBeforeCurrent", {"after a", "after b", "after c", "choose 1", chosen, "click addBeforeButton"},
             "a|" + ordered + "|b|c", 3),
        rule("SeveralWithNoneCurrentAppend", {"after a", "after b", "after c", chosen, "click addBeforeButton"},
             "a|b|c|" + ordered, 5),
    };
}

// The five pickers and the one file dialog four of them share.
inline std::vector<WindowRule> pickerRules()
{
    const auto output = [](const char* name, const std::string& chosen, const std::string& field) {
        return WindowRule{{name}, {"answer " + chosen, "click outputPicker"}, {"mergeOutputField = " + field}};
    };
    return {
        {{"SourceSetsItsFolder"},
         {"answer {dir}/novels/三体.txt", "click sourcePicker"},
         {"splitSourceField = {dir}/novels/三体.txt", "splitFolderField = {dir}/novels",
          "infoPanel ~ 文本标题: 三体.txt", "dialogs = open:"}},
        {{"SourceInFolderEndingInBackslashByte"},
         {"answer {dir}/小说淺/三体.txt", "click sourcePicker"},
         {"splitSourceField = {dir}/小说淺/三体.txt", "splitFolderField = {dir}/小说淺"}},
        {{"CancelledPickersChangeNothing"},
         {"type splitSourceField /a/b.txt", "type splitFolderField /c", "type mergeOutputField /d.txt",
          "click sourcePicker", "click folderPicker", "click outputPicker", "click addAfterButton",
          "click addBeforeButton"},
         {"splitSourceField = /a/b.txt", "splitFolderField = /c", "mergeOutputField = /d.txt",
          "list = ", "dialogs = open:|folder:选择文本存放目录|save:|open-several:|open-several:"}},
        {{"FolderPicker"},
         {"answer /x/out", "click folderPicker"},
         {"splitFolderField = /x/out", "dialogs = folder:选择文本存放目录"}},
        output("OutputBareName", "/x/merged", "/x/merged.txt"),
        output("OutputAlreadyTxt", "/x/merged.txt", "/x/merged.txt"),
        output("OutputUpperCaseTxt", "/x/merged.TXT", "/x/merged.TXT"),
        output("OutputMixedCaseTxt", "/x/merged.Txt", "/x/merged.Txt"),
        output("OutputOtherExtension", "/x/merged.log", "/x/merged.log.txt"),
        output("OutputTxtWithoutDot", "/x/mergedtxt", "/x/mergedtxt.txt"),
        output("OutputChineseName", "/x/全本", "/x/全本.txt"),
        // Every picker sets the dialog's kind, and every one that took a path empties its name.
        {{"SharedDialogKindAndNameReset"},
         {"answer /x/out.txt", "click outputPicker", "answer /x/a.txt", "click addAfterButton", "answer /x/b.txt",
          "click sourcePicker", "answer /x/c.txt", "click outputPicker"},
         {"dialogs = save:|open-several:|open:|save:"}},
    };
}

} // namespace qytxt::window::testing
