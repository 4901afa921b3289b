// The test login's fixed nickname, token and device id: shipped in the deployment file,
// overridden by the host's settings, sent by the login and never logged.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "online/ApiSettings.h"
#include "online/HttpRequestInfo.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

const char* const kLoginKeys[] = {ApiSettings::kLoginNicknameSetting, ApiSettings::kLoginTokenSetting,
                                  ApiSettings::kLoginDeviceIdSetting};

class LoginSettings : public ::testing::Test {
protected:
    ~LoginSettings() override {
        for (const char* key : kLoginKeys) platform::UserDefault::getInstance()->deleteValueForKey(key);
    }
    testsupport::ScopedPlatformPaths paths;
};

TEST_F(LoginSettings, TheShippedDefaultsHaveTheirForms) {
    std::ifstream in(std::string(testsupport::serverConfigDir()) + "/../deploy.json");
    ASSERT_TRUE(in);
    Json::Value doc;
    ASSERT_TRUE(Json::Reader().parse(in, doc));
    ApiSettings s;
    std::string error;
    ASSERT_TRUE(ApiSettings::applyDeployment(doc, "/root/", &s, &error)) << error;
    EXPECT_FALSE(s.loginNickname.empty());
    ASSERT_EQ(s.loginToken.size(), 33u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(s.loginToken[0])));
    EXPECT_EQ(s.loginToken[1], '_');
    for (std::size_t i = 2; i < s.loginToken.size(); ++i)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(s.loginToken[i]))) << i;
    ASSERT_EQ(s.loginDeviceId.size(), 11u);
    for (char c : s.loginDeviceId) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
}

TEST_F(LoginSettings, TheHostsSettingsWinAndTheTokenStaysOutOfTheLog) {
    testsupport::writeFile(paths.resourceRoot() + "res/deploy.json",
                           R"({"loginNickname": "shipped", "loginToken": "s_shipped", "loginDeviceId": "1"})");
    testsupport::LogCapture log;
    {
        HttpRequestInfo client;
        const Json::Value body = client.loginFields("p", -1);
        EXPECT_EQ(body["nickname"], "shipped");
        EXPECT_EQ(body["login_token"], "s_shipped");
        EXPECT_EQ(body["did"], "1");
    }
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    settings->setStringForKey(ApiSettings::kLoginNicknameSetting, "host");
    settings->setStringForKey(ApiSettings::kLoginTokenSetting, "h_hostsecret");
    settings->setStringForKey(ApiSettings::kLoginDeviceIdSetting, "22");
    {
        HttpRequestInfo client;
        const Json::Value body = client.loginFields("p", 3);
        EXPECT_EQ(body["nickname"], "host");
        EXPECT_EQ(body["login_token"], "h_hostsecret");
        EXPECT_EQ(body["did"], "22");
        EXPECT_EQ(body["channel"], 3);
    }
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s_shipped"), std::string::npos) << line;
        EXPECT_EQ(line.find("h_hostsecret"), std::string::npos) << line;
    }
}

}  // namespace
