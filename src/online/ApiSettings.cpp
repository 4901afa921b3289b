/*
 * Builds the game API's settings in layers: the deployment file under the resource root first,
 * then the stored user settings, which replace a value where they hold a usable one. The key
 * itself is read last, because either layer may name the key file. Problems are logged and do not
 * stop the load, so the caller gets settings back even if the deployment file or the key is
 * missing, and an empty apiKey shows that no key was taken.
 */
#include "online/ApiSettings.h"

#include <cctype>
#include <fstream>
#include <limits>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

// Reasons are collected in one text, parted by "; ", so a single log line can name several bad
// fields. Callers that pass null get only the true or false result.
void addReason(std::string* error, const std::string& reason) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += reason;
}

bool textField(const Json::Value& document, const char* name, std::string* out, std::string* error) {
    // An absent field is not an error and leaves the value as it was. Callers that must tell
    // absent from empty have to ask isMember themselves.
    if (!document.isMember(name)) return true;
    const Json::Value& v = document[name];
    if (!v.isString()) {
        addReason(error, std::string(name) + ": expected a text");
        return false;
    }
    *out = v.asString();
    return true;
}

bool positiveMs(const Json::Value& document, const char* name, long* out, std::string* error) {
    if (!document.isMember(name)) return true;
    const Json::Value& v = document[name];
    // Whole numbers count even when written as 5000.0, while 1.5, 0 and negative numbers are
    // refused. The upper limit is the largest int, 2,147,483,647 ms or almost 25 days.
    if (!v.isIntegral() || v.asLargestInt() <= 0 || v.asLargestInt() > std::numeric_limits<int>::max()) {
        addReason(error, std::string(name) + ": expected a positive number of milliseconds");
        return false;
    }
    *out = static_cast<long>(v.asLargestInt());
    return true;
}

// A positive millisecond setting; absent, empty or unusable leaves value as it is.
void msSetting(platform::UserDefault* settings, const char* key, long* value) {
    const std::string text = settings->getStringForKey(key);
    if (text.empty()) return;
    std::size_t used = 0;
    long long v = 0;
    try {
        // stoll stops at the first character it cannot use, and used tells how far it got. For
        // "5000ms" it returns 5000 with used = 4, which differs from the text's length of 6, so
        // the setting is refused.
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        // The text is not empty here, so a count of 0 can never match its length and the check
        // below refuses it.
        used = 0;
    }
    if (used != text.size() || v <= 0 || v > std::numeric_limits<int>::max()) {
        platform::log(std::string("game API settings: ") + key + " is not a positive number of milliseconds");
        return;
    }
    *value = static_cast<long>(v);
}

void textSetting(platform::UserDefault* settings, const char* key, std::string* value) {
    const std::string text = settings->getStringForKey(key);
    // Empty means not set, so a stored setting can replace a deployment value but cannot blank it.
    if (!text.empty()) *value = text;
}

}  // namespace

std::string ApiSettings::underRoot(const std::string& name, const std::string& root) {
    // An empty name stays empty, so that an unset path can still be told from a set one. Other
    // relative names are appended without a separator, so the root has to bring its own: "/app/"
    // and "ca.pem" give "/app/ca.pem".
    if (name.empty() || name.front() == '/') return name;
    return root + name;
}

