#pragma once

#include "gbk_text.h"

#include <string>

namespace qytxt::window::testing {

inline const std::string kVersionMarker = "//青筠TXT小说分割合并器版本//";
inline const std::string kDownloadMarker = "//青筠TXT小说分割合并器下载地址//";

inline std::string section(const std::string& marker, const std::string& content)
{
    return marker + content + marker;
}

// A notice page of this version with the ad entries given (UTF-8), as the window reads it (GBK).
inline core::Text adPage(const std::string& entries)
{
    return qytxt::testing::gbk(section(kVersionMarker, "v1.1") + section("//青筠广告//", entries));
}

} // namespace qytxt::window::testing
