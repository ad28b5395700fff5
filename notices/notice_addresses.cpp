#include "notices/notice_addresses.h"

#include <algorithm>
#include <cctype>

namespace qytxt::notices {

namespace {
// The ".invalid" host cannot resolve anywhere, so until the project publishes its notice page the
// check ends quietly instead of reaching someone else's server. HTTPS keeps the pages from being
// altered on their way.
constexpr const char* kNoticePage = "https://notices.qytxt.invalid/notice.html";
// On the same host, answering 204 with an empty body: the check asks no one but the project.
constexpr const char* kConnectivityPage = "https://notices.qytxt.invalid/generate_204";

constexpr std::string_view kUnreachableDomain = ".invalid";

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
} // namespace

NoticeAddresses defaultNoticeAddresses()
{
    return {kNoticePage, kConnectivityPage};
}

bool isUnreachableAddress(std::string_view url)
{
    // scheme://[user@]host[:port][/path]
    const std::size_t schemeEnd = url.find("://");
    std::string_view host = schemeEnd == std::string_view::npos ? url : url.substr(schemeEnd + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
        host.remove_prefix(at + 1);
    if (!host.empty() && host.front() != '[') // an IPv6 literal has colons but is no reserved name
        host = host.substr(0, host.find(':'));
    if (host.ends_with('.'))
        host.remove_suffix(1); // the root's dot: "x.invalid." is the same name
    return endsWithIgnoringCase("." + std::string(host), kUnreachableDomain); // "invalid" itself too
}

} // namespace qytxt::notices
