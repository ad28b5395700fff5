#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/option_reader.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "cli/usage.h"

#include "core/encoding.h"
#include "core/numbers.h"
#include "core/path.h"
#include "core/text_encoding.h"
#include "core/text_ops.h"
#include "core/width.h"
#include "split/byte_source.h"
#include "split/cut_finder.h"
#include "split/heading_scan.h"
#include "split/preview.h"
#include "split/split_job.h"
#include "split/split_texts.h"
#include "split/split_window.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qytxt::cli {
namespace {

// The window's part in a split, played on the terminal: the progress is drawn on stderr when
// someone is watching.
class TerminalSplitWindow final : public split::SplitWindow, public TerminalMessages {
public:
    void setSplitButtonCaption(const core::Text& caption) override { m_progress.show(caption); }
    void setSplitButtonEnabled(bool) override {}
};

// The window always hands the job a full path; a bare file name typed in a terminal means the file
// in the current folder, and without a folder separator the text would have no title.
core::Text withFolder(core::Text path)
{
    if (!path.empty() && core::findFirst(path, core::kPathSeparator) < 0)
        path.insert(0, core::Text(".") + core::Text(core::kPathSeparator));
    return path;
}

constexpr OptionSpec kSplitOptions[] = {{"--parts", true},     {"--size", true},    {"--chapters", true},
                                        {"--at-lines", false}, {"--heading", true}, {"--encoding", true}};
constexpr OptionSpec kChaptersOptions[] = {{"--heading", true}, {"--encoding", true}};

struct SplitArguments {
    split::SplitMode mode = split::SplitMode::ByParts;
    core::Text numberText;
    std::vector<core::Text> paths;
    core::EncodingChoice encoding; // detected from the source when empty
    bool atLines = false;
    split::HeadingMatcher headings;
};

// "--encoding auto" or no --encoding at all detects the source's encoding. False for a name that
// stands for no encoding.
bool readEncoding(const core::Text* name, core::EncodingChoice& encoding)
{
    if (name == nullptr || *name == "auto")
        return true;
    encoding = core::encodingNamed(*name);
    return encoding.has_value();
}

// The rules, or the pattern of --heading; on a pattern that does not compile, the exit status.
std::variant<split::HeadingMatcher, int> readHeadings(std::string_view command, const core::Text* pattern)
{
    if (pattern == nullptr)
        return split::HeadingMatcher();
    std::string error;
    // Lines are matched as UTF-8, so the pattern goes back to the form it was typed in.
    const std::optional<std::string> utf8 = core::gbkToUtf8(*pattern);
    std::optional<split::HeadingMatcher> matcher;
    if (utf8)
        matcher = split::HeadingMatcher::pattern(*utf8, &error);
    if (!matcher)
        return usageError(command, said(texts::kNotAPattern) + error);
    return *matcher;
}

// A number of parts, characters or chapters as the terminal takes it: a whole number from 1 to the
// largest the jobs read, in digits only (full-width ones too, as the window takes them). Anything
// else would be read as some other number: "6abc" as 6, 4294967298 as 2 once it wraps at 32 bits.
bool isCount(const core::Text& text)
{
    const core::Text digits = core::toHalfWidth(text);
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    return value >= 1;
}

// One of "--parts N", "--size N" or "--chapters N", then `pathCount` paths (`pathsNeeded` says
// which, for the error message). On a stop, the exit status.
std::variant<SplitArguments, int> readSplitArguments(std::string_view command, std::span<const std::string_view> args,
                                                     std::size_t pathCount, std::string_view pathsNeeded)
{
    const std::variant<Arguments, ArgumentStop> read = readArguments(args, kSplitOptions);
    if (const auto* stop = std::get_if<ArgumentStop>(&read))
        return stopCommand(command, *stop);
    const Arguments& arguments = std::get<Arguments>(read);
    const core::Text* parts = arguments.value("--parts");
    const core::Text* size = arguments.value("--size");
    const core::Text* chapters = arguments.value("--chapters");
    if ((parts != nullptr) + (size != nullptr) + (chapters != nullptr) != 1)
        return usageError(command, said(texts::kOneMode));
    const std::string_view numberOption = parts ? "--parts" : size ? "--size" : "--chapters";
    const core::Text& numberText = parts ? *parts : size ? *size : *chapters;
    if (!isCount(numberText))
        return usageError(command, std::string(numberOption) + said(texts::kCountRange) + toTerminal(numberText));
    if (chapters != nullptr && arguments.has("--at-lines"))
        return usageError(command, said(texts::kAtLinesWithChapters));
    if (chapters == nullptr && arguments.has("--heading"))
        return usageError(command, said(texts::kHeadingWithoutChapters));
    if (arguments.operands.size() != pathCount)
        return usageError(command, said(pathsNeeded));
    core::EncodingChoice encoding;
    if (!readEncoding(arguments.value("--encoding"), encoding))
        return usageError(command, said(texts::kUnknownEncoding));
    std::variant<split::HeadingMatcher, int> headings = readHeadings(command, arguments.value("--heading"));
    if (const int* status = std::get_if<int>(&headings))
        return *status;
    const split::SplitMode mode = parts  ? split::SplitMode::ByParts
                                  : size ? split::SplitMode::BySize
                                         : split::SplitMode::ByChapters;
    return SplitArguments{mode,
                          numberText,
                          arguments.operands,
                          encoding,
                          arguments.has("--at-lines"),
                          std::move(std::get<split::HeadingMatcher>(headings))};
}

// A heading as the terminal shows it: control characters, which could move the cursor or recolour
// the terminal, become spaces.
std::string shownHeading(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return text;
}

// When no heading is found: how to say what the headings look like, with an example of `command`.
void printHeadingHint(std::string_view example)
{
    printLine(stderr, core::Text(texts::kHeadingHint));
    printLine(stderr, core::Text(example));
}

// Number, position of its first character in the preview's count, text: one heading a line. A
// table of contents takes one line among them, marked 目录 instead of a number. False when the
// source cannot be read any more.
bool printChapterList(const split::HeadingScanner& scanner, split::CutFinder& cuts)
{
    const std::vector<split::Heading>& headings = scanner.headings();
    const std::vector<split::Contents>& contents = scanner.contents();
    std::size_t nextHeading = 0;
    std::size_t nextContents = 0;
    while (nextHeading < headings.size() || nextContents < contents.size()) {
        const bool isContents =
            nextContents < contents.size() &&
            (nextHeading == headings.size() || contents[nextContents].offset < headings[nextHeading].offset);
        const std::optional<std::int64_t> width =
            cuts.fullWidthBefore(isContents ? contents[nextContents].offset : headings[nextHeading].offset);
        if (!width)
            return false;
        const std::string position = std::to_string(*width / 2 + 1);
        if (isContents) {
            const split::Contents& listing = contents[nextContents++];
            const std::string entries =
                listing.entries == 0 ? std::string()
                                     : toTerminal(core::Text(texts::kEntriesOpen) +
                                                  core::integerToText(static_cast<std::int64_t>(listing.entries)) +
                                                  core::Text(texts::kEntriesClose));
            printText(stdout, toTerminal(core::Text(texts::kContentsMark)) + "\t" + position + "\t" +
                                  shownHeading(listing.text) + entries + "\n");
        } else {
            const split::Heading& heading = headings[nextHeading++];
            printText(stdout, std::to_string(nextHeading) + "\t" + position + "\t" + shownHeading(heading.text) + "\n");
        }
    }
    return true;
}

} // namespace

