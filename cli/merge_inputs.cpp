#include "cli/merge_inputs.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"
#include "core/file_ops.h"
#include "core/folder_listing.h"
#include "core/natural_order.h"

#include <algorithm>
#include <optional>

namespace qytxt::cli {

std::variant<std::vector<core::Text>, std::string> mergeInputs(const std::vector<core::Text>& operands,
                                                               const core::Text& output, bool natural)
{
    const std::optional<core::FileIdentity> outputFile = core::fileIdentity(output);
    std::vector<core::Text> inputs;
    for (const core::Text& operand : operands) {
        if (!core::isFolder(operand)) {
            inputs.push_back(operand);
            continue;
        }
        // Built in steps: GCC 12 warns falsely (-Wrestrict) on "'" + string + "'" when optimising.
        std::string folder(1, '\'');
        folder.append(toTerminal(operand)).push_back('\'');
        const std::optional<core::FolderTextFiles> found = core::textFilesInFolder(operand);
        if (!found)
            return said(texts::kFolderUnreadable) + folder;
        if (!found->unconvertibleNames.empty()) {
            std::string names;
            for (const std::string& name : found->unconvertibleNames)
                names += (names.empty() ? "'" : " '") + shownArgument(name) + "'";
            return said(texts::kFolder) + folder + said(texts::kHoldsUnreadableNames) + names;
        }
        std::size_t added = 0;
        for (const core::Text& path : found->paths) {
            if (outputFile && core::fileIdentity(path) == outputFile)
                continue;
            inputs.push_back(path);
            ++added;
        }
        if (added == 0)
            return said(texts::kFolder) + folder + said(texts::kHoldsNoText);
    }
    if (natural)
        core::sortNaturally(inputs);
    return inputs;
}

} // namespace qytxt::cli
