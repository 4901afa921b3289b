#include "HostChecks.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "online/ApiSettings.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A path of the command line, as the shell gave it: against the working directory.
void resolve(std::string* path) {
    if (path->empty() || fs::path(*path).is_absolute()) return;
    std::error_code ec;
    const fs::path absolute = fs::absolute(*path, ec);
    if (!ec) *path = absolute.lexically_normal().string();
}

// A regular file that can be opened; false with the reason naming what it is for.
bool readableFile(const std::string& path, const std::string& what, std::string* reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        *reason = "the " + what + " " + path + " does not exist";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        *reason = "the " + what + " " + path + " is not a file";
        return false;
    }
    if (!std::ifstream(path, std::ios::binary)) {
        *reason = "the " + what + " " + path + " cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool checkServerUrl(const std::string& url, std::string* reason) {
    auto refuse = [&](const std::string& why) {
        *reason = "the server address \"" + url + "\" " + why + " (e.g. https://127.0.0.1:8200/api/)";
        return false;
    };
    for (const char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return refuse("holds a blank or a control character");
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return refuse("does not start with https://");
    const std::size_t slash = url.find('/', scheme.size());
    if (slash == std::string::npos) return refuse("has no path");
    const std::string authority = url.substr(scheme.size(), slash - scheme.size());
    if (authority.find('@') != std::string::npos) return refuse("names a user");
    std::string host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return refuse("has an unclosed [ in its host");
        host = authority.substr(0, close + 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return refuse("has text after its host");
        if (!rest.empty()) port = rest.substr(1);
        if (rest == ":") return refuse("has an empty port");
    } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return refuse("has an empty port");
    }
    if (host.empty() || host == "[]") return refuse("has no host");
    for (const char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '[' && c != ']' && c != ':')
            return refuse("has a host that is not a name or an address");
    if (!port.empty()) {
        if (port.size() > 5) return refuse("has a port out of range");
        for (const char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return refuse("has a port that is not a number");
        const int number = std::stoi(port);
        if (number < 1 || number > 65535) return refuse("has a port out of range");
    }
    if (url.back() != '/') return refuse("does not end with /");
    if (url.find_first_of("?#") != std::string::npos) return refuse("holds a query or a fragment");
    return true;
}

bool checkCaFile(const std::string& path, std::string* reason) {
    if (!readableFile(path, "CA file", reason)) return false;
    // A certificate bundle is small; the marker is all that is looked for here: whether the
    // certificate is the server's is for the connection to say.
    std::ifstream in(path, std::ios::binary);
    std::string text(64 * 1024, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        *reason = "the CA file " + path + " holds no PEM certificate";
        return false;
    }
    return true;
}

bool checkStartOptions(HostOptions* options, std::string* reason) {
    resolve(&options->caFile);
    resolve(&options->apiKeyFile);
    if (!checkServerUrl(options->serverUrl, reason)) return false;
    if (!options->caFile.empty() && !checkCaFile(options->caFile, reason)) return false;
    if (!options->apiKeyFile.empty()) {
        if (!readableFile(options->apiKeyFile, "API key file", reason)) return false;
        std::string key, error;
        if (!ApiSettings::readKeyFile(options->apiKeyFile, &key, &error)) {
            *reason = error;
            return false;
        }
    }
    if (!options->scriptFile.empty() && !readableFile(options->scriptFile, "session script", reason)) return false;
    return true;
}

}  // namespace host
