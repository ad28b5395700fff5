#include "cli/option_reader.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"
#include "core/path.h"

#include <algorithm>
#include <optional>

namespace qytxt::cli {
namespace {

constexpr std::string_view kEndOfOptions = "--";

bool looksLikeOption(std::string_view arg)
{
    return arg.size() > 1 && arg.front() == '-'; // a lone "-" is an operand, as elsewhere
}

// What is wrong (the command line's words) with the option as typed.
ArgumentStop badUsage(std::string_view words, std::string_view option)
{
    return {ArgumentStop::Reason::BadUsage, said(words) + shownArgument(option)};
}

} // namespace

bool Arguments::has(std::string_view name) const
{
    return value(name) != nullptr;
}

const core::Text* Arguments::value(std::string_view name) const
{
    const auto given = std::find_if(options.begin(), options.end(), [name](const auto& o) { return o.first == name; });
    return given == options.end() ? nullptr : &given->second;
}

std::variant<Arguments, ArgumentStop> readArguments(std::span<const std::string_view> args,
                                                    std::span<const OptionSpec> options)
{
    Arguments read;
    std::size_t next = 0;
    while (next < args.size() && looksLikeOption(args[next])) {
        const std::string_view arg = args[next++];
        if (arg == kEndOfOptions)
            break;
        if (arg == "--help" || arg == "-h")
            return ArgumentStop{ArgumentStop::Reason::HelpAsked, {}};
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto known =
            std::find_if(options.begin(), options.end(), [name](const OptionSpec& o) { return o.name == name; });
        if (known == options.end())
            return badUsage(texts::kUnknownOption, name);
        if (read.has(name))
            return badUsage(texts::kOptionTwice, name);
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!known->takesValue)
                return badUsage(texts::kOptionTakesNoValue, name);
            value = arg.substr(equals + 1);
        } else if (known->takesValue) {
            if (next == args.size())
                return badUsage(texts::kOptionNeedsValue, name);
            value = args[next++];
        }
        std::optional<core::Text> converted = fromTerminal(value);
        if (!converted)
            return ArgumentStop{ArgumentStop::Reason::BadEncoding, std::string(value)};
        read.options.emplace_back(known->name, std::move(*converted));
    }
    for (; next < args.size(); ++next) {
        const std::optional<core::Text> operand = fromTerminal(args[next]);
        if (!operand)
            return ArgumentStop{ArgumentStop::Reason::BadEncoding, std::string(args[next])};
        read.operands.push_back(core::withPlatformSeparators(*operand));
    }
    return read;
}

} // namespace qytxt::cli
