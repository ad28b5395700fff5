#pragma once

#include "core/encoding.h"
#include "core/text.h"
#include "temp_dir.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qytxt::testing {

// Test texts are written in UTF-8 and used in GBK, as the system holds them.
inline core::Text gbk(std::string_view utf8)
{
    return core::utf8ToGbk(utf8).value();
}

// A path as the system holds it.
inline core::Text gbkPath(const std::filesystem::path& path)
{
    return gbk(utf8(path));
}

// A GBK novel of `size` bytes mixing two-byte characters, ASCII and line ends.
inline std::string novelBytes(std::size_t size)
{
    const std::string unit = "\xC8\xFD\xCC\xE5 chapter one, ok.\r\n"; // 三体 ...
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() + unit.size() <= size)
        bytes += unit;
    bytes.append(size - bytes.size(), 'x');
    return bytes;
}

} // namespace qytxt::testing
