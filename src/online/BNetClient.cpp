/*
 * Drives one connection through select: NetProcess registers the socket, waits, then finishes a
 * pending connect, reads the handshake or exchanges packets, as the flags demand. Connect creates
 * the connection and sets those flags. Send normally only queues, and the bytes leave in a later
 * packet exchange. When one of these steps fails, a handler is told first and CleanUp then
 * destroys the connection, so handlers must not keep the pointer they get.
 */
#include "online/BNetClient.h"

#include <cerrno>

#include "online/BOutPacket.h"

BNetClient::BNetClient() { ClearSet(); }

BNetClient::~BNetClient() = default;

void BNetClient::ClearSet() {
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&errorSet);
}

// Destroying the connection closes its socket. authenticateOnConnect goes back to true, so a
// client that wants no handshake must clear it after StartUp or CleanUp. Header mode, time-out and
// header values are kept.
void BNetClient::CleanUp() {
    connection.reset();
    maxSocket = -1;
    recvPacket.readPos = 0;
    connectRequested = false;
    awaitingAuthentication = false;
    authenticateOnConnect = true;
    ClearSet();
}

bool BNetClient::StartUp(unsigned sec, unsigned usec) {
    CleanUp();
    selectTimeout.tv_sec = sec;
    selectTimeout.tv_usec = usec;
    return true;
}

void BNetClient::ShutDown() { CleanUp(); }

// Refuses while a connection object exists, until CleanUp drops it. The blocking path accepts only
// a numeric IPv4 address, so names need resolveName there; the other path looks names up itself.
bool BNetClient::Connect(const char* host, unsigned short port, bool resolveName, bool nonBlocking) {
    if (connection) return false;
    connection = std::make_unique<BNetObj>(headerValues);
    std::string address = resolveName ? BNetUtil::DomainToIP(host ? host : "") : std::string(host ? host : "");
    if (nonBlocking) {
        if (!connection->ConnectNonBlock(address.c_str(), port)) return false;
        connectRequested = true;
        return true;
    }
    if (!connection->ConnectBlock(address.c_str(), port, true)) {
        OnConnectFailed(connection.get());
        return false;
    }
    OnConnected(connection.get());
    // Read after OnConnected, so that handler can still switch the handshake off.
    if (authenticateOnConnect) awaitingAuthentication = true;
    return true;
}

bool BNetClient::Send(BOutPacket& packet) {
    if (!connection) return false;
    sent = true;
    return headerMode == kLongHeaderMode ? connection->Send(packet) : connection->SendFor2ByteLength(packet);
}

void BNetClient::RegSelectObject() {
    ClearSet();
    maxSocket = -1;
    // A socket past FD_SETSIZE cannot go into an fd_set without writing past it.
    if (connection && (connectRequested || connection->connected) && connection->sock >= 0 &&
        connection->sock < FD_SETSIZE) {
        FD_SET(connection->sock, &readSet);
        FD_SET(connection->sock, &writeSet);
        FD_SET(connection->sock, &errorSet);
        maxSocket = connection->sock;
        return;
    }
    BNetUtil::Log("[BNetClient::RegSelectObject] Fatal error.. IsRequestConnection:%d IsConnected:%d",
                  connectRequested ? 1 : 0, connection && connection->connected ? 1 : 0);
    CleanUp();
}

bool BNetClient::NetProcess() {
    if (!connection) return false;
    RegSelectObject();
    if (!connection) return false;
    // Linux select writes the remaining time into its argument; a copy keeps selectTimeout whole
    // for the next call.
    timeval timeout = selectTimeout;
    if (select(maxSocket + 1, &readSet, &writeSet, &errorSet, &timeout) == -1) {
        BNetUtil::Log("[BNetClient::NetProcess] select return error:%d", errno);
        return false;
    }
    if (connectRequested) {
        if (!ProcessConnect()) {
            CleanUp();
            return false;
        }
        // Still connecting, or connected without a handshake: packets wait for the next call.
        // Otherwise the handshake is tried at once.
        if (!awaitingAuthentication) return true;
    }
    if (connection->connected && !awaitingAuthentication) {
        bool ok = headerMode == kLongHeaderMode ? ProcessIO() : ProcessIOFor2ByteLength();
        if (ok) return true;
        OnDisconnected(connection.get());
        CleanUp();
        return false;
    }
    if (awaitingAuthentication) {
        if (ProcessConnectAuthenticate()) return true;
        OnAuthenticated(false, 0, false);
        CleanUp();
        return false;
    }
    return true;
}

