#include "online/BNetClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "engine/CCipher.h"
#include "online/BOutPacket.h"

namespace {

std::uint32_t nextKey(std::uint32_t key) {
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(key >> (8 * i));
    return static_cast<std::uint32_t>(CCipher::Hash(b, 4, nullptr));
}

void put16(std::string& out, unsigned v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// The server end of one connection on loopback, written to and read from by the test.
class Peer {
public:
    Peer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~Peer() {
        if (m_conn >= 0) close(m_conn);
        close(m_listen);
    }
    // The client's connect has completed against the backlog; take it.
    void accept() { m_conn = ::accept(m_listen, nullptr, nullptr); }
    void write(const std::string& bytes) {
        ASSERT_EQ(::send(m_conn, bytes.data(), bytes.size(), 0), (ssize_t)bytes.size());
    }
    std::string read(std::size_t n) {
        std::string out(n, '\0');
        std::size_t got = 0;
        while (got < n) {
            ssize_t r = recv(m_conn, &out[got], n - got, 0);
            if (r <= 0) break;
            got += r;
        }
        out.resize(got);
        return out;
    }

    // A packet as the server frames it for a client whose receive key is `key`.
    std::string packet(const std::string& payload, std::uint32_t& key, bool shortHeader, std::uint16_t expected) {
        BOutPacket out;
        out.Write(payload.data(), static_cast<int>(payload.size()));
        std::string bytes(payload.size() + 6, '\0');
        auto* p = reinterpret_cast<unsigned char*>(&bytes[0]);
        int n = shortHeader ? out.EncodeFor2ByteLength(p, expected, &key, key) : out.Encode(p, expected, &key, key);
        bytes.resize(n);
        key = nextKey(key);
        return bytes;
    }

    unsigned short port = 0;

private:
    int m_listen = -1;
    int m_conn = -1;
};

std::string handshake(int size, unsigned value, std::uint32_t sendKey, std::uint32_t recvKey, int bytesAfterSize) {
    std::string out;
    put16(out, size);
    std::string body;
    put16(body, value);
    put32(body, sendKey);
    put32(body, recvKey);
    body.resize(std::max<int>(bytesAfterSize, 0), 'x');
    return out + body;
}

class TestClient : public BNetClient {
public:
    explicit TestClient(int mode) { headerMode = mode; }
    void OnConnected(BNetObj*) override { ++connected; }
    void OnAuthenticated(bool ok, int v, bool f) override {
        auth.push_back(ok);
        value = v;
        flag = f;
    }
    void OnConnectFailed(BNetObj*) override { ++connectFailed; }
    void OnDisconnected(BNetObj*) override { ++disconnected; }
    void OnReceive(BNetObj*, BInPacket& packet) override {
        received.emplace_back(reinterpret_cast<const char*>(packet.Data()), packet.dataLen);
        receivedInCall.push_back(calls);
    }
    bool process() {
        ++calls;
        return NetProcess();
    }
    // Processes until the condition holds; select wakes on every byte that arrives.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) process();
        return done();
    }

    int connected = 0, connectFailed = 0, disconnected = 0, calls = 0, value = -1;
    bool flag = false;
    std::vector<bool> auth;
    std::vector<std::string> received;
    std::vector<int> receivedInCall;
};

const std::uint32_t kSendKey = 0x11223344, kRecvKey = 0xA1B2C3D4;

class BNetClientTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        client.StartUp(0, 200000);
        ASSERT_TRUE(client.Connect("127.0.0.1", peer.port, false, false));
        peer.accept();
    }
    void authenticate() {
        peer.write(handshake(10, 0x8005, kSendKey, kRecvKey, 10));
        ASSERT_TRUE(client.pumpUntil([&] { return !client.auth.empty(); }));
        ASSERT_TRUE(client.auth[0]);
    }
    bool shortHeader() const { return GetParam() != BNetClient::kLongHeaderMode; }
    std::string packet(const std::string& payload) {
        return peer.packet(payload, serverKey, shortHeader(), client.headerValues.expected);
    }

    testsupport::LogCapture log;
    Peer peer;
    TestClient client{GetParam()};
    std::uint32_t serverKey = kRecvKey;
};

TEST_P(BNetClientTest, HandshakeSetsKeysAndReportsValueAndFlag) {
    EXPECT_EQ(client.connected, 1);
    authenticate();
    EXPECT_EQ(client.value, 5);
    EXPECT_TRUE(client.flag);
    EXPECT_EQ(client.connection->sendKey, kSendKey);
    EXPECT_EQ(client.connection->recvKey, kRecvKey);
    EXPECT_EQ(client.connection->recvLen, 0);
}

