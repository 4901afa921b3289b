#pragma once
// Abstract base of a protocol client of the packet socket library. The derived client sets
// the header mode, supplies the five event handlers and calls NetProcess() repeatedly from
// its own loop; each call selects over the one connection (with the time-out StartUp set)
// and moves it along: none -> connect requested -> connected, awaiting the server's
// handshake record (by default) -> connected; any failure cleans up back to none.
//
// Handshake record (little-endian): 16-bit size n of what follows (at most 128, at least
// the 10 bytes of value and keys), 16-bit value (bits 0-14 a number, bit 15 a flag), 32-bit
// send key, 32-bit receive key, the rest. One thread drives a client; nothing is locked.
#include <sys/select.h>

#include <memory>

#include "online/BInPacket.h"
#include "online/BNetObj.h"
#include "online/BNetUtil.h"

class BOutPacket;

class BNetClient {
public:
    static constexpr int kHandshakeMax = 128;
    static constexpr int kHandshakeMin = 10;
    // Header mode that selects the 6-byte framing; any other value selects the 4-byte one.
    static constexpr int kLongHeaderMode = 2;

    BNetClient();
    virtual ~BNetClient();
    BNetClient(const BNetClient&) = delete;
    BNetClient& operator=(const BNetClient&) = delete;

    virtual bool Send(BOutPacket& packet);
    virtual bool NetProcess();
    virtual bool ProcessConnectAuthenticate();
    virtual void CleanUp();
    virtual void ClearSet();
    virtual void RegSelectObject();
    virtual bool ProcessConnect();
    virtual bool ProcessIO();
    virtual bool ProcessIOFor2ByteLength();

    virtual void OnConnected(BNetObj* connection) = 0;
    virtual void OnAuthenticated(bool ok, int value, bool flag) = 0;
    virtual void OnConnectFailed(BNetObj* connection) = 0;
    virtual void OnDisconnected(BNetObj* connection) = 0;
    virtual void OnReceive(BNetObj* connection, BInPacket& packet) = 0;

    bool StartUp(unsigned sec, unsigned usec);
    void ShutDown();
    bool Connect(const char* host, unsigned short port, bool resolveName, bool nonBlocking);
    bool IsConnected() const { return connection && connection->connected; }
    int GracefulShutDown() { return connection ? connection->GracefulShutdown() : -1; }
    void Disconnect() {
        if (connection) connection->Disconnect();
    }

    bool sent = false;
    int headerMode = 0;
    std::unique_ptr<BNetObj> connection;
    BInPacket recvPacket;
    bool connectRequested = false;
    bool authenticateOnConnect = true;
    bool awaitingAuthentication = false;
    fd_set readSet;
    fd_set writeSet;
    fd_set errorSet;
    int maxSocket = -1;
    timeval selectTimeout{0, 0};
    int packetLimit = 16;
    // The header words of the server this client talks to; given to each new connection.
    BNetHeaderValues headerValues;

private:
    bool processIO(bool shortHeader);
};
