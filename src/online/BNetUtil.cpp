/*
 * Wraps POSIX socket calls on a descriptor that the caller opens and closes; the only state is the
 * static pair of buffer sizes, which GetNetworkBuf overwrites for whichever socket it was given
 * last.
 */
#include "online/BNetUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

int BNetUtil::recvBufSize = 0;
int BNetUtil::sendBufSize = 0;

bool BNetUtil::SetOptSocket(int sock) {
    int on = 1;
    // Each result is kept before the two are combined, so the linger option is still tried when
    // this one fails.
    bool reuse = setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
    linger off{};
    off.l_onoff = 1;  // on with zero time: close drops what is unsent at once
    off.l_linger = 0;
    bool linger = setsockopt(sock, SOL_SOCKET, SO_LINGER, &off, sizeof off) == 0;
    return reuse && linger;
}

bool BNetUtil::SetNonBlock(int sock) {
    // F_SETFL replaces the whole flag set, so the current flags are read first and kept. A failed
    // read gives -1 and nothing is written.
    int flags = fcntl(sock, F_GETFL, 0);
    return flags >= 0 && fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool BNetUtil::SetBlock(int sock) {
    int flags = fcntl(sock, F_GETFL, 0);
    return flags >= 0 && fcntl(sock, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

void BNetUtil::GetNetworkBuf(int sock) {
    socklen_t len = sizeof recvBufSize;
    getsockopt(sock, SOL_SOCKET, SO_RCVBUF, &recvBufSize, &len);
    // getsockopt stores the size it wrote in len, so len is set again for the second call.
    len = sizeof sendBufSize;
    getsockopt(sock, SOL_SOCKET, SO_SNDBUF, &sendBufSize, &len);
}

std::string BNetUtil::DomainToIP(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return "";
    char text[INET_ADDRSTRLEN] = {0};
    const auto* addr = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
    std::string out = inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text) ? text : "";
    freeaddrinfo(list);
    return out;
}

void BNetUtil::Log(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut; the line still ends with a zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    platform::log(std::string("BNetwork: ") + line);
}
