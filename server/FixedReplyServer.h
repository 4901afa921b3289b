#pragma once
#include <memory>
#include <string>

// A server on the same HTTP library and TLS setup as GameServer that answers every request
// with one fixed JSON reply: the yardstick the load benchmark measures the game server
// against (what the transport alone costs). Serves on a thread of its own until destroyed.
namespace gameserver {

class FixedReplyServer {
public:
    FixedReplyServer(const std::string& certFile, const std::string& keyFile, int workerThreads);
    ~FixedReplyServer();
    FixedReplyServer(const FixedReplyServer&) = delete;
    FixedReplyServer& operator=(const FixedReplyServer&) = delete;
    // 0 when it could not start.
    int port() const { return m_port; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

}  // namespace gameserver