TEST_P(BNetClientTest, PacketsInOneChunkArriveInOneCallAndASplitOneWhenComplete) {
    authenticate();
    std::string two = packet("first");
    two += packet("second");
    peer.write(two);
    ASSERT_TRUE(client.pumpUntil([&] { return client.received.size() == 2; }));
    EXPECT_EQ(client.received[0], "first");
    EXPECT_EQ(client.received[1], "second");
    EXPECT_EQ(client.receivedInCall[0], client.receivedInCall[1]);

    std::string third = packet("split across two writes");
    peer.write(third.substr(0, 5));
    ASSERT_TRUE(client.pumpUntil([&] { return client.connection->recvLen == 5; }));
    EXPECT_EQ(client.received.size(), 2u);
    peer.write(third.substr(5));
    ASSERT_TRUE(client.pumpUntil([&] { return client.received.size() == 3; }));
    EXPECT_EQ(client.received[2], "split across two writes");
}

TEST_P(BNetClientTest, AtMostSeventeenPacketsAreHandledInOneCall) {
    authenticate();
    std::string burst;
    for (int i = 0; i < 20; ++i) burst += packet("p" + std::to_string(i));
    peer.write(burst);
    ASSERT_TRUE(client.pumpUntil([&] { return !client.received.empty(); }));
    EXPECT_EQ(client.received.size(), 17u);
    ASSERT_TRUE(client.pumpUntil([&] { return client.received.size() == 20; }));
    EXPECT_EQ(client.received[19], "p19");
}

TEST_P(BNetClientTest, AWrongHeaderWordIsRefusedAndTheFifthErrorCloses) {
    authenticate();
    std::uint32_t wrongKey = kRecvKey ^ 0x00010000;  // the header word no longer matches
    peer.write(peer.packet("bad", wrongKey, shortHeader(), client.headerValues.expected));
    ASSERT_TRUE(client.pumpUntil([&] { return client.disconnected == 1; }));
    int refused = 0;
    for (const std::string& line : log.lines()) refused += line == "BNetwork: Incorrect packet header sequencing!!!";
    EXPECT_EQ(refused, 5);
    EXPECT_TRUE(log.contains("Error Count is over MAX_ERROR_COUNT(4).. disconnecting..."));
    EXPECT_TRUE(client.received.empty());
    EXPECT_EQ(client.connection, nullptr);
}

TEST_P(BNetClientTest, SentPacketsCarryTheTagAndScrambleWithTheAdvancingSendKey) {
    authenticate();
    for (const std::string payload : {"hello", "again"}) {
        BOutPacket out(0x0102);
        out.Write(payload.data(), static_cast<int>(payload.size()));
        ASSERT_TRUE(client.Send(out));
    }
    ASSERT_TRUE(client.pumpUntil([&] { return client.connection->sendLen == 0; }));
    int header = shortHeader() ? 4 : 6;
    std::uint32_t key = kSendKey;
    for (const std::string payload : {"hello", "again"}) {
        std::string bytes = peer.read(header + 2 + payload.size());
        ASSERT_EQ(bytes.size(), header + 2 + payload.size());
        auto* p = reinterpret_cast<unsigned char*>(&bytes[0]);
        std::uint16_t word = p[0] | (p[1] << 8);
        EXPECT_EQ(word, static_cast<std::uint16_t>(client.headerValues.sendTag ^ (key >> 16)));
        EXPECT_EQ(((p[2] | (p[3] << 8)) ^ word) & 0xFFFF, payload.size() + 2);
        unsigned long state = key;
        CCipher::Decrypt(p + header, p + header, static_cast<int>(payload.size() + 2), &state);
        EXPECT_EQ(p[header], 0x02);
        EXPECT_EQ(bytes.substr(header + 2), payload);
        key = nextKey(key);
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, BNetClientTest, ::testing::Values(BNetClient::kLongHeaderMode, 0),
                         [](const auto& info) { return info.param == 2 ? "SixByteHeader" : "FourByteHeader"; });

TEST(BNetHandshakeTest, RecordSizesOutsideTheRecordFailAndShortRecordsWait) {
    struct Case {
        const char* what;
        int size;
        int bytesAfterSize;
        bool completes;
        bool ok;
    };
    const Case cases[] = {
        {"over 128", 129, 129, true, false},
        {"10 announced, 8 there", 10, 8, false, false},
        {"too small for the keys", 9, 9, true, false},
        {"exactly 128", 128, 128, true, true},
    };
    for (const Case& c : cases) {
        Peer peer;
        TestClient client(BNetClient::kLongHeaderMode);
        client.StartUp(0, 100000);
        ASSERT_TRUE(client.Connect("127.0.0.1", peer.port, false, false));
        peer.accept();
        peer.write(handshake(c.size, 1, kSendKey, kRecvKey, c.bytesAfterSize));
        client.pumpUntil([&] { return client.connection && client.connection->recvLen >= c.bytesAfterSize + 2; });
        if (!c.completes) {
            client.process();
            EXPECT_TRUE(client.auth.empty()) << c.what;
            EXPECT_TRUE(client.awaitingAuthentication) << c.what;
            continue;
        }
        client.pumpUntil([&] { return !client.auth.empty(); });
        ASSERT_EQ(client.auth.size(), 1u) << c.what;
        EXPECT_EQ(client.auth[0], c.ok) << c.what;
        EXPECT_EQ(client.connection != nullptr, c.ok) << c.what;
    }
}

TEST(BNetConnectTest, AFailedAttemptBlocksConnectUntilShutDownAndNonBlockingConnects) {
    Peer peer;
    TestClient client(BNetClient::kLongHeaderMode);
    client.StartUp(0, 100000);
    EXPECT_FALSE(client.Connect("", peer.port, false, true));
    EXPECT_FALSE(client.Connect("127.0.0.1", peer.port, false, true));
    client.ShutDown();
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.port, false, true));
    EXPECT_TRUE(client.connectRequested);
    ASSERT_TRUE(client.pumpUntil([&] { return client.connected == 1; }));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.awaitingAuthentication);
    EXPECT_FALSE(client.connectRequested);
}

