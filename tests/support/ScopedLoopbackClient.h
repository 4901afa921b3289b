#pragma once
// The process's game API client aimed at the project's own test server on loopback with the
// test CA, as a test device. A login synchronises the game clock with the server's, so the
// clock's server offset is put back, with the client gone, at the end of the scope. Only test
// programs that link gameserver_lib include this header.
#include <json/json.h>

#include <string>

#include "engine/RXTime.h"
#include "online/ApiSettings.h"
#include "online/HttpRequestInfo.h"
#include "support/TestGameServer.h"

namespace testsupport {

inline ApiSettings loopbackSettings(TestGameServer& server, const std::string& deviceId,
                                    const std::string& nickname = "tester") {
    ApiSettings s;
    s.baseUrl = server.url("/api/");
    s.apiKey = server.apiKey();
    s.caFile = testCaFile();
    s.appId = "org.example.test";
    s.loginNickname = nickname;
    s.loginToken = "t_abcdefghijklmnopqrstuvwxyz01234";
    s.loginDeviceId = deviceId;
    return s;
}

class ScopedLoopbackClient {
public:
    explicit ScopedLoopbackClient(TestGameServer& server, const std::string& deviceId = "10000000001",
                                  const std::string& nickname = "tester") {
        m_hadOffset = app::RelTime.get(m_previousOffset);
        HttpRequestInfo::destroyInstance();
        HttpRequestInfo::pInstance = new HttpRequestInfo(loopbackSettings(server, deviceId, nickname));
    }
    ~ScopedLoopbackClient() {
        HttpRequestInfo::destroyInstance();
        if (m_hadOffset)
            app::RelTime.set(m_previousOffset);
        else
            app::RelTime.clear();
    }
    ScopedLoopbackClient(const ScopedLoopbackClient&) = delete;
    ScopedLoopbackClient& operator=(const ScopedLoopbackClient&) = delete;

    HttpRequestInfo* client() const { return HttpRequestInfo::pInstance; }

    // The login as its worker runs it, apply step included; on failure client()->errorText says why.
    bool login() {
        HttpRequestInfo::ApplyStep apply;
        if (!client()->httpRequestLogin(&apply)) return false;
        if (apply) apply();
        return true;
    }

    // One request on this thread with the reply's data into data, then its apply step.
    bool call(const std::string& path, const Json::Value& body, Json::Value* data = nullptr) {
        HttpRequestInfo::ApplyStep apply;
        const bool ok = client()->request(
            path, HttpRequestInfo::makeBody(body),
            [data](const Json::Value& reply) -> HttpRequestInfo::ApplyStep {
                if (data) *data = reply;
                return {};
            },
            &apply);
        if (ok && apply) apply();
        return ok;
    }

private:
    _FILETIME m_previousOffset{};
    bool m_hadOffset = false;
};

}  // namespace testsupport
