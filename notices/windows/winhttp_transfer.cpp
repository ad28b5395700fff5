#include "notices/notice_transfer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <windows.h>
#include <winhttp.h>

// WinHTTP brings the system's TLS, its certificate store and its proxy settings.
namespace qytxt::notices {
namespace {

// The address as WinHTTP takes it; nothing unless it is an http:// or https:// address in ASCII.
struct Address {
    bool secure = false;
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring pathAndQuery;
};

std::optional<Address> crackAddress(const std::string& url)
{
    std::wstring wide;
    for (const char byte : url) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return std::nullopt;
        wide += static_cast<wchar_t>(byte);
    }
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!::WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts))
        return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return std::nullopt;
    Address address;
    address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    address.port = parts.nPort;
    address.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    address.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (address.host.empty())
        return std::nullopt;
    if (address.pathAndQuery.empty())
        address.pathAndQuery = L"/";
    return address;
}

// Closes a WinHTTP handle when it goes away.
class Handle {
public:
    explicit Handle(HINTERNET handle = nullptr) noexcept : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle)
            ::WinHttpCloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HINTERNET get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != nullptr; }

private:
    HINTERNET m_handle;
};

// One GET, run on a thread of its own, which the caller may leave behind: WinHTTP's blocking calls
// cannot be cut short everywhere (Wine lets them wait for the server), but the caller must return
// at once on a stop and when the total time is up. What the GET shares with the caller lives here,
// as long as either needs it.
struct Fetch {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    TransferResult result;
    core::ByteSet body;
};

HINTERNET openSession()
{
    // The system's proxy settings, as the browser has them; the older access type before Windows 8.1.
    HINTERNET session =
        ::WinHttpOpen(L"qytxt", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session)
        session = ::WinHttpOpen(L"qytxt", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, 0);
    return session;
}

TransferResult fetch(const Address& address, const NoticeTimeouts& timeouts, core::ByteSet* body)
{
    const Handle session(openSession());
    const int connect = static_cast<int>(timeouts.connect.count());
    const int total = static_cast<int>(timeouts.total.count());
    if (!session || !::WinHttpSetTimeouts(session.get(), connect, connect, total, total))
        return {};
    const Handle connection(::WinHttpConnect(session.get(), address.host.c_str(), address.port, 0));
    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    const Handle request(connection ? ::WinHttpOpenRequest(connection.get(), L"GET", address.pathAndQuery.c_str(),
                                                           L"HTTP/1.0", WINHTTP_NO_REFERER, acceptTypes,
                                                           address.secure ? WINHTTP_FLAG_SECURE : 0)
                                    : nullptr);
    if (!request)
        return {};
    // Only the page itself counts: no redirect (it could leave HTTPS), no cookies, no reuse of the
    // connection, no automatic logon with the user's credentials.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_KEEP_ALIVE;
    DWORD logon = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
    static const wchar_t kHeaders[] = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
    if (!::WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy) ||
        !::WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled) ||
        !::WinHttpSetOption(request.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &logon, sizeof logon) ||
        !::WinHttpSendRequest(request.get(), kHeaders, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !::WinHttpReceiveResponse(request.get(), nullptr))
        return {};
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return {};
    char buffer[16384];
    for (;;) {
        DWORD got = 0;
        if (!::WinHttpReadData(request.get(), buffer, sizeof buffer, &got))
            return {};
        if (got == 0)
            break;
        if (body) {
            if (body->size() + got > kMaxNoticeBodyBytes)
                return {};
            body->append(buffer, got);
        }
    }
    return {true, static_cast<long>(status)};
}

class WinHttpTransfer final : public NoticeTransfer {
public:
    void stop() override
    {
        m_stopped = true;
        std::shared_ptr<Fetch> current;
        {
            const std::lock_guard lock(m_mutex);
            current = m_current;
        }
        if (current) {
            const std::lock_guard lock(current->mutex); // the waiter is waiting or has not looked yet
            current->finished.notify_all();
        }
    }

    TransferResult get(const std::string& url, const NoticeTimeouts& timeouts, core::ByteSet* body) override
    {
        const std::optional<Address> address = crackAddress(url);
        if (m_stopped || !address)
            return {};
        auto current = std::make_shared<Fetch>();
        {
            const std::lock_guard lock(m_mutex);
            m_current = current;
        }
        const bool keepBody = body != nullptr;
        std::thread([current, target = *address, timeouts, keepBody] {
            core::ByteSet received;
            const TransferResult result = fetch(target, timeouts, keepBody ? &received : nullptr);
            const std::lock_guard lock(current->mutex);
            current->result = result;
            current->body = std::move(received);
            current->done = true;
            current->finished.notify_all();
        }).detach();

        const auto deadline = std::chrono::steady_clock::now() + timeouts.total;
        std::unique_lock lock(current->mutex);
        current->finished.wait_until(lock, deadline, [&] { return current->done || m_stopped; });
        if (!current->done || m_stopped)
            return {};
        if (body)
            *body = std::move(current->body);
        return current->result;
    }

private:
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex; // guards m_current
    std::shared_ptr<Fetch> m_current;
};

} // namespace

std::unique_ptr<NoticeTransfer> NoticeTransfer::make()
{
    return std::make_unique<WinHttpTransfer>();
}

} // namespace qytxt::notices
