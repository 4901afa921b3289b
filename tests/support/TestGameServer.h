#pragma once
// The project's own game server, started in-process on a free loopback port with the test
// CA's certificate, for the tests that talk HTTPS to it (tests/server, the engine's download
// tests). Only test programs that link gameserver_lib include this header.
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>

#include "GameServer.h"
#include "platform/AccountSdk.h"
#include "engine/RXTransferPool.h"
#include "platform/Clock.h"
#include "support/TestPaths.h"

namespace testsupport {

inline std::string testCaFile() { return std::string(testsupport::testCaDir()) + "/ca.pem"; }
inline std::string otherCaFile() { return std::string(testsupport::testCaDir()) + "/other/ca.pem"; }

// A fresh random key in the API key's form (36 characters, hex groups 8-4-4-4-12).
inline std::string randomApiKey() {
    std::string h = gameserver::randomHex(16);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

// The store's receipt key of this test program, shared by every test server and the store
// stand-in (TestGameServer hands it over).
inline const std::string& testReceiptKey() {
    static const std::string key = gameserver::randomHex(32);
    return key;
}

inline gameserver::ServerOptions testServerOptions() {
    gameserver::ServerOptions o;
    o.bind = "127.0.0.1";
    o.port = 0;
    o.certFile = std::string(testsupport::testCaDir()) + "/server.pem";
    o.keyFile = std::string(testsupport::testCaDir()) + "/server.key";
    o.contentFolder = testsupport::serverContentDir();
    o.api.apiKey = randomApiKey();
    o.api.receiptKey = testReceiptKey();
    // The sample content's real-money packages, which a verified purchase mails.
    std::string error;
    if (!gameserver::loadShopCatalogue(std::string(testsupport::serverConfigDir()) + "/../Data", &o.api.shopPackages, &error))
        throw std::runtime_error("test server shop: " + error);
    return o;
}

// Started on construction, stopped (and its thread joined) on destruction. Its log lines
// are kept instead of going to standard error.
class TestGameServer {
public:
    explicit TestGameServer(gameserver::ServerOptions options = testServerOptions())
        : m_key(options.api.apiKey), m_server(std::move(options)) {
        platform::AccountSdk::getInstance()->setReceiptKey(testReceiptKey());
        m_server.setLogger([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log += line + "\n";
        });
        std::string error;
        if (!m_server.start(&error)) throw std::runtime_error("test server: " + error);
        // A test that pinned the device clock gets a server on the same time: a login sets the
        // game clock by the server's, so a server on the real time would carry the test to the
        // real hour (and the lobby refuses battles around the game clock's midnight).
        if (auto pinned = std::dynamic_pointer_cast<platform::ManualClock>(platform::Clock::installed()))
            m_server.api().clock().set(static_cast<std::uint64_t>(pinned->unixMicros() / 1000000));
    }

    // The client's kept-alive connections close first, so the server's stop does not wait on
    // them for its keep-alive time.
    ~TestGameServer() { RXTransferPool::Instance()->closeIdle(); }

    gameserver::GameServer& server() { return m_server; }
    const std::string& apiKey() const { return m_key; }
    std::string url(const std::string& path) const { return m_server.origin() + path; }
    std::string log() {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return m_log;
    }

private:
    std::string m_key;
    // The log outlives the server: its handler threads append until ~GameServer joins them.
    std::mutex m_logMutex;
    std::string m_log;
    gameserver::GameServer m_server;
};

// Holds the server's replies to one path ("/api/v1/...") while it lives, for a test that checks
// what the client does before the reply: requests to the path are captured, then wait until
// open() or the end of the scope lets them through.
class HeldReply {
public:
    HeldReply(gameserver::GameServer& server, std::string path) : m_server(server), m_path(std::move(path)) {
        m_server.gates().close(m_path);
    }
    ~HeldReply() { open(); }
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;

    // true once a request to the path waits at the gate; false after a deadline that leaves
    // room for a loaded machine.
    bool arrived(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const {
        return m_server.gates().waitHeld(m_path, timeout);
    }
    // Whether a request waits now, for a test that runs frames until one is sent.
    bool waiting() const { return arrived(std::chrono::milliseconds(0)); }
    void open() { m_server.gates().open(m_path); }

private:
    gameserver::GameServer& m_server;
    std::string m_path;
};

}  // namespace testsupport