bool BNetClient::ProcessConnect() {
    BNetObj* c = connection.get();
    if (c && c->sock >= 0 && !FD_ISSET(c->sock, &errorSet)) {
        if (!FD_ISSET(c->sock, &writeSet)) return true;  // still connecting
        // A socket also turns writable when its connect failed. Reading tells the cases apart: an
        // error gives -1, a new connection 0 or early bytes, which stay buffered for the
        // handshake.
        if (c->Recv() >= 0) {
            c->connected = true;
            connectRequested = false;
            OnConnected(c);
            if (authenticateOnConnect) awaitingAuthentication = true;
            return true;
        }
    }
    if (c) c->connected = false;
    connectRequested = false;
    OnConnectFailed(c);
    return false;
}

bool BNetClient::ProcessConnectAuthenticate() {
    BNetObj* c = connection.get();
    if (!c || !c->connected || FD_ISSET(c->sock, &errorSet)) return false;
    if (FD_ISSET(c->sock, &readSet) && c->Recv() < 0) return false;
    if (c->recvLen < 2) return true;
    const unsigned char* p = c->RecvData();
    int size = p[0] | (p[1] << 8);
    // The value and both keys must lie inside the record.
    if (size > kHandshakeMax || size < kHandshakeMin) return false;
    // An incomplete record is no failure; its bytes stay for a later call. Size 14 needs 16 bytes
    // held, all dropped below, though only the first 12 are used.
    if (c->recvLen < size + 2) return true;
    auto u32 = [p](int at) {
        return std::uint32_t(p[at]) | (std::uint32_t(p[at + 1]) << 8) | (std::uint32_t(p[at + 2]) << 16) |
               (std::uint32_t(p[at + 3]) << 24);
    };
    int value = p[2] | (p[3] << 8);
    c->sendKey = u32(4);
    c->recvKey = u32(8);
    c->ConsumeRecv(size + 2);
    awaitingAuthentication = false;
    // A value of 0x8005 is reported as 5 with the flag true.
    OnAuthenticated(true, value & 0x7FFF, (value & 0x8000) != 0);
    return true;
}

bool BNetClient::ProcessIO() { return processIO(false); }

bool BNetClient::ProcessIOFor2ByteLength() { return processIO(true); }

bool BNetClient::processIO(bool shortHeader) {
    BNetObj* c = connection.get();
    if (!c || !c->connected || FD_ISSET(c->sock, &errorSet)) return false;
    if (FD_ISSET(c->sock, &readSet) && c->Recv() < 0) return false;
    // Packets left over by the limit of an earlier call are taken even when nothing new came
    // in, or they would wait for the peer's next bytes. The count starts at -1 and is compared
    // after each packet: 17 packets a call at most.
    int count = -1;
    while (shortHeader ? c->IsFinishRecvFor2ByteLength() : c->IsFinishRecv()) {
        bool taken = shortHeader ? c->CopyRecvPakcetFor2ByteLength(recvPacket) : c->CopyRecvPakcet(recvPacket);
        if (taken) {
            OnReceive(c, recvPacket);
            // The handler may have cleaned up, leaving c dangling. Returning true keeps NetProcess
            // from using a connection that is gone.
            if (!connection) return true;
            c = connection.get();
        } else {
            recvPacket.readPos = 0;
            c->AddErrorCount();
            if (!c->connected) return false;
        }
        if (++count >= packetLimit) break;
    }
    if (c->sendLen > 0 && FD_ISSET(c->sock, &writeSet)) {
        // A send that fails while still connected, such as on a full socket buffer, keeps its
        // bytes for a later call.
        if (!c->Send() && !c->connected) return false;
    }
    return true;
}
