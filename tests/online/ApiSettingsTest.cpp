// Where the game API client's settings come from: the shipped deployment file, then the
// host's settings; the API key only from a key file.
#include "online/ApiSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "online/HttpRequestInfo.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace {

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string error;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(b, in, &v, &error)) << error;
    return v;
}

const char* const kSettingKeys[] = {ApiSettings::kBaseUrlSetting,    ApiSettings::kCaFileSetting,
                                    ApiSettings::kApiKeyFileSetting, ApiSettings::kAppIdSetting,
                                    ApiSettings::kTimeoutSetting,    ApiSettings::kConnectTimeoutSetting};

// A fresh resource root and writable store; the settings the tests set are removed again.
class ApiSettingsTest : public ::testing::Test {
protected:
    ~ApiSettingsTest() override {
        for (const char* key : kSettingKeys) platform::UserDefault::getInstance()->deleteValueForKey(key);
    }
    std::string root() const { return paths.resourceRoot(); }
    void deploy(const std::string& text) { testsupport::writeFile(root() + "res/deploy.json", text); }

    testsupport::ScopedPlatformPaths paths;
    const std::string key = testsupport::randomApiKey();
};

TEST_F(ApiSettingsTest, TheShippedDeploymentNamesTheLocalServer) {
    std::ifstream in(std::string(testsupport::serverConfigDir()) + "/../deploy.json");
    ASSERT_TRUE(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ApiSettings s;
    std::string error;
    ASSERT_TRUE(ApiSettings::applyDeployment(parse(text), "/root/", &s, &error)) << error;
    EXPECT_EQ(s.baseUrl.rfind("https://127.0.0.1:8200", 0), 0u) << s.baseUrl;
    EXPECT_EQ(s.baseUrl.substr(s.baseUrl.size() - 5), "/api/");
    EXPECT_EQ(s.caFile.rfind("/root/", 0), 0u);
    EXPECT_EQ(s.apiKeyFile.rfind("/root/", 0), 0u);
    EXPECT_NE(s.appId.find('.'), std::string::npos);
    EXPECT_EQ(s.timeoutMs, 60000);
    EXPECT_EQ(s.connectTimeoutMs, 30000);
}

TEST_F(ApiSettingsTest, ADeploymentFieldOfTheWrongKindIsRefusedAndTheRestApplied) {
    ApiSettings absolute;
    std::string error;
    ASSERT_TRUE(ApiSettings::applyDeployment(parse(R"({"caFile": "/etc/ca.pem", "apiKeyFile": "/k"})"), "/root/",
                                             &absolute, &error));
    EXPECT_EQ(absolute.caFile, "/etc/ca.pem");
    EXPECT_EQ(absolute.apiKeyFile, "/k");

    struct Case {
        const char* document;
        const char* named;  // the field the reason names
    };
    const Case cases[] = {
        {R"({"baseUrl": 5, "appId": "a.b"})", "baseUrl"},
        {R"({"timeoutMs": 0, "appId": "a.b"})", "timeoutMs"},
        {R"({"connectTimeoutMs": 1.5, "appId": "a.b"})", "connectTimeoutMs"},
        {R"({"apiKeyFile": [], "appId": "a.b"})", "apiKeyFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ApiSettings s;
        error.clear();
        EXPECT_FALSE(ApiSettings::applyDeployment(parse(c.document), "/root/", &s, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(s.appId, "a.b");
        EXPECT_EQ(s.timeoutMs, 60000);
        EXPECT_EQ(s.connectTimeoutMs, 30000);
        EXPECT_EQ(s.apiKeyFile, "");
    }
    ApiSettings s;
    EXPECT_FALSE(ApiSettings::applyDeployment(parse("[]"), "/root/", &s, &error));
}

TEST_F(ApiSettingsTest, AKeyFileGivesOnlyAKeyOfTheKeysForm) {
    struct Case {
        const char* what;
        std::string content;
        bool ok;
    };
    const Case cases[] = {
        {"a bare key", key, true},
        {"a key with a line end", key + "\n", true},
        {"a key between blanks", "  " + key + " \r\n", true},
        {"a key with a header after it", key + "\r\nX-Other: 1", false},
        {"a short key", key.substr(1), false},
        {"no key", "not-a-key-at-all", false},
        {"an empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = root() + "key";
        testsupport::writeFile(path, c.content);
        std::string got = "left over", error;
        EXPECT_EQ(ApiSettings::readKeyFile(path, &got, &error), c.ok);
        EXPECT_EQ(got, c.ok ? key : "");
        // A refusal names the file, never what it holds.
        if (!c.ok && !c.content.empty()) {
            EXPECT_EQ(error.find(c.content), std::string::npos) << error;
        }
    }
    std::string got, error;
    EXPECT_FALSE(ApiSettings::readKeyFile(root() + "missing", &got, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(ApiSettingsTest, TheClientStartsFromTheDeploymentAndTheHostsSettingsWin) {
    testsupport::writeFile(root() + "run/api-key", key + "\n");
    deploy(R"({"baseUrl": "https://127.0.0.1:8200/api/", "caFile": "run/ca.pem", "apiKeyFile": "run/api-key",
               "appId": "org.example.shipped", "timeoutMs": 60000, "connectTimeoutMs": 30000})");
    testsupport::LogCapture log;
    {
        HttpRequestInfo client;
        EXPECT_EQ(client.baseUrl, "https://127.0.0.1:8200/api/");
        EXPECT_EQ(client.apiKeyHeader, "X-API-KEY: " + key);
        EXPECT_EQ(client.appId, "org.example.shipped");
        EXPECT_EQ(client.caFile(), root() + "run/ca.pem");
        EXPECT_EQ(client.timeoutMs(), 60000);
        EXPECT_EQ(client.connectTimeoutMs(), 30000);
        EXPECT_FALSE(client.busy);
    }

    const std::string hostKey = testsupport::randomApiKey();
    testsupport::writeFile(root() + "host-key", hostKey);
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    settings->setStringForKey(ApiSettings::kBaseUrlSetting, "https://127.0.0.1:9100/api/");
    settings->setStringForKey(ApiSettings::kCaFileSetting, "/elsewhere/ca.pem");
    settings->setStringForKey(ApiSettings::kApiKeyFileSetting, "host-key");
    settings->setStringForKey(ApiSettings::kAppIdSetting, "org.example.host");
    settings->setStringForKey(ApiSettings::kTimeoutSetting, "2500");
    settings->setStringForKey(ApiSettings::kConnectTimeoutSetting, "-1");  // unusable: the default stays
    {
        HttpRequestInfo client;
        EXPECT_EQ(client.baseUrl, "https://127.0.0.1:9100/api/");
        EXPECT_EQ(client.apiKeyHeader, "X-API-KEY: " + hostKey);
        EXPECT_EQ(client.appId, "org.example.host");
        EXPECT_EQ(client.caFile(), "/elsewhere/ca.pem");
        EXPECT_EQ(client.timeoutMs(), 2500);
        EXPECT_EQ(client.connectTimeoutMs(), 30000);
    }
    EXPECT_TRUE(log.contains(ApiSettings::kConnectTimeoutSetting));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(hostKey), std::string::npos) << line;
    }
}

TEST_F(ApiSettingsTest, WithoutADeploymentFileOrKeyTheClientSendsNoKeyAndSaysSo) {
    testsupport::LogCapture log;
    HttpRequestInfo client;
    EXPECT_EQ(client.apiKeyHeader, "X-API-KEY: ");
    EXPECT_EQ(client.baseUrl, "");
    EXPECT_EQ(client.timeoutMs(), 60000);
    EXPECT_TRUE(log.contains("no deployment file"));
    EXPECT_TRUE(log.contains("no API key file"));
}

}  // namespace
