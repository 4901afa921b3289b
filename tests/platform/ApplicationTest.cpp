#include <gtest/gtest.h>

#include "platform/Application.h"

TEST(PlatformDevice, LanguageCodeAndUrlOpener) {
    EXPECT_EQ(platform::Application::getInstance()->getCurrentLanguageCode(), "en");
    platform::Application::getInstance()->setCurrentLanguageCode("ko");
    EXPECT_EQ(platform::Application::getInstance()->getCurrentLanguageCode(), "ko");
    auto* opener = platform::UrlOpener::getInstance();
    EXPECT_TRUE(opener->openURL("https://example.invalid/terms"));
    EXPECT_EQ(opener->openedUrls(), std::vector<std::string>{"https://example.invalid/terms"});
}
