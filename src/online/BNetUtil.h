#pragma once
// Socket helpers of the packet socket library (BInPacket, BOutPacket, BNetObj, BNetClient):
// socket options, blocking mode, buffer sizes, name resolution, and the library's log lines,
// which go to the platform log under the tag "BNetwork". Nothing in the game uses the
// library; it is a component for a framed, scrambled TCP protocol.
#include <cstdint>
#include <string>

// The two 16-bit words the server side of the protocol fixes: a sent packet's header word is
// `sendTag` XORed with the high half of the send key; a received header word XORed with the
// high half of the receive key must equal `expected`.
struct BNetHeaderValues {
    std::uint16_t sendTag = 0x4B52;
    std::uint16_t expected = 0x52B4;
};

class BNetUtil {
public:
    // Address reuse on, lingering off; true when both options were set.
    static bool SetOptSocket(int sock);
    static bool SetNonBlock(int sock);
    static bool SetBlock(int sock);
    // The socket's receive and send buffer sizes, into recvBufSize and sendBufSize.
    static void GetNetworkBuf(int sock);
    // The host's first IPv4 address as dotted text; "" when it does not resolve.
    static std::string DomainToIP(const std::string& host);

    // printf-style line to the platform log, tagged "BNetwork".
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static int recvBufSize;
    static int sendBufSize;
};
