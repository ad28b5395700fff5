#include "core/path.h"

#include "core/text_ops.h"

namespace qytxt::core {

std::optional<NativeText> toNativePath(std::string_view path)
{
    return toNativeText(path);
}

std::optional<Text> fromNativePath(NativeTextView nativePath)
{
    return fromNativeText(nativePath);
}

Text withPlatformSeparators(std::string_view path)
{
    Text native;
    native.reserve(path.size());
    for (const char byte : path)
        native.append(byte == '/' ? kPathSeparator : std::string_view(&byte, 1));
    return native;
}

Text joinPath(std::string_view folder, std::string_view name)
{
    Text joined;
    joined.reserve(folder.size() + kPathSeparator.size() + name.size());
    joined.append(folder).append(kPathSeparator).append(name);
    return joined;
}

Text folderOfPath(std::string_view path)
{
    return leftPart(path, findLast(path, kPathSeparator) - 1);
}

} // namespace qytxt::core