bool ApiSettings::isKeyForm(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes part the 36 characters into groups of 8, 4, 4, 4 and 12 hex digits. Letters
        // are taken in either case.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

bool ApiSettings::readKeyFile(const std::string& path, std::string* key, std::string* error) {
    // The key is cleared first, so a failure on any path below leaves it empty and not with an
    // earlier value.
    key->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        addReason(error, "the API key file " + path + " cannot be read");
        return false;
    }
    // A key is 36 characters; a file much longer than that is not a key file.
    std::string text(128, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream into a failed state although its bytes were
    // read, so the count from gcount decides and not the stream's state.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Blanks and line breaks around the key are trimmed, so a file that ends with a newline is
    // accepted.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
    // The text goes into a header line: only the key's own form is taken, and the text is
    // never repeated in a message.
    if (!isKeyForm(text)) {
        addReason(error, "the API key file " + path + " does not hold a key of the expected form");
        return false;
    }
    *key = text;
    return true;
}

bool ApiSettings::applyDeployment(const Json::Value& document, const std::string& root, ApiSettings* out,
                                  std::string* error) {
    if (!document.isObject()) {
        addReason(error, "expected a JSON object");
        return false;
    }
    bool ok = true;
    std::string keyFile, caFile;
    // The &= form still calls each reader after a failure, so one pass reports the bad fields
    // together and takes the good ones.
    ok &= textField(document, "baseUrl", &out->baseUrl, error);
    ok &= textField(document, "appId", &out->appId, error);
    ok &= textField(document, "loginNickname", &out->loginNickname, error);
    ok &= textField(document, "loginToken", &out->loginToken, error);
    ok &= textField(document, "loginDeviceId", &out->loginDeviceId, error);
    if (textField(document, "apiKeyFile", &keyFile, error)) {
        // The path is replaced only if the field is present. Without this test an absent field
        // would overwrite the existing path with the empty keyFile.
        if (document.isMember("apiKeyFile")) out->apiKeyFile = underRoot(keyFile, root);
    } else {
        ok = false;
    }
    if (textField(document, "caFile", &caFile, error)) {
        if (document.isMember("caFile")) out->caFile = underRoot(caFile, root);
    } else {
        ok = false;
    }
    ok &= positiveMs(document, "timeoutMs", &out->timeoutMs, error);
    ok &= positiveMs(document, "connectTimeoutMs", &out->connectTimeoutMs, error);
    return ok;
}

ApiSettings ApiSettings::load() {
    ApiSettings s;
    platform::FileUtils* files = platform::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    const std::string deployPath = root + kDeployFile;
    std::ifstream in(deployPath, std::ios::binary);
    if (in) {
        Json::CharReaderBuilder builder;
        Json::Value document;
        std::string parseError, fieldError;
        bool parsed = false;
        try {  // the reader throws on nesting past its depth limit
            parsed = Json::parseFromStream(builder, in, &document, &parseError);
        } catch (const Json::Exception& e) {
            parseError = e.what();
        }
        if (!parsed) {
            platform::log("game API settings: " + deployPath + " is not JSON: " + parseError);
        } else if (!applyDeployment(document, root, &s, &fieldError)) {
            platform::log("game API settings: " + deployPath + ": " + fieldError);
        }
    } else {
        // A missing deployment file is only logged; the defaults stand and the user settings below
        // still apply.
        platform::log("game API settings: no deployment file " + deployPath);
    }

    platform::UserDefault* settings = platform::UserDefault::getInstance();
    textSetting(settings, kBaseUrlSetting, &s.baseUrl);
    textSetting(settings, kAppIdSetting, &s.appId);
    textSetting(settings, kLoginNicknameSetting, &s.loginNickname);
    textSetting(settings, kLoginTokenSetting, &s.loginToken);
    textSetting(settings, kLoginDeviceIdSetting, &s.loginDeviceId);
    const std::string caFile = settings->getStringForKey(kCaFileSetting);
    // Relative paths from the user settings are joined to the resource root too, not to the
    // working directory.
    if (!caFile.empty()) s.caFile = underRoot(caFile, root);
    const std::string keyFile = settings->getStringForKey(kApiKeyFileSetting);
    if (!keyFile.empty()) s.apiKeyFile = underRoot(keyFile, root);
    msSetting(settings, kTimeoutSetting, &s.timeoutMs);
    msSetting(settings, kConnectTimeoutSetting, &s.connectTimeoutMs);

    std::string error;
    if (s.apiKeyFile.empty()) {
        platform::log("game API settings: no API key file is configured");
    } else if (!readKeyFile(s.apiKeyFile, &s.apiKey, &error)) {
        platform::log("game API settings: " + error);
    }
    return s;
}
