#include "core/folder_listing.h"

#include "core/natural_order.h"
#include "core/path.h"

#include <filesystem>
#include <system_error>

namespace qytxt::core {
namespace {

bool isTextFileName(const std::filesystem::path& path)
{
    constexpr std::string_view kSuffix = ".txt";
    const NativeText& name = path.native();
    if (name.empty() || name.front() == '.' || name.size() <= kSuffix.size())
        return false;
    for (std::size_t i = 0; i < kSuffix.size(); ++i) {
        const auto unit = name[name.size() - kSuffix.size() + i];
        const auto lower = unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
        if (lower != kSuffix[i])
            return false;
    }
    return true;
}

// "小说/" and "小说" list the same files under the same paths.
std::string_view withoutTrailingSeparators(std::string_view folder)
{
    while (folder.size() > kPathSeparator.size() && folder.ends_with(kPathSeparator))
        folder.remove_suffix(kPathSeparator.size());
    return folder;
}

} // namespace

bool isFolder(std::string_view path)
{
    const std::optional<NativeText> native = toNativePath(path);
    std::error_code error;
    return !path.empty() && native && std::filesystem::is_directory(*native, error);
}

std::optional<FolderTextFiles> textFilesInFolder(std::string_view folder)
{
    folder = withoutTrailingSeparators(folder);
    const std::optional<NativeText> native = toNativePath(folder);
    if (folder.empty() || !native)
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(*native, error);
    if (error)
        return std::nullopt;
    FolderTextFiles found;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error)
            return std::nullopt;
        const std::filesystem::path name = entries->path().filename();
        std::error_code statError;
        if (!isTextFileName(name) || !entries->is_regular_file(statError))
            continue;
        if (const std::optional<Text> gbkName = fromNativePath(name.native()))
            found.paths.push_back(joinPath(folder, *gbkName));
        else
            found.unconvertibleNames.push_back(nativeBytes(name.native()));
    }
    if (error)
        return std::nullopt;
    sortNaturally(found.paths);
    return found;
}

std::optional<std::vector<Text>> regularFileNames(std::string_view folder)
{
    const std::optional<NativeText> native = toNativePath(folder);
    if (folder.empty() || !native)
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(*native, error);
    std::vector<Text> names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code statError;
        if (entries->symlink_status(statError).type() != std::filesystem::file_type::regular)
            continue;
        if (std::optional<Text> name = fromNativePath(entries->path().filename().native()))
            names.push_back(std::move(*name));
    }
    if (error)
        return std::nullopt;
    return names;
}

} // namespace qytxt::core
