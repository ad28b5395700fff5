#include "split/stale_parts.h"

#include "core/file_ops.h"
#include "core/folder_listing.h"
#include "core/path.h"
#include "split/split_naming.h"

#include <optional>
#include <vector>

namespace qytxt::split {

StalePartRemoval removeStaleParts(const core::Text& partFolder, const core::Text& title, std::int64_t kept)
{
    StalePartRemoval result;
    const std::optional<std::vector<core::Text>> names = core::regularFileNames(partFolder);
    if (!names)
        return result;
    std::int64_t firstFailedPart = 0;
    for (const core::Text& name : *names) {
        const std::optional<std::int64_t> part = partNumberOfName(name, title);
        if (!part || *part <= kept)
            continue;
        const core::Text path = core::joinPath(partFolder, name);
        const core::FileError error = core::removeFile(path);
        if (error == core::FileError::None) {
            ++result.removed;
            continue;
        }
        ++result.failed;
        if (firstFailedPart == 0 || *part < firstFailedPart) {
            firstFailedPart = *part;
            result.firstFailed = path;
            result.firstError = error;
        }
    }
    return result;
}

} // namespace qytxt::split
