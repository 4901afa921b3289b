#pragma once
// A small HTTPS server on 127.0.0.1 for the online clients' tests: a certificate authority
// and a server certificate for 127.0.0.1 made at start (nothing is stored but the CA's
// certificate, in a temporary folder), scripted replies in order (status and body, or a
// dropped connection), and the requests it received. One connection at a time; stops and
// joins its thread when destroyed.
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

class LoopbackHttps {
public:
    struct Request {
        std::string method;
        std::string target;                          // path and query as sent
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body = "{}";
        bool drop = false;  // close the connection without answering
    };

    LoopbackHttps();
    ~LoopbackHttps();
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    // "https://127.0.0.1:PORT"
    std::string baseUrl() const;
    // PEM file of the CA that signed the server's certificate.
    std::string caFile() const { return m_caFile; }
    // The answer to the next request not yet scripted; without a script: 200 and "{}".
    void script(Reply reply);
    std::vector<Request> requests() const;

private:
    void serve();
    void handle(int fd);

    TempDir m_dir;
    std::string m_caFile;
    void* m_ctx = nullptr;  // SSL_CTX
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::deque<Reply> m_script;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace testsupport
