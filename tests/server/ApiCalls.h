#pragma once
// The game API as the server tests call it over real TLS: a request with the API key (and a
// bearer token when given), and the token a login's reply carries.
#include <string>
#include <vector>

#include "HttpClient.h"
#include "support/TestGameServer.h"

namespace apicalls {

inline HttpCall call(testsupport::TestGameServer& server, const std::string& key, const std::string& endpoint,
                     const std::string& body, const std::string& token = std::string(),
                     std::vector<std::string> extra = {}) {
    HttpCall c;
    c.url = server.url("/api/" + endpoint);
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-API-KEY: " + key};
    if (!token.empty()) c.headers.push_back("Authorization: Bearer " + token);
    for (std::string& h : extra) c.headers.push_back(std::move(h));
    c.body = body;
    return c;
}

// A JSON call with the server's own key and the extra headers (a token among them, if any).
inline HttpCall jsonCall(testsupport::TestGameServer& server, const std::string& endpoint, const std::string& body,
                         std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), "Content-Type: application/json");
    return call(server, server.apiKey(), endpoint, body, std::string(), std::move(extra));
}

inline HttpReply send(testsupport::TestGameServer& server, const std::string& key, const std::string& endpoint,
                      const std::string& body, const std::string& token = std::string()) {
    return perform(call(server, key, endpoint, body, token));
}

inline std::string tokenOf(const Json::Value& loginReply) {
    return loginReply["data"]["accessToken"]["accessToken"].asString();
}

// A login of player (made on its first login); its token.
inline std::string login(testsupport::TestGameServer& server, const std::string& key, const std::string& player) {
    return tokenOf(send(server, key, "v1/auth/login", "{\"player_id\":\"" + player + "\"}").json());
}

}  // namespace apicalls
