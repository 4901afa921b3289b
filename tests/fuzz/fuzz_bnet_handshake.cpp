// A client fed any bytes by its server over a socket pair: the handshake record first, then
// packets in the framing the first byte picks, until the client gives up or the bytes end.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "online/BNetClient.h"
#include "platform/Log.h"

namespace {

class Client : public BNetClient {
public:
    void OnConnected(BNetObj*) override {}
    void OnAuthenticated(bool, int value, bool) override {
        if (value < 0 || value > 0x7FFF) __builtin_trap();
    }
    void OnConnectFailed(BNetObj*) override {}
    void OnDisconnected(BNetObj*) override {}
    void OnReceive(BNetObj*, BInPacket& packet) override {
        if (packet.dataLen < 0 || packet.dataLen > BInPacket::kBufferSize) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 60000) return 0;  // fits the socket pair's buffer in one write
    static bool quiet = (platform::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
    if (write(fds[1], data + 1, size - 1) != static_cast<ssize_t>(size - 1)) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    close(fds[1]);  // the server goes away after its bytes

    Client client;
    client.headerMode = data[0] & 1 ? BNetClient::kLongHeaderMode : 0;
    client.StartUp(0, 0);
    client.connection = std::make_unique<BNetObj>(client.headerValues);
    client.connection->sock = fds[0];
    client.connection->connected = true;
    client.connection->SetNonBlock();
    client.awaitingAuthentication = true;
    for (int i = 0; i < 64 && client.NetProcess(); ++i) {
        if (client.connection && client.connection->recvLen > client.connection->capacity) __builtin_trap();
    }
    client.ShutDown();  // closes fds[0] with the connection
    return 0;
}
