#include "notices/web_browser.h"

#include "notices/web_address.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace qytxt::notices {

bool openInBrowser(const core::Text& address)
{
    std::optional<core::Text> checked = webAddressToOpen(address);
    if (!checked)
        return false;
    char program[] = "xdg-open";
    char* arguments[] = {program, checked->data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    // xdg-open hands the address to the browser and ends; nobody waits for it but this.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace qytxt::notices
