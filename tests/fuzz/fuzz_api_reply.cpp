// A game API reply of any bytes, read as a request member reads it after its transfer: it
// either fails as a reply that does not parse (the text only, the code kept), fails with the
// server's own result code, or succeeds with the reader having run on its "data"; never
// anything else, and never a crash or an exception out of the client.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "online/HttpRequestInfo.h"

namespace {

HttpRequestInfo* client() {
    static HttpRequestInfo* c = new HttpRequestInfo(ApiSettings{});
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    HttpRequestInfo* c = client();
    c->errorCode = 0;
    c->errorText.clear();
    bool readerRan = false;
    // Reads fields as the endpoint members do: each as the type it is asked for.
    auto reader = [&](const Json::Value& d) -> HttpRequestInfo::ApplyStep {
        readerRan = true;
        const int n = d["n"].asInt();
        const std::string text = d["text"].asString();
        const bool flag = d["flag"].asBool();
        long long sum = 0;
        for (const Json::Value& v : d["list"]) sum += v["value"].asInt64();
        return [n, text, flag, sum] { (void)n, (void)text, (void)flag, (void)sum; };
    };
    HttpRequestInfo::ApplyStep apply;
    const bool ok = c->readReply(reply, reader, &apply);
    if (ok) {
        if (!readerRan || !apply || c->errorCode != 0 || !c->errorText.empty()) __builtin_trap();
        apply();
    } else if (c->errorText == HttpRequestInfo::kParserFailedText) {
        if (c->errorCode != 0) __builtin_trap();
    } else if (c->errorCode == 0 || readerRan) {
        __builtin_trap();
    }
    return 0;
}
