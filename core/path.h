#pragma once

#include "core/native_text.h"
#include "core/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace qytxt::core {

// The one place that knows the platform's folder separator.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparator = "\\";
#else
inline constexpr std::string_view kPathSeparator = "/";
#endif

// Paths are GBK texts inside the system; the OS wants its own file-name encoding (see
// native_text.h). Nothing when the path cannot be represented there.
std::optional<NativeText> toNativePath(std::string_view path);
std::optional<Text> fromNativePath(NativeTextView nativePath);

// The path with every "/" written as the platform's separator: Windows takes "/" between names as
// well, but the text operations look for its own "\\" to find a path's folder and title. ("/" is
// never part of a GBK character, so each one is a separator.)
Text withPlatformSeparators(std::string_view path);

// `a` + separator + `b`.
Text joinPath(std::string_view folder, std::string_view name);

// The part of a path before its last separator; empty when there is none or only a leading one.
Text folderOfPath(std::string_view path);

} // namespace qytxt::core
