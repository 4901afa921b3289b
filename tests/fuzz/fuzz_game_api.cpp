// Any request into the game API's handler: it must answer every one with an envelope
// {"result": int, "data": object or array} and never crash. The input is a request line
// "METHOD PATH", header lines "Name: value", an empty line and the body; "$TOKEN" in a header
// stands for the access token of an account logged in before, so the checks behind the
// token are reached too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameApi.h"

namespace {

constexpr const char* kKey = "0f8e2c1a-6b3d-4e5f-9a7b-1c2d3e4f5a6b";

gameserver::ApiConfig config() {
    gameserver::ApiConfig c;
    c.apiKey = kKey;
    c.remoteConfig["CHANNEL"].append(20240301);
    Json::Value mail;
    mail["title"]["en"] = "Welcome";
    mail["desc"]["en"] = "Gems";
    mail["reward"][0]["index"] = 300002;
    mail["reward"][0]["value"] = 500;
    c.seedMails.append(mail);
    return c;
}

bool isEnvelope(const std::string& body) {
    Json::Value v;
    if (!gameserver::parseJson(body, &v, nullptr) || !v.isObject() || !v["result"].isInt()) return false;
    return v["data"].isObject() || v["data"].isArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gameserver::GameApi api(config());
    api.clock().set(1700000000);
    gameserver::ApiResponse in =
        api.handle({"POST", "/api/v1/auth/login", {{"X-API-KEY", kKey}}, "{\"player_id\":\"f\"}"});
    Json::Value login;
    if (!gameserver::parseJson(in.body, &login, nullptr)) __builtin_trap();
    const std::string token = login["data"]["accessToken"]["accessToken"].asString();

    std::string text(reinterpret_cast<const char*>(data), size);
    gameserver::ApiRequest request;
    std::size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    std::size_t space = line.find(' ');
    request.method = space == std::string::npos ? "POST" : line.substr(0, space);
    request.path = space == std::string::npos ? line : line.substr(space + 1);
    std::size_t at = end == std::string::npos ? text.size() : end + 1;
    while (at < text.size()) {
        std::size_t next = text.find('\n', at);
        std::string header = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next == std::string::npos ? text.size() : next + 1;
        if (header.empty()) break;
        std::size_t colon = header.find(": ");
        if (colon == std::string::npos) continue;
        std::string value = header.substr(colon + 2);
        for (std::size_t p; (p = value.find("$TOKEN")) != std::string::npos;) value.replace(p, 6, token);
        for (std::size_t p; (p = value.find("$KEY")) != std::string::npos;) value.replace(p, 4, kKey);
        request.headers.emplace(header.substr(0, colon), value);
    }
    request.body = text.substr(at);

    gameserver::ApiResponse out = api.handle(request);
    if (!isEnvelope(out.body)) __builtin_trap();
    return 0;
}
