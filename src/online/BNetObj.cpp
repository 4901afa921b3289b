/*
 * Moves bytes between a TCP socket and two linear buffers, and turns buffered bytes into packets
 * and back. Received bytes gather at the end of the receive buffer; once IsFinishRecv finds a
 * whole frame at the front, CopyRecvPakcet takes it out. Outgoing packets are encoded straight
 * into the send buffer, and Send() writes what the socket accepts. Each direction's key advances
 * once per packet, so packets must be encoded and taken strictly in order or the two sides lose
 * step.
 */
#include "online/BNetObj.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/CCipher.h"
#include "online/BInPacket.h"
#include "online/BOutPacket.h"

namespace {

// Hashes the key's bytes low byte first, so the bytes hashed do not depend on the host's byte
// order.
std::uint32_t advanceKey(std::uint32_t key) {
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(key >> (8 * i));
    return static_cast<std::uint32_t>(CCipher::Hash(bytes, 4, nullptr));
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS; }

}  // namespace

BNetObj::BNetObj(const BNetHeaderValues& values) : headerValues(values) { Reset(); }

BNetObj::~BNetObj() { closeSocket(); }

void BNetObj::closeSocket() {
    if (sock >= 0) close(sock);
    sock = -1;
    connected = false;
}

// A buffer that has grown keeps its size, and memory is allocated only when missing or too small.
// Keys and errorCount are not touched.
void BNetObj::Reset() {
    recvLen = sendLen = 0;
    if (capacity < kInitialCapacity || !recvBuf || !sendBuf) {
        capacity = std::max(capacity, kInitialCapacity);
        recvBuf.reset(new unsigned char[capacity]);
        sendBuf.reset(new unsigned char[capacity]);
    }
    std::memset(recvBuf.get(), 0, capacity);
    std::memset(sendBuf.get(), 0, capacity);
}

bool BNetObj::ConnectBlock(const char* ip, unsigned short port, bool nonBlockAfter) {
    Reset();
    closeSocket();
    sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) {
        BNetUtil::Log("[BNetObj::ConnectBlock] Failed to create socket");
        return false;
    }
    addr = sockaddr_in{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // Only a dotted IPv4 address parses; a host name fails here.
    if (!ip || inet_pton(AF_INET, ip, &addr.sin_addr) != 1) {
        closeSocket();
        return false;
    }
    if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && !wouldBlock(errno)) {
        closeSocket();
        return false;
    }
    if (nonBlockAfter) BNetUtil::SetNonBlock(sock);
    connected = true;
    return true;
}

// Tries the addresses the lookup gives, IPv6 or IPv4, and keeps the first whose connect succeeds
// or is under way. connected stays false in both cases; BNetClient::ProcessConnect sets it once
// the socket is writable.
bool BNetObj::ConnectNonBlock(const char* host, unsigned short port) {
    Reset();
    closeSocket();
    if (!host) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host, std::to_string(port).c_str(), &hints, &list) != 0) return false;
    for (addrinfo* a = list; a; a = a->ai_next) {
        int s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s < 0) continue;
        BNetUtil::SetNonBlock(s);
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            sock = s;
            break;
        }
        if (wouldBlock(errno)) {
            sock = s;
            freeaddrinfo(list);
            return true;
        }
        close(s);
    }
    freeaddrinfo(list);
    return sock >= 0;
}

void BNetObj::Disconnect() { closeSocket(); }

// Only the sending side ends, so bytes the peer still sends can be read until Recv sees its close.
int BNetObj::GracefulShutdown() {
    if (sock < 0) return -1;
    int result = shutdown(sock, SHUT_WR);
    if (result != 0) {
        BNetUtil::Log("Failed in graceful-shutdown (Err:%lu)", static_cast<unsigned long>(errno));
        closeSocket();
    }
    return result;
}

void BNetObj::ResizeBuffer(int size, bool force) {
    if (size < 1) return;
    if (capacity >= size && !force) return;
    // Never below the bytes held, so a forced shrink loses none: size 200 with sendLen 300 and
    // recvLen 100 gives 300.
    int next = std::max({size, sendLen, recvLen});
    std::unique_ptr<unsigned char[]> r(new unsigned char[next]());
    std::unique_ptr<unsigned char[]> s(new unsigned char[next]());
    std::memcpy(r.get(), recvBuf.get(), recvLen);
    std::memcpy(s.get(), sendBuf.get(), sendLen);
    recvBuf = std::move(r);
    sendBuf = std::move(s);
    capacity = next;
}

void BNetObj::AddErrorCount() {
    // Tests the count before raising it: from zero, four calls pass, and the fifth finds 4 and
    // closes the socket.
    if (errorCount++ >= kMaxErrorCount) {
        BNetUtil::Log("[BNetObj::AddErrorCount] Error Count is over MAX_ERROR_COUNT(%d).. disconnecting...",
                      kMaxErrorCount);
        closeSocket();
    }
}

bool BNetObj::SetNonBlock() { return BNetUtil::SetNonBlock(sock); }

