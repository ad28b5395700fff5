#include "notices/notice_transfer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

int milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

// Runs one GET at a time with WinHTTP's blocking calls. A stop, or the total time-out, closes the
// transfer's handles from another thread, which makes the call in progress fail at once.
class WinHttpTransfer final : public NoticeTransfer {
public:
    void stop() override
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        closeHandles();
    }

    TransferResult get(const std::string& url, const NoticeTimeouts& timeouts, core::ByteSet* body) override
    {
        const std::optional<Address> address = crackAddress(url);
        if (!address || !open(*address, timeouts))
            return release({});
        TransferResult result;
        {
            // Ends the transfer when the total time is up, wherever it waits.
            Deadline deadline(*this, timeouts.total);
            result = run(body);
        }
        return release(result);
    }

private:
    // Closes the transfer's handles when the time is up, unless the transfer ended before.
    class Deadline {
    public:
        Deadline(WinHttpTransfer& transfer, std::chrono::milliseconds total)
            : m_thread([this, &transfer, total] {
                  std::unique_lock lock(m_mutex);
                  if (!m_done.wait_for(lock, total, [this] { return m_finished; }))
                      transfer.cancel();
              })
        {
        }
        ~Deadline()
        {
            {
                const std::lock_guard lock(m_mutex);
                m_finished = true;
            }
            m_done.notify_all();
            m_thread.join();
        }
        Deadline(const Deadline&) = delete;
        Deadline& operator=(const Deadline&) = delete;

    private:
        std::mutex m_mutex;
        std::condition_variable m_done;
        bool m_finished = false;
        std::thread m_thread; // last: it uses the members above
    };

    bool open(const Address& address, const NoticeTimeouts& timeouts)
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        // The system's proxy settings, as the browser has them; the older access type before Windows 8.1.
        m_session = ::WinHttpOpen(L"qytxt", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0);
        if (!m_session)
            m_session = ::WinHttpOpen(L"qytxt", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                      WINHTTP_NO_PROXY_BYPASS, 0);
        if (!m_session)
            return false;
        const int connect = milliseconds(timeouts.connect);
        const int total = milliseconds(timeouts.total);
        if (!::WinHttpSetTimeouts(m_session, connect, connect, total, total))
            return false;
        m_connection = ::WinHttpConnect(m_session, address.host.c_str(), address.port, 0);
        if (!m_connection)
            return false;
        const wchar_t* acceptTypes[] = {L"*/*", nullptr};
        m_request = ::WinHttpOpenRequest(m_connection, L"GET", address.pathAndQuery.c_str(), L"HTTP/1.0",
                                         WINHTTP_NO_REFERER, acceptTypes, address.secure ? WINHTTP_FLAG_SECURE : 0);
        if (!m_request)
            return false;
        // Only the page itself counts: no redirect (it could leave HTTPS), no cookies, no reuse of
        // the connection, no automatic logon with the user's credentials.
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_KEEP_ALIVE;
        DWORD logon = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
        return ::WinHttpSetOption(m_request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy) &&
               ::WinHttpSetOption(m_request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled) &&
               ::WinHttpSetOption(m_request, WINHTTP_OPTION_AUTOLOGON_POLICY, &logon, sizeof logon);
    }

    TransferResult run(core::ByteSet* body)
    {
        const HINTERNET request = currentRequest();
        if (!request)
            return {};
        static const wchar_t kHeaders[] = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
        if (!::WinHttpSendRequest(request, kHeaders, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            !::WinHttpReceiveResponse(request, nullptr))
            return {};
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                   WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
            return {};
        char buffer[16384];
        for (;;) {
            DWORD got = 0;
            if (!::WinHttpReadData(request, buffer, sizeof buffer, &got))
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

    HINTERNET currentRequest()
    {
        const std::lock_guard lock(m_mutex);
        return m_request;
    }

    // Makes the call in progress fail; the next call starts afresh.
    void cancel()
    {
        const std::lock_guard lock(m_mutex);
        closeHandles();
    }

    TransferResult release(TransferResult result)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_request)
            result = {}; // cancelled on the way
        closeHandles();
        return result;
    }

    void closeHandles()
    {
        for (HINTERNET* handle : {&m_request, &m_connection, &m_session}) {
            if (*handle)
                ::WinHttpCloseHandle(std::exchange(*handle, nullptr));
        }
    }

    std::mutex m_mutex;
    bool m_stopped = false;
    HINTERNET m_session = nullptr;
    HINTERNET m_connection = nullptr;
    HINTERNET m_request = nullptr;
};

} // namespace

std::unique_ptr<NoticeTransfer> NoticeTransfer::make()
{
    return std::make_unique<WinHttpTransfer>();
}

} // namespace qytxt::notices
