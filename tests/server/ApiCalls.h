#pragma once
// The game API as the server tests call it over real TLS: a request with the API key (and a
// bearer token when given), and the token a login's reply carries.
#include <json/json.h>
#include <sqlite3.h>

#include <memory>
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

// The game log the state file at path holds for player, oldest first (the store alone keeps
// it); read with a connection of the caller's own.
inline Json::Value storedGameLog(const std::string& path, const std::string& player) {
    Json::Value log(Json::arrayValue);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT entry FROM game_log JOIN accounts ON accounts.id = game_log.account "
                           "WHERE accounts.player_id = ? ORDER BY seq",
                           -1, &q, nullptr);
        sqlite3_bind_text(q, 1, player.c_str(), -1, SQLITE_TRANSIENT);
        Json::CharReaderBuilder reader;
        while (q && sqlite3_step(q) == SQLITE_ROW) {
            const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            Json::Value entry;
            std::string error;
            std::unique_ptr<Json::CharReader> parse(reader.newCharReader());
            if (parse->parse(text.data(), text.data() + text.size(), &entry, &error)) log.append(entry);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return log;
}

}  // namespace apicalls
