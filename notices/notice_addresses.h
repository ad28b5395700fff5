#pragma once

#include <string>
#include <string_view>

namespace qytxt::notices {

// Where the notice page and the connectivity check live. Plain ASCII URLs.
struct NoticeAddresses {
    std::string noticePage;
    std::string connectivityPage;
};

// The program's only notice and connectivity addresses, both on the project's own notice host. They
// are constants on purpose: no setting, file or argument changes them. The way there may still
// change: on Linux libcurl honours the usual proxy variables (http_proxy, https_proxy, no_proxy), on
// Windows WinHTTP the system's proxy settings, which is what a user behind a proxy needs, and the
// pages stay protected on that way because HTTPS still verifies the server.
NoticeAddresses defaultNoticeAddresses();

// True for an address whose host lies under the reserved ".invalid" domain, which resolves nowhere:
// nothing is looked up or sent for it, not even to a proxy or a name server.
bool isUnreachableAddress(std::string_view url);

} // namespace qytxt::notices
