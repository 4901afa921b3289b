/*
 * Checks that RXUI turns popup calls into messages to the Java activity and hands web pages to the
 * system browser. RXUI keeps a shown flag and sends a message only when that flag changes. The
 * tests read the outcome from the shared JavaSide, JavaBridge and UrlOpener singletons, so their
 * exact counts need a hidden popup and empty logs at the start.
 */
#include "engine/RXUI.h"

#include <gtest/gtest.h>

#include "engine/RXJavaMethods.h"
#include "platform/Application.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"

#include "support/ScopedServices.h"

using platform::JavaBridge;

TEST(RXUI, RepeatedShowsSendOneMessageAndReleaseOne) {
    testsupport::ScopedServices services;
    platform::JavaSide::getInstance()->install();
    RXUI* ui = RXUI::Instance();
    ui->showLoadingPopup();
    ui->showLoadingPopup();
    EXPECT_TRUE(ui->isShown());
    EXPECT_TRUE(platform::JavaSide::getInstance()->isLoadingPopupShown());
    ui->releaseLoadingPopup();
    ui->releaseLoadingPopup();
    EXPECT_FALSE(ui->isShown());
    // Message 0 shows the popup and 1 releases it; the repeated calls added nothing.
    EXPECT_EQ(platform::JavaSide::getInstance()->activityMessages(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(platform::JavaSide::getInstance()->isLoadingPopupShown());

    // Each message fetched the activity and called its instance method.
    const RX::JavaMethodInfo& send = RX::javaMethod(RX::JavaMethodId::SendMessage);
    auto calls = JavaBridge::getInstance()->calls();
    // Two messages at two calls each, the activity lookup and then the send. The assertion also
    // guards the indexing below.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "getJavaActivity");
    EXPECT_TRUE(calls[1].instance);
    EXPECT_EQ(calls[1].target, platform::JavaSide::getInstance()->activity());
    EXPECT_EQ(calls[1].method, send.method);
    EXPECT_EQ(calls[1].signature, send.signature);
}

TEST(RXUI, ReleaseBeforeAnyShowSendsNothing) {
    testsupport::ScopedServices services;
    platform::JavaSide::getInstance()->install();
    RXUI::Instance()->releaseLoadingPopup();
    // Not even the activity is looked up when there is nothing to release.
    EXPECT_TRUE(JavaBridge::getInstance()->calls().empty());
    EXPECT_TRUE(platform::JavaSide::getInstance()->activityMessages().empty());
}

TEST(RXUI, ShowIsRememberedWhenTheJavaSideCannotBeReached) {
    testsupport::ScopedServices services;
    RXUI* ui = RXUI::Instance();
    ui->showLoadingPopup();  // no activity: the message cannot be sent
    EXPECT_TRUE(ui->isShown());
    ui->showLoadingPopup();
    ui->releaseLoadingPopup();
    EXPECT_FALSE(ui->isShown());
    // Looking for the activity may still be logged, but without one no instance method can have
    // been called.
    for (const auto& call : JavaBridge::getInstance()->calls()) EXPECT_FALSE(call.instance);
}

TEST(RXUI, WebPagesOpenInTheSystemBrowser) {
    testsupport::ScopedServices services;
    platform::UrlOpener::getInstance()->clear();
    RXUI::Instance()->showWebView("https://example.com/terms");
    EXPECT_EQ(platform::UrlOpener::getInstance()->openedUrls(), std::vector<std::string>{"https://example.com/terms"});
    RXUI::Instance()->showTextFieldAndKeyboard(0, 0, 10, 10, 12.0f, "x");
    RXUI::Instance()->removeTextField();
    // The text field calls leave no text behind, so callers have to expect a null pointer.
    EXPECT_EQ(RXUI::Instance()->getTextFieldStr(), nullptr);
}
