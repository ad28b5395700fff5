#include "window/incoming_paths.h"

#include "core/folder_listing.h"
#include "core/natural_order.h"

namespace qytxt::window {

std::vector<core::Text> mergeInputsOf(const std::vector<core::Text>& paths)
{
    std::vector<core::Text> inputs;
    for (const core::Text& path : paths) {
        if (path.empty())
            continue;
        if (!core::isFolder(path)) {
            inputs.push_back(path);
            continue;
        }
        if (const auto folder = core::textFilesInFolder(path))
            inputs.insert(inputs.end(), folder->paths.begin(), folder->paths.end());
    }
    core::sortNaturally(inputs);
    return inputs;
}

bool isOneFile(const std::vector<core::Text>& paths)
{
    return paths.size() == 1 && !paths.front().empty() && !core::isFolder(paths.front());
}

} // namespace qytxt::window
