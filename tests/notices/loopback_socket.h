#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace qytxt::notices::testing {

// A TCP socket on 127.0.0.1, over the system's own sockets (tests/notices/linux, .../windows).
// Move-only; closes itself when it goes away.
class LoopbackSocket {
public:
    LoopbackSocket() = default;
    ~LoopbackSocket() { close(); }
    LoopbackSocket(LoopbackSocket&& other) noexcept : m_handle(std::exchange(other.m_handle, kNone)) {}
    LoopbackSocket& operator=(LoopbackSocket&& other) noexcept
    {
        if (this != &other) {
            close();
            m_handle = std::exchange(other.m_handle, kNone);
        }
        return *this;
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    // Bound to an ephemeral port, which `port` receives; listening when asked. Throws on failure.
    static LoopbackSocket bound(std::uint16_t& port, bool listening);
    // Connected to a port on 127.0.0.1; an invalid socket when that fails.
    static LoopbackSocket connected(std::uint16_t port);

    bool isValid() const noexcept { return m_handle != kNone; }

    // For a listening socket: a waiting connection, or an invalid socket.
    LoopbackSocket accept() const;
    // True when something can be read (or accepted) within `milliseconds`.
    bool waitReadable(int milliseconds) const;
    // Bytes received; 0 at the end, below 0 on an error.
    long receive(char* buffer, std::size_t size) const;
    bool sendAll(const std::string& data) const;
    // Ends the sending half: the peer reads the end of the stream.
    void shutdownSending() const;
    void close() noexcept;

private:
    static constexpr std::uintptr_t kNone = ~std::uintptr_t{0};
    explicit LoopbackSocket(std::uintptr_t handle) noexcept : m_handle(handle) {}
    std::uintptr_t m_handle = kNone; // a descriptor on Linux, a SOCKET on Windows
};

} // namespace qytxt::notices::testing
