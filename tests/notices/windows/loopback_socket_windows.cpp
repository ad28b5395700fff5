#include "notices/loopback_socket.h"

#include <mutex>
#include <stdexcept>
#include <winsock2.h>

namespace qytxt::notices::testing {
namespace {

SOCKET socketOf(std::uintptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

void startWinsockOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data{};
        if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
            throw std::runtime_error("WSAStartup failed");
    });
}

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

LoopbackSocket LoopbackSocket::bound(std::uint16_t& port, bool listening)
{
    startWinsockOnce();
    const SOCKET handle = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (handle == INVALID_SOCKET)
        throw std::runtime_error("socket failed");
    LoopbackSocket socket(static_cast<std::uintptr_t>(handle));
    sockaddr_in address = loopback(0);
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    int length = sizeof address;
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("getsockname failed");
    port = ntohs(address.sin_port);
    if (listening && ::listen(handle, 16) != 0)
        throw std::runtime_error("listen failed");
    return socket;
}

LoopbackSocket LoopbackSocket::connected(std::uint16_t port)
{
    startWinsockOnce();
    const SOCKET handle = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (handle == INVALID_SOCKET)
        return {};
    LoopbackSocket socket(static_cast<std::uintptr_t>(handle));
    const sockaddr_in address = loopback(port);
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

LoopbackSocket LoopbackSocket::accept() const
{
    const SOCKET handle = ::accept(socketOf(m_handle), nullptr, nullptr);
    return handle == INVALID_SOCKET ? LoopbackSocket() : LoopbackSocket(static_cast<std::uintptr_t>(handle));
}

bool LoopbackSocket::waitReadable(int milliseconds) const
{
    WSAPOLLFD watched{socketOf(m_handle), POLLRDNORM, 0};
    return ::WSAPoll(&watched, 1, milliseconds) > 0;
}

long LoopbackSocket::receive(char* buffer, std::size_t size) const
{
    return ::recv(socketOf(m_handle), buffer, static_cast<int>(size), 0);
}

bool LoopbackSocket::sendAll(const std::string& data) const
{
    for (std::size_t sent = 0; sent < data.size();) {
        const int written = ::send(socketOf(m_handle), data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

void LoopbackSocket::shutdownSending() const
{
    ::shutdown(socketOf(m_handle), SD_SEND);
}

void LoopbackSocket::close() noexcept
{
    if (isValid())
        ::closesocket(socketOf(std::exchange(m_handle, kNone)));
}

} // namespace qytxt::notices::testing