int runSplitCommand(std::span<const std::string_view> args)
{
    std::variant<SplitArguments, int> read = readSplitArguments("split", args, 2, texts::kNeedsSourceAndFolder);
    if (const int* status = std::get_if<int>(&read))
        return *status;
    SplitArguments& arguments = std::get<SplitArguments>(read);
    split::SplitRequest request;
    request.mode = arguments.mode;
    request.numberText = std::move(arguments.numberText);
    request.sourcePath = withFolder(std::move(arguments.paths[0]));
    request.outputFolder = std::move(arguments.paths[1]);
    request.atLines = arguments.atLines;
    request.headings = std::move(arguments.headings);

    TerminalSplitWindow window;
    split::SplitJobState state;
    StopOnSignals signals(state.stopRequested);
    const split::SplitOutcome outcome = split::runSplitJob(request, window, state, arguments.encoding);
    window.endProgress();
    // A completed split may still have something to say (an earlier split's parts removed).
    const bool completed = outcome == split::SplitOutcome::Completed;
    if (!window.message().empty() && (!completed || window.message() != split::texts::kMessageDone))
        printLine(stderr, window.message());
    if (arguments.mode == split::SplitMode::ByChapters && window.message() == split::texts::kMessageNoHeadings)
        printHeadingHint(texts::kSplitHeadingExample);
    signals.endBySignalCaught();
    return completed ? 0 : 1;
}

