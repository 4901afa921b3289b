#pragma once
// Where the game API client talks to and how: the base URL, the API key, the application id,
// the CA file that verifies the server and the two time-outs. Read once, when the client is
// made: first the deployment file that ships with the content ("res/deploy.json" under the
// resource root), then each setting of the key-value store that the host has set, which wins.
//
// The API key itself is never a setting and never in the deployment file: both name a file
// that holds it (the local server reads the same file), so the key is neither stored in the
// settings in the clear nor committed. A key file that does not hold a key of the API key's
// form (a UUID) gives no key. Nothing here logs a key.
//
// Relative file names are taken under the resource root. Bad input (a deployment file that
// is not a JSON object, a field of the wrong type, a time-out that is not a positive number)
// is reported once on the platform log and leaves that value at its default.
#include <json/json.h>

#include <string>

struct ApiSettings {
    // The deployment file, under the resource root.
    static constexpr const char* kDeployFile = "res/deploy.json";
    // Settings of the key-value store that override the deployment file when set.
    static constexpr const char* kBaseUrlSetting = "BASE_URL";
    static constexpr const char* kCaFileSetting = "CA_FILE";  // shared with the content downloader
    static constexpr const char* kApiKeyFileSetting = "API_KEY_FILE";
    static constexpr const char* kAppIdSetting = "APP_ID";
    static constexpr const char* kTimeoutSetting = "API_TIMEOUT_MS";
    static constexpr const char* kConnectTimeoutSetting = "API_CONNECT_TIMEOUT_MS";
    // The test login's fixed nickname, login token and device id.
    static constexpr const char* kLoginNicknameSetting = "LOGIN_NICKNAME";
    static constexpr const char* kLoginTokenSetting = "LOGIN_TOKEN";
    static constexpr const char* kLoginDeviceIdSetting = "LOGIN_DEVICE_ID";

    static constexpr long kDefaultTimeoutMs = 60000;
    static constexpr long kDefaultConnectTimeoutMs = 30000;

    std::string baseUrl;     // HTTPS origin with port, then "/api/"
    std::string apiKeyFile;  // the file the key is read from
    std::string apiKey;      // read from apiKeyFile by load()
    std::string appId;
    std::string caFile;  // empty: the system's certificate store
    long timeoutMs = kDefaultTimeoutMs;
    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    // Sent by the login ("nickname", "login_token", "did"); the token is never logged.
    std::string loginNickname;
    std::string loginToken;
    std::string loginDeviceId;

    // The deployment file, then the settings; problems go to the platform log.
    static ApiSettings load();

    // Applies a deployment document's fields ("baseUrl", "apiKeyFile", "appId", "caFile",
    // "timeoutMs", "connectTimeoutMs", "loginNickname", "loginToken", "loginDeviceId",
    // each optional) onto out; relative file names are taken
    // under root. Every field that is usable is applied; false with the reasons when any is
    // not. The key file is only named here, not read.
    static bool applyDeployment(const Json::Value& document, const std::string& root, ApiSettings* out,
                                std::string* error);

    // The key held by a key file: its text without surrounding blanks and line ends. False
    // (and an empty key) when the file cannot be read or does not hold a key of the form.
    static bool readKeyFile(const std::string& path, std::string* key, std::string* error);

    // 36 characters: hexadecimal groups of 8, 4, 4, 4 and 12 separated by "-".
    static bool isKeyForm(const std::string& text);

    // name as it stands when absolute (or empty), else under root.
    static std::string underRoot(const std::string& name, const std::string& root);
};
