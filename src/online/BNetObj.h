#pragma once
// One connection of the packet socket library: the socket, a receive buffer and a send
// buffer of equal capacity (4 MiB at first), the send and receive keys given by the server's
// handshake, and an error count that closes the socket past four errors.
//
// Framing (little-endian): a 16-bit header word, the payload length XORed with that word
// (32 bits, or 16 bits in the short framing), then the payload scrambled with CCipher from
// the direction's key. After each packet the key becomes CCipher::Hash over its own four
// bytes. Every length read from the wire is checked against the bytes held before use.
// Not locked: one thread drives a connection.
#include <netinet/in.h>

#include <cstdint>
#include <memory>

#include "online/BNetUtil.h"

class BInPacket;
class BOutPacket;

class BNetObj {
public:
    static constexpr int kInitialCapacity = 4194304;
    static constexpr int kMaxErrorCount = 4;

    explicit BNetObj(const BNetHeaderValues& values = BNetHeaderValues());
    ~BNetObj();
    BNetObj(const BNetObj&) = delete;
    BNetObj& operator=(const BNetObj&) = delete;

    bool ConnectBlock(const char* ip, unsigned short port, bool nonBlockAfter);
    // True once a socket is connected or its connect is in progress.
    bool ConnectNonBlock(const char* host, unsigned short port);
    void Disconnect();
    // Shuts the sending side; the shutdown result, -1 without a socket.
    int GracefulShutdown();
    // Both lengths 0, capacity at least 4 MiB, buffers zeroed.
    void Reset();
    void ResizeBuffer(int size, bool force);
    void AddErrorCount();
    bool SetNonBlock();

    // Bytes received into the free space: > 0 the count, 0 nothing waiting, -1 closed,
    // failed or the buffer full (the connection is then down).
    int Recv();
    // Sends the pending bytes once; false when nothing could be sent.
    bool Send();
    // Queues one packet with the 6-byte (or 4-byte) header, scrambled with the send key.
    bool Send(BOutPacket& packet);
    bool SendFor2ByteLength(BOutPacket& packet);

    bool IsFinishRecv() const;
    bool IsFinishRecvFor2ByteLength() const;
    // Takes the first buffered packet: checks its header word, unscrambles it, advances the
    // receive key and drops its bytes. On failure the bytes stay and the packet is cleared.
    bool CopyRecvPakcet(BInPacket& packet);
    bool CopyRecvPakcetFor2ByteLength(BInPacket& packet);

    // Drops n bytes from the front of the receive buffer (the handshake record).
    void ConsumeRecv(int n);
    const unsigned char* RecvData() const { return recvBuf.get(); }

    bool connected = false;
    int sock = -1;
    sockaddr_in addr{};
    int capacity = 0;
    int recvLen = 0;
    int sendLen = 0;
    int errorCount = 0;
    std::uint32_t sendKey = 0;
    std::uint32_t recvKey = 0;
    std::uint32_t lastRecvKey = 0;
    BNetHeaderValues headerValues;

private:
    bool queue(BOutPacket& packet, int headerSize);
    bool copyPacket(BInPacket& packet, bool shortHeader);
    void closeSocket();

    std::unique_ptr<unsigned char[]> recvBuf;
    std::unique_ptr<unsigned char[]> sendBuf;
};
