#include "cli/usage.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"

#include <string>

namespace qytxt::cli {

void printUsage(std::FILE* stream)
{
    printText(stream, "Usage:\n"
                      "  qytxt-cli split --parts N [--at-lines] [--encoding E] SOURCE OUTPUT_FOLDER\n"
                      "  qytxt-cli split --size N [--at-lines] [--encoding E] SOURCE OUTPUT_FOLDER\n"
                      "  qytxt-cli split --chapters N [--heading REGEX] [--encoding E] SOURCE OUTPUT_FOLDER\n"
                      "  qytxt-cli preview --parts N|--size N|--chapters N [--heading REGEX] [--encoding E] SOURCE\n"
                      "  qytxt-cli chapters [--heading REGEX] [--encoding E] SOURCE\n"
                      "  qytxt-cli merge --output OUT IN1 [IN2 ...]\n"
                      "  qytxt-cli merge --natural --output OUT IN1 [IN2 ...]\n"
                      "  qytxt-cli --help\n"
                      "\n"
                      "split    writes the parts of SOURCE into OUTPUT_FOLDER/<title>/<title>(i).txt:\n"
                      "         --parts N  N parts of nearly equal length\n"
                      "         --size N   parts of N characters each\n"
                      "         --chapters N  parts of N chapters each, every part but the first\n"
                      "                    starting at a heading's line; text before the first\n"
                      "                    heading stays with the first part. No heading: nothing is\n"
                      "                    written.\n"
                      "         --at-lines  moves each cut of --parts or --size on to the start of the\n"
                      "                    next line, so that no part starts inside a line\n"
                      "         N is a whole number from 1 to 2147483647 (full-width digits work, as in\n"
                      "         the window). A plan of more parts than SOURCE has characters, beyond\n"
                      "         10000 parts, or of more than 1000000 part files is refused.\n"
                      "         --encoding E  reads SOURCE as E: auto (the default: a byte order mark,\n"
                      "                    else valid UTF-8, else GBK), gbk, gb18030, utf-8, utf-16le or\n"
                      "                    utf-16be. Bytes invalid in E count one character each and\n"
                      "                    still go into the parts.\n"
                      "preview  prints what the window's info panel shows for that split, and then the\n"
                      "         encoding SOURCE is read in.\n"
                      "chapters prints each heading of SOURCE: its number, the position of its line's\n"
                      "         first character (as preview counts them) and its text, a table of\n"
                      "         contents as one line marked \u76EE\u5F55; then the total. A heading is a\n"
                      "         line of at most 40 characters such as \u7B2C\u5341\u4E8C\u7AE0, "
                      "\u7B2C\u4E00\u90E8\u5206, \u6954\u5B50, Chapter 7,\n"
                      "         or numbered lines (\u4E00, 01, \u4E8C\u5341\u4E03 \u91D1\u6208) in a run with text\n"
                      "         between them; the README lists the forms.\n"
                      "         --heading REGEX  a line is a heading where this regular expression\n"
                      "                    (Perl's syntax, by character: ^\u7B2C.\u7AE0) matches its text\n"
                      "                    without the blanks around it, instead of the rules; lines\n"
                      "                    longer than 1024 bytes are never headings.\n"
                      "merge    writes the inputs, in order, one after the other into OUT. An input\n"
                      "         that is a folder stands for its .txt files in natural order (part(2).txt\n"
                      "         before part(10).txt), OUT itself left out.\n"
                      "         --natural  sorts all the inputs in natural order\n"
                      "\n"
                      "Options come before the paths and may also be written --name=VALUE; \"--\" ends\n"
                      "them, so that a path may start with \"-\". --help or -h after a command prints\n"
                      "this text.\n"
                      "\n"
                      "Exit status: 0 done, 1 the job reported a failure or the output could not be\n"
                      "written, 2 usage error.\n");
}

int usageError(std::string_view command, std::string_view problem)
{
    std::string line = "qytxt-cli";
    if (!command.empty())
        line.append(" ").append(command);
    line.append(": ").append(problem).append(said(texts::kSeeHelp)).append("\n");
    printText(stderr, line);
    return kUsageError;
}

int stopCommand(std::string_view command, const ArgumentStop& stop)
{
    switch (stop.reason) {
    case ArgumentStop::Reason::HelpAsked:
        printUsage(stdout);
        return 0;
    case ArgumentStop::Reason::BadUsage:
        return usageError(command, stop.detail);
    case ArgumentStop::Reason::BadEncoding:
        printText(stderr, toTerminal(core::Text(texts::kUnreadableArgument)) + shownArgument(stop.detail) + "\n");
        return kUsageError;
    }
    return kUsageError;
}

} // namespace qytxt::cli
