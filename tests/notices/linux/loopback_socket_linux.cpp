#include "notices/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qytxt::notices::testing {
namespace {

int fdOf(std::uintptr_t handle)
{
    return static_cast<int>(handle);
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
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    LoopbackSocket socket(static_cast<std::uintptr_t>(fd));
    sockaddr_in address = loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("getsockname failed");
    port = ntohs(address.sin_port);
    if (listening && ::listen(fd, 16) != 0)
        throw std::runtime_error("listen failed");
    return socket;
}

LoopbackSocket LoopbackSocket::connected(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    LoopbackSocket socket(static_cast<std::uintptr_t>(fd));
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

LoopbackSocket LoopbackSocket::accept() const
{
    const int fd = ::accept4(fdOf(m_handle), nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? LoopbackSocket() : LoopbackSocket(static_cast<std::uintptr_t>(fd));
}

bool LoopbackSocket::waitReadable(int milliseconds) const
{
    pollfd watched{fdOf(m_handle), POLLIN, 0};
    return ::poll(&watched, 1, milliseconds) > 0;
}

long LoopbackSocket::receive(char* buffer, std::size_t size) const
{
    return ::recv(fdOf(m_handle), buffer, size, 0);
}

bool LoopbackSocket::sendAll(const std::string& data) const
{
    for (std::size_t sent = 0; sent < data.size();) {
        const ssize_t written = ::send(fdOf(m_handle), data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

void LoopbackSocket::shutdownSending() const
{
    ::shutdown(fdOf(m_handle), SHUT_WR);
}

void LoopbackSocket::close() noexcept
{
    if (isValid())
        ::close(fdOf(std::exchange(m_handle, kNone)));
}

} // namespace qytxt::notices::testing