TEST(BInPacketTest, LengthsFromTheWireAreCheckedBeforeCopying) {
    testsupport::LogCapture log;
    BInPacket packet;
    std::string bytes;
    put16(bytes, 0x1234);
    put32(bytes, 0x00100000u ^ 0x1234u);  // 1 MiB payload: with the header it passes the buffer
    bytes.resize(64, 'x');
    EXPECT_FALSE(packet.SetPacket(reinterpret_cast<const unsigned char*>(bytes.data()), (int)bytes.size()));
    EXPECT_TRUE(log.contains("[BInPacket::SetPacket] DataLen:1048576 is larger than Buffer Size:1048576"));

    std::string four;
    put16(four, 0);
    put16(four, 3);
    four += "ab";
    auto* p = reinterpret_cast<const unsigned char*>(four.data());
    EXPECT_FALSE(packet.SetPacketFor2ByteLength(p, (int)four.size()));
    four += "c";
    p = reinterpret_cast<const unsigned char*>(four.data());
    ASSERT_TRUE(packet.SetPacketFor2ByteLength(p, (int)four.size()));
    EXPECT_EQ(packet.DumpString(), "[DataLen:3] 61 62 63 ");
    char out[4] = {0};
    EXPECT_FALSE(packet.Read(out, 4));
    EXPECT_TRUE(packet.Read(out, 3));
}

TEST(BOutPacketTest, TypeAndNoType) {
    BOutPacket none;
    EXPECT_EQ(none.writeLen, 0);
    BOutPacket typed(0x0A0B);
    EXPECT_EQ(typed.writeLen, 2);
    EXPECT_EQ(typed.GetType(), 0);  // only a type, no field yet
    typed.Write("x", 1);
    EXPECT_EQ(typed.GetType(), 0x0A0B);
    typed.Init(BOutPacket::kNoType);
    EXPECT_EQ(typed.writeLen, 0);
}

}  // namespace

namespace {

TEST(BNetObjTest, AFullSendBufferGrowsWithAnErrorUntilTheCountCloses) {
    testsupport::LogCapture log;
    BNetObj conn;
    conn.ResizeBuffer(32, true);
    ASSERT_EQ(conn.capacity, 32);
    BOutPacket packet(7);
    packet.Write("0123456789012345678901234567", 28);  // 30 bytes + 6 of header: never fits

    std::vector<bool> queued;
    for (int i = 0; i < 7; ++i) queued.push_back(conn.Send(packet));
    // Nothing can be flushed (no session): each packet grows the buffers and counts an error;
    // from the fifth error on the count closes, and past it a packet is refused.
    EXPECT_EQ(queued, (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(conn.sendLen, 5 * 36);
    EXPECT_GE(conn.capacity, conn.sendLen);
    EXPECT_TRUE(log.contains("[BNetObj::Send] Session is not established..."));
    EXPECT_TRUE(log.contains("Error Count is over MAX_ERROR_COUNT(4).. disconnecting..."));
    EXPECT_TRUE(log.contains("[BNetObj::Send(BOutPacket] Error Count fail.. so disconnect..."));

    // Shrinking stops at what is pending.
    conn.ResizeBuffer(1, true);
    EXPECT_EQ(conn.capacity, 5 * 36);
}

}  // namespace
