#include "test_http_server.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace qytxt::notices::testing {

namespace {

constexpr auto kReadTimeout = std::chrono::milliseconds(2000);
// How often a wait for a request's bytes looks whether the server is going away.
constexpr int kStopCheckMs = 50;

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer()
{
    m_listener = LoopbackSocket::bound(m_port, true);
    m_thread = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer()
{
    m_stopping = true;
    // A connection of its own wakes the server's wait for one.
    LoopbackSocket::connected(m_port);
    m_thread.join();
}

void TestHttpServer::setReply(const std::string& path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> TestHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int TestHttpServer::requestCount(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_paths.begin(), m_paths.end(), path));
}

void TestHttpServer::serve()
{
    for (;;) {
        if (!m_listener.waitReadable(-1))
            continue;
        LoopbackSocket client = m_listener.accept();
        if (m_stopping)
            return;
        if (client.isValid())
            answer(std::move(client));
    }
}

void TestHttpServer::answer(LoopbackSocket client)
{
    std::string head;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + kReadTimeout;
    while (head.find("\r\n\r\n") == std::string::npos) {
        while (!client.waitReadable(kStopCheckMs)) {
            if (m_stopping || std::chrono::steady_clock::now() > deadline)
                return;
        }
        const long received = client.receive(buffer, sizeof buffer);
        if (received <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(received));
    }
    head.resize(head.find("\r\n\r\n") + 4);

    // "GET /path HTTP/1.0"
    const std::size_t pathStart = head.find(' ') + 1;
    const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);

    Reply reply(404, {});
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(head);
        m_paths.push_back(path);
        if (const auto found = m_replies.find(path); found != m_replies.end())
            reply = found->second;
        if (reply.hang) {
            m_held.push_back(std::move(client));
            return;
        }
    }
    std::string response = "HTTP/1.0 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    response += "Connection: close\r\n" + reply.extraHeaders + "\r\n";
    response += reply.body;
    client.sendAll(response);
    client.shutdownSending();
}

std::uint16_t refusedPort()
{
    std::uint16_t port = 0;
    LoopbackSocket::bound(port, false); // bound, never listening, closed again at once
    return port;
}

} // namespace qytxt::notices::testing
