#pragma once
// A plain libcurl client for the server tests: one blocking transfer with peer and host
// verification on, as the game makes them.
#include <curl/curl.h>

#include <optional>
#include <string>
#include <vector>

#include "Json.h"

struct HttpCall {
    std::string method = "POST";
    std::string url;
    std::vector<std::string> headers;
    std::optional<std::string> body;
    std::string caFile;
    long timeoutMs = 10000;
    std::vector<std::string> resolve;  // CURLOPT_RESOLVE entries ("host:port:address")
    bool decodeContent = true;         // accept and decode every encoding libcurl knows
};

struct HttpReply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;

    bool ok() const { return code == CURLE_OK; }
    // The parsed body; null when it is not JSON.
    Json::Value json() const {
        Json::Value v;
        if (!gameserver::parseJson(body, &v, nullptr)) return Json::Value();
        return v;
    }
};

HttpReply perform(const HttpCall& call);
