// GameServer: the control route, for tests that run the server as a separate process. It
// offers what the in-process API does (scripted replies, the captured requests, the server
// clock) and answers only loopback peers that send the control key in "X-CONTROL-KEY" (a
// key of its own: a player's API key opens nothing here). Its own requests are not
// captured, and the captured ones it reports have their keys and tokens masked.
//
//   POST /control/script          {"path", "status", "body", "content_type", "gzip", "delay_ms", "drop", "cut_at"}
//   POST /control/scripts/clear
//   GET  /control/requests        {"requests": [{"method", "path", "headers": {name: [values]}, "body"}]}
//   POST /control/requests/clear
//   POST /control/wait            {"count", "timeout_ms"}: result 0 once count requests arrived, -1 on time-out
//   POST /control/clock           {"now": seconds since 1970} or {"advance": seconds}; with
//                                 "hold": true the clock stands at "now" until the next set
//   POST /control/faults          {"rate": 0 to 1}: the injected faults' rate from here on
//                                 (0 switches them off); {"rate", "faults": drawn so far}
#include <httplib.h>
#include <openssl/crypto.h>

#include <cctype>

#include "GameServer.h"

namespace gameserver {

namespace {

bool loopback(const std::string& addr) {
    return addr.compare(0, 4, "127.") == 0 || addr == "::1" || addr.compare(0, 11, "::ffff:127.") == 0;
}

// Header values and body members that carry a secret: reported as "(masked)".
bool secretName(const std::string& name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "authorization" || lower.find("key") != std::string::npos ||
           lower.find("token") != std::string::npos || lower.find("signature") != std::string::npos;
}

void maskSecrets(Json::Value& v) {
    if (v.isObject()) {
        for (const std::string& name : v.getMemberNames()) {
            if (secretName(name))
                v[name] = "(masked)";
            else
                maskSecrets(v[name]);
        }
    } else if (v.isArray()) {
        for (Json::Value& e : v) maskSecrets(e);
    }
}

std::string maskedBody(const std::string& body) {
    Json::Value doc;
    if (body.empty() || !parseJson(body, &doc, nullptr)) return body.empty() ? body : "(not JSON, " + std::to_string(body.size()) + " bytes)";
    maskSecrets(doc);
    return writeCompact(doc);
}

void reply(httplib::Response& res, int status, int resultCode, const Json::Value& extra = Json::Value()) {
    Json::Value body = extra.isObject() ? extra : Json::Value(Json::objectValue);
    body["result"] = resultCode;
    res.status = status;
    res.set_content(writeCompact(body), "application/json; charset=utf-8");
}

}  // namespace

void GameServer::answerControl(const httplib::Request& req, const std::string& requestBody, httplib::Response& res) {
    const std::string& key = m_options.controlKey;
    std::string given = req.get_header_value("X-CONTROL-KEY");
    bool keyOk = !key.empty() && given.size() == key.size() && CRYPTO_memcmp(given.data(), key.data(), key.size()) == 0;
    if (!loopback(req.remote_addr) || !keyOk) {
        log(req.method + " " + req.path + " -> 403 (control)");
        reply(res, 403, result::kAuth);
        return;
    }
    Json::Value body;
    if (!requestBody.empty() && !parseJson(requestBody, &body, nullptr)) {
        reply(res, 400, result::kBadRequest);
        return;
    }
    Fields f(body);
    const std::string& path = req.path;

    if (path == "/control/script" && req.method == "POST") {
        ScriptedReply r;
        std::string target = f.text("path");
        r.status = f.int32("status", 200);
        r.body = f.text("body");
        r.contentType = f.text("content_type", r.contentType);
        r.gzip = f.boolean("gzip");
        r.delayMs = f.int32("delay_ms");
        r.drop = f.boolean("drop");
        r.cutAt = f.int64("cut_at", -1);
        if (f.bad() || target.empty() || r.status < 100 || r.status > 599) {
            reply(res, 400, result::kBadRequest);
            return;
        }
        m_scripts.add(target, r);
        reply(res, 200, result::kOk);
    } else if (path == "/control/scripts/clear" && req.method == "POST") {
        m_scripts.clear();
        reply(res, 200, result::kOk);
    } else if (path == "/control/requests" && req.method == "GET") {
        Json::Value list(Json::arrayValue);
        for (const CapturedRequest& c : m_captured.all()) {
            Json::Value e;
            e["method"] = c.method;
            e["path"] = c.path;
            e["headers"] = Json::Value(Json::objectValue);
            for (const auto& [name, value] : c.headers) e["headers"][name].append(secretName(name) ? "(masked)" : value);
            e["body"] = maskedBody(c.body);
            list.append(e);
        }
        Json::Value out;
        out["requests"] = list;
        reply(res, 200, result::kOk, out);
    } else if (path == "/control/requests/clear" && req.method == "POST") {
        m_captured.clear();
        reply(res, 200, result::kOk);
    } else if (path == "/control/wait" && req.method == "POST") {
        int count = f.int32("count");
        int timeout = f.int32("timeout_ms", 10000);
        if (f.bad() || count < 0 || timeout < 0 || timeout > 60000) {
            reply(res, 400, result::kBadRequest);
            return;
        }
        // In short steps, so that stop() is not held up by a waiting caller.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
        bool arrived = false;
        while (!(arrived = m_captured.waitFor(static_cast<std::size_t>(count), std::chrono::milliseconds(100))) &&
               !m_stopping && std::chrono::steady_clock::now() < until) {
        }
        Json::Value out;
        out["count"] = static_cast<Json::UInt64>(m_captured.arrived());
        reply(res, 200, arrived ? result::kOk : result::kBadRequest, out);
    } else if (path == "/control/clock" && req.method == "POST") {
        if (f.has("now") && f.boolean("hold"))
            m_api.clock().hold(f.uint64("now"));
        else if (f.has("now"))
            m_api.clock().set(f.uint64("now"));
        if (f.has("advance")) m_api.clock().advance(f.int64("advance"));
        if (f.bad()) {
            reply(res, 400, result::kBadRequest);
            return;
        }
        Json::Value out;
        out["now"] = Json::UInt64(m_api.clock().now());
        reply(res, 200, result::kOk, out);
    } else if (path == "/control/faults" && req.method == "POST") {
        const double rate = body.isObject() && body["rate"].isNumeric() ? body["rate"].asDouble() : -1;
        if (!(rate >= 0 && rate <= 1)) {
            reply(res, 400, result::kBadRequest);
            return;
        }
        m_faults.setRate(rate);
        log("faults at " + std::to_string(rate) + " from here on");
        Json::Value out;
        out["rate"] = m_faults.options().rate;
        out["faults"] = m_faults.total();
        reply(res, 200, result::kOk, out);
    } else {
        reply(res, 404, result::kUnknownEndpoint);
    }
}

}  // namespace gameserver
