// gameprobe: a plain libcurl client that shows the local game server at work until the game's
// own host can: it reads the remote configuration, logs in, asks for the save documents and
// downloads every content file the configuration lists, printing what happened. TLS peer and
// host verification stay on; the CA file is an argument. The API key and the access token are
// never printed.
//   gameprobe --origin https://127.0.0.1:PORT --ca ca.pem --api-key-file FILE --out FOLDER [--player-id ID]
#include <curl/curl.h>
#include <minizip/unzip.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GameState.h"
#include "Json.h"

namespace {

// Filled by main from pairs of command-line arguments. The key is the content of a file, with
// trailing newlines and spaces removed before the first request, because it goes into a header
// line as it stands.
struct Options {
    std::string origin, ca, key, out, playerId = "probe-player";
};

// The two numbers are read together: code tells whether the transfer itself worked, and status
// stays 0 when no HTTP response came back at all.
struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

// libcurl may hand over one body in several pieces, so each call adds to the string. The returned
// count must equal the bytes offered, or libcurl ends the transfer with a write error.
size_t append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Makes one blocking request on a handle of its own. A null body gives a GET, any other a POST,
// and an empty token leaves out the Authorization header. Failures are never thrown or printed
// here: they travel in the Reply, and data() or the download loop reports them.
Reply send(const Options& o, const std::string& path, const std::string* body, const std::string& token) {
    Reply r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.code = CURLE_FAILED_INIT;
        return r;
    }
    // curl_slist_append copies each text, so the temporary strings may go at once. The list itself
    // is only referenced by the handle and must live until curl_easy_perform has returned.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, ("X-API-KEY: " + o.key).c_str());
    if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    std::string url = o.origin + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CAINFO, o.ca.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl match the certificate's name against the host in the URL, on top
    // of checking the chain against the CA file.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // This limit covers the whole transfer, connecting included, so a content file that needs more
    // than 60 seconds ends as a timeout error.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    if (body) {
        // libcurl keeps this pointer without copying the text, so the caller's string must stay
        // unchanged until the transfer is over. The size is given so that libcurl need not measure
        // the text.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    r.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

// The reply's "data" when the transfer worked and "result" is 0; says why otherwise.
bool data(const char* what, const Reply& r, Json::Value* out) {
    Json::Value doc;
    if (r.code != CURLE_OK) {
        std::printf("probe: %s failed: %s\n", what, curl_easy_strerror(r.code));
        return false;
    }
    // The HTTP status does not decide anything here. It is printed so that an error page can be
    // told from a damaged reply.
    if (!gameserver::parseJson(r.body, &doc, nullptr) || !doc.isObject()) {
        std::printf("probe: %s: HTTP %ld, not JSON\n", what, r.status);
        return false;
    }
    // A missing "result" counts as 0, so an object with neither "result" nor "data" succeeds and
    // hands back a null value.
    if (doc.get("result", 0).asInt() != 0) {
        std::printf("probe: %s: result %d\n", what, doc["result"].asInt());
        return false;
    }
    *out = doc["data"];
    return true;
}

// Gives one text for each archive entry, such as "a.bin (120 bytes)", with the unpacked size. The
// list is empty both for an archive without entries and for a file that does not open as one.
std::vector<std::string> zipEntries(const std::string& path) {
    std::vector<std::string> names;
    unzFile zf = unzOpen64(path.c_str());
    if (!zf) return names;
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        names.push_back(std::string(name) + " (" + std::to_string(info.uncompressed_size) + " bytes)");
    }
    unzClose(zf);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string keyFile;
    // Options are read as name and value pairs, so a last name without a value is not looked at.
    // The check below then catches it if the option was a needed one.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--origin")
            o.origin = argv[i + 1];
        else if (arg == "--ca")
            o.ca = argv[i + 1];
        else if (arg == "--api-key-file")
            keyFile = argv[i + 1];
        else if (arg == "--out")
            o.out = argv[i + 1];
        else if (arg == "--player-id")
            o.playerId = argv[i + 1];
    }
    // The key file is read last, and only when the four needed options are there.
    if (o.origin.empty() || o.ca.empty() || keyFile.empty() || o.out.empty() ||
        !gameserver::readWholeFile(keyFile, &o.key)) {
        std::fprintf(stderr, "usage: gameprobe --origin URL --ca FILE --api-key-file FILE --out FOLDER\n");
        return 2;
    }
    while (!o.key.empty() && (o.key.back() == '\n' || o.key.back() == ' ')) o.key.pop_back();
    // Runs once, before the first handle is made, and is paired with curl_global_cleanup at the
    // end.
    curl_global_init(CURL_GLOBAL_ALL);

    Json::Value remote;
    if (!data("remote configuration", send(o, "/api/v1/auth/remote_data", nullptr, ""), &remote)) return 1;
    std::printf("probe: remote configuration with %u keys\n", remote["remote"].size());

    Json::Value login;
    login["player_id"] = o.playerId;
    login["nickname"] = "Probe";
    login["login_type"] = "none";
    login["app_id"] = "local.probe";
    login["is_native"] = true;
    login["rank_index"] = 0;
    std::string body = login.toStyledString();
    Json::Value reply;
    if (!data("login", send(o, "/api/v1/auth/login", &body, ""), &reply)) return 1;
    std::string token = reply["accessToken"]["accessToken"].asString();
    std::printf("probe: logged in: account %llu \"%s\", %u asset counters, %u mails, token valid until %llu\n",
                static_cast<unsigned long long>(reply["user"]["account_id"].asUInt64()),
                reply["user"]["nickname"].asString().c_str(), reply["user"]["assets"].size(), reply["mails"].size(),
                static_cast<unsigned long long>(reply["accessToken"]["accessTokenExpiredAt"].asUInt64()));

    std::string ask = "{\"savedata\":[\"player_battle\",\"unit\"]}";
    Json::Value saves;
    if (!data("save download", send(o, "/api/v1/user/get/savedata", &ask, token), &saves)) return 1;
    // A name whose value is null has no document. With {"player_battle": {...}, "unit": null} the
    // line below reports 2 names and 1 document.
    int held = 0;
    for (const std::string& name : saves.getMemberNames()) held += !saves[name].isNull();
    std::printf("probe: save download: %u names asked, %d documents held\n", saves.size(), held);

    // A failed file is counted and the loop goes on, so one run reports on the whole list. Any
    // failure makes the exit status 1.
    int failures = 0;
    for (const Json::Value& version : remote["remote"]["CDN_AZ"]) {
        for (const Json::Value& file : version["FILES"]) {
            std::string name = file["N"].asString() + ".zip";
            // With VER 3 and N "map" the path is /gl/3/map.zip and the file lands in the output
            // folder as map.zip.
            std::string path = "/gl/" + std::to_string(version["VER"].asInt()) + "/" + name;
            Reply r = send(o, path, nullptr, "");
            std::string target = o.out + "/" + name;
            std::string error;
            // The tests run in this order so that only the body of a complete 200 reply is written
            // to disk. The error text is filled by the writing step, so for another status the
            // HTTP number in the message is what tells the cause.
            if (r.code != CURLE_OK || r.status != 200 || !gameserver::writeFileAtomically(target, r.body, &error)) {
                std::printf("probe: download %s failed (%s, HTTP %ld)\n", path.c_str(),
                            r.code != CURLE_OK ? curl_easy_strerror(r.code) : error.c_str(), r.status);
                ++failures;
                continue;
            }
            std::printf("probe: downloaded %s: %zu bytes -> %s\n", path.c_str(), r.body.size(), target.c_str());
            for (const std::string& entry : zipEntries(target)) std::printf("probe:   %s\n", entry.c_str());
        }
    }
    curl_global_cleanup();
    return failures ? 1 : 0;
}
