#include "notices/web_browser.h"

#include "notices/web_address.h"

#include <string>
#include <windows.h>

#include <shellapi.h>

namespace qytxt::notices {

bool openInBrowser(const core::Text& address)
{
    const std::optional<core::Text> checked = webAddressToOpen(address);
    if (!checked)
        return false;
    const std::wstring wide(checked->begin(), checked->end()); // well-formed ASCII by now
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32; // smaller values are errors
}

} // namespace qytxt::notices