int BNetObj::Recv() {
    // With no room left, recv would be asked for 0 bytes and its 0 would read as a closed peer.
    if (recvLen >= capacity) {
        BNetUtil::Log("[BNetObj::Recv] => Recv Buffer is full.. : %d / %d", recvLen, capacity);
        return -1;
    }
    ssize_t got = recv(sock, recvBuf.get() + recvLen, capacity - recvLen, 0);
    if (got > 0) {
        recvLen += static_cast<int>(got);
        return static_cast<int>(got);
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    if (got == 0) {
        BNetUtil::Log("[BNetObj::Recv] recv return zero.. disconnected...");
    } else {
        BNetUtil::Log("[BNetObj::Recv] recv return %d.. errorcode:%d...", static_cast<int>(got), errno);
    }
    connected = false;
    return -1;
}

bool BNetObj::Send() {
    if (!connected) {
        BNetUtil::Log("[BNetObj::Send] Session is not established... Socket:%x", static_cast<unsigned>(sock));
        return false;
    }
    if (sendLen == 0) return true;
    // No SIGPIPE: a peer that went away must not end the process.
    ssize_t sent = ::send(sock, sendBuf.get(), sendLen, MSG_NOSIGNAL);
    if (sent < 1) {
        BNetUtil::Log("[BNetObj::Send] Failed to send().. return %d", static_cast<int>(sent));
        return false;
    }
    // The socket may take only a part: of 1000 bytes with 600 accepted, 400 move to the front for
    // the next call.
    std::memmove(sendBuf.get(), sendBuf.get() + sent, sendLen - sent);
    sendLen -= static_cast<int>(sent);
    return true;
}

bool BNetObj::queue(BOutPacket& packet, int headerSize) {
    long long need = packet.writeLen + headerSize;
    // Pending bytes are pushed out first; only if that does not make room does the buffer grow,
    // which counts as an error. With capacity 4194304, a packet needing 1006 bytes would grow it
    // to 4195310.
    if (sendLen + need >= capacity) {
        while (sendLen > 0 && Send()) {
        }
    }
    if (sendLen + need >= capacity) {
        if (errorCount > kMaxErrorCount) {
            BNetUtil::Log("[BNetObj::Send(BOutPacket] Error Count fail.. so disconnect...");
            closeSocket();
            return false;
        }
        ResizeBuffer(static_cast<int>(capacity + need), false);
        AddErrorCount();
    }
    // Taken after any resize, which replaces sendBuf.
    unsigned char* out = sendBuf.get() + sendLen;
    int written = headerSize == BInPacket::kHeaderSize
                      ? packet.Encode(out, headerValues.sendTag, &sendKey, sendKey)
                      : packet.EncodeFor2ByteLength(out, headerValues.sendTag, &sendKey, sendKey);
    sendKey = advanceKey(sendKey);
    sendLen += written;
    return true;
}

bool BNetObj::Send(BOutPacket& packet) { return queue(packet, BInPacket::kHeaderSize); }

bool BNetObj::SendFor2ByteLength(BOutPacket& packet) {
    // The short framing cannot state a longer payload; a cut length would desynchronise the peer.
    if (packet.writeLen > 0xFFFF) return false;
    return queue(packet, BInPacket::kShortHeaderSize);
}

// Looks at the front without consuming it. Word 0x0102 with length field 0x00000108 gives 10, so
// 16 bytes must be held; the 64-bit sum cannot wrap on a huge length.
bool BNetObj::IsFinishRecv() const {
    if (recvLen < BInPacket::kHeaderSize) return false;
    std::uint16_t word = static_cast<std::uint16_t>(recvBuf[0] | (recvBuf[1] << 8));
    std::uint32_t len = (std::uint32_t(recvBuf[2]) | (std::uint32_t(recvBuf[3]) << 8) |
                         (std::uint32_t(recvBuf[4]) << 16) | (std::uint32_t(recvBuf[5]) << 24)) ^
                        word;
    return std::uint64_t(recvLen) >= std::uint64_t(BInPacket::kHeaderSize) + len;
}

bool BNetObj::IsFinishRecvFor2ByteLength() const {
    if (recvLen < BInPacket::kShortHeaderSize) return false;
    std::uint16_t word = static_cast<std::uint16_t>(recvBuf[0] | (recvBuf[1] << 8));
    std::uint16_t len = static_cast<std::uint16_t>((recvBuf[2] | (recvBuf[3] << 8)) ^ word);
    // The sum is taken in 16 bits, as the peer's framing does.
    return recvLen >= static_cast<std::uint16_t>(BInPacket::kShortHeaderSize + len);
}

bool BNetObj::copyPacket(BInPacket& packet, bool shortHeader) {
    bool taken =
        shortHeader ? packet.SetPacketFor2ByteLength(recvBuf.get(), recvLen) : packet.SetPacket(recvBuf.get(), recvLen);
    if (!taken) {
        packet.Clear();
        return false;
    }
    // The upper half of the receive key masks the word: with recvKey 0x12345678 and expected 5,
    // only 0x1231 passes. A refusal leaves key and bytes unchanged, so the next try meets the same
    // packet.
    if (static_cast<std::uint16_t>(packet.header ^ (recvKey >> 16)) != headerValues.expected) {
        BNetUtil::Log("Incorrect packet header sequencing!!!");
        packet.Clear();
        return false;
    }
    lastRecvKey = recvKey;
    // Decrypt gets a copy, since the next key must be hashed from the key as it stood before this
    // packet.
    unsigned long state = recvKey;
    CCipher::Decrypt(packet.Data(), packet.Data(), packet.dataLen, &state);
    recvKey = advanceKey(recvKey);
    ConsumeRecv((shortHeader ? BInPacket::kShortHeaderSize : BInPacket::kHeaderSize) + packet.dataLen);
    return true;
}

bool BNetObj::CopyRecvPakcet(BInPacket& packet) { return copyPacket(packet, false); }

bool BNetObj::CopyRecvPakcetFor2ByteLength(BInPacket& packet) { return copyPacket(packet, true); }

void BNetObj::ConsumeRecv(int n) {
    // A count past the held bytes empties the buffer instead of reading beyond it.
    n = std::clamp(n, 0, recvLen);
    std::memmove(recvBuf.get(), recvBuf.get() + n, recvLen - n);
    recvLen -= n;
}
