/*
 * Answers GET and POST on any path with the same small JSON body, over TLS on a loopback port the
 * system picks. The constructor binds, starts the listening thread and waits for it to run; the
 * destructor stops the server, then joins that thread.
 */
#include "FixedReplyServer.h"

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace gameserver {

struct FixedReplyServer::Impl {
    httplib::SSLServer server;
    std::thread thread;
    Impl(const std::string& cert, const std::string& key) : server(cert.c_str(), key.c_str()) {}
};

FixedReplyServer::FixedReplyServer(const std::string& certFile, const std::string& keyFile, int workerThreads)
    : m_impl(std::make_unique<Impl>(certFile, keyFile)) {
    httplib::SSLServer& s = m_impl->server;
    if (!s.is_valid()) return;
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(100000);
    s.new_task_queue = [workerThreads] { return new httplib::ThreadPool(static_cast<std::size_t>(workerThreads)); };
    auto reply = [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"data\":{},\"result\":0}", "application/json; charset=utf-8");
    };
    s.Get(".*", reply);
    s.Post(".*", reply);
    int listening = -1;
    s.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    const int port = s.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    // A second listen on a socket already listening only changes its backlog, here to SOMAXCONN,
    // so bursts of connections can queue.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    m_impl->thread = std::thread([this] {
        // As GameServer's: a write to a closed connection fails instead of ending the process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        // Blocked before listening starts, as the pool's threads are made from this one and
        // inherit its mask.
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        m_impl->server.listen_after_bind();
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s.is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Otherwise the port stays 0, as after the early returns.
    if (s.is_running()) m_port = port;
}

FixedReplyServer::~FixedReplyServer() {
    m_impl->server.stop();
    // Not joinable when the constructor returned before starting the thread.
    if (m_impl->thread.joinable()) m_impl->thread.join();
}

}  // namespace gameserver