int runPreviewCommand(std::span<const std::string_view> args)
{
    const std::variant<SplitArguments, int> read = readSplitArguments("preview", args, 1, texts::kNeedsSource);
    if (const int* status = std::get_if<int>(&read))
        return *status;
    const SplitArguments& arguments = std::get<SplitArguments>(read);
    // As the split would: it refuses a source it cannot read, where the window counts nothing.
    if (arguments.paths[0].empty()) {
        printLine(stderr, core::Text(split::texts::kMessageNoSource));
        return 1;
    }
    const split::Preview preview = split::makePreview(withFolder(arguments.paths[0]), arguments.mode,
                                                      arguments.numberText, arguments.encoding, arguments.headings);
    if (preview.unreadable) {
        printLine(stderr, core::Text(split::texts::kMessageUnreadable));
        return 1;
    }
    for (const core::Text& line : preview.lines)
        printLine(stdout, line);
    printLine(stdout, preview.encodingLine); // always here, where scripts read the lines by number
    if (arguments.mode == split::SplitMode::ByChapters &&
        preview.lines[4] == core::Text(split::texts::kLineDetails) + core::Text(split::texts::kNoHeadings))
        printHeadingHint(texts::kPreviewHeadingExample);
    return 0;
}

int runChaptersCommand(std::span<const std::string_view> args)
{
    const std::variant<Arguments, ArgumentStop> read = readArguments(args, kChaptersOptions);
    if (const auto* stop = std::get_if<ArgumentStop>(&read))
        return stopCommand("chapters", *stop);
    const Arguments& arguments = std::get<Arguments>(read);
    if (arguments.operands.size() != 1)
        return usageError("chapters", said(texts::kNeedsSource));
    core::EncodingChoice encoding;
    if (!readEncoding(arguments.value("--encoding"), encoding))
        return usageError("chapters", said(texts::kUnknownEncoding));
    std::variant<split::HeadingMatcher, int> headings = readHeadings("chapters", arguments.value("--heading"));
    if (const int* status = std::get_if<int>(&headings))
        return *status;

    split::HeadingScanner scanner(std::move(std::get<split::HeadingMatcher>(headings)), encoding);
    std::optional<split::FileSource> source = split::FileSource::open(arguments.operands[0]);
    std::optional<split::CutFinder> cuts;
    if (source)
        cuts = split::CutFinder::scan(*source, encoding, &scanner);
    if (!cuts) {
        printLine(stderr, core::Text(split::texts::kMessageUnreadable));
        return 1;
    }
    if (!printChapterList(scanner, *cuts)) {
        printLine(stderr, core::Text(split::texts::kMessageUnreadable));
        return 1;
    }
    const std::size_t found = scanner.headings().size();
    printLine(stdout, core::Text(texts::kChapterTotal) + core::integerToText(static_cast<std::int64_t>(found)));
    if (found == 0)
        printHeadingHint(texts::kChaptersHeadingExample);
    return 0;
}

} // namespace qytxt::cli
