/*
 * Drives a text field the way a keyboard would and checks what its delegate hears. The input may
 * come from another thread; the delegate's calls wait until runPending is called on the test
 * thread, and none arrive if the field has been removed by then.
 */
#include "platform/TextField.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Scheduler.h"
#include "support/ScopedServices.h"

namespace {

// Notes each callback as text in one list, so that a single comparison covers order and content.
// The list has no lock and relies on callbacks coming from the draining thread.
struct Recorder : platform::TextFieldDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(platform::TextField*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(platform::TextField*) override { calls.push_back("ended"); }
    void editBoxTextChanged(platform::TextField*, const std::string& text) override {
        calls.push_back("changed:" + text);
    }
    void editBoxReturn(platform::TextField*) override { calls.push_back("return"); }
};

}  // namespace

TEST(TextField, NotificationsArriveOnTheFrameThreadInOrderWithTheLimitInCharacters) {
    testsupport::ScopedServices services;
    auto field = platform::TextField::create(platform::Size(300, 60), "back.png");
    field->setName("NICK_NAME");
    // The limit counts characters, not bytes: of the five characters (15 bytes) typed below, the
    // first four (12 bytes) are kept.
    field->setMaxLength(4);
    Recorder recorder;
    field->setDelegate(&recorder);

    std::thread keyboard([&] {
        field->touchDownAction();
        field->keyboardType("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88");  // five 3-byte characters
        field->keyboardReturn();
    });
    keyboard.join();
    EXPECT_TRUE(recorder.calls.empty());  // nothing before the frame thread drains

    platform::Scheduler::getInstance()->runPending();
    const std::string four = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC";
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "changed:" + four, "return", "ended"}));
    EXPECT_EQ(field->getText(), four);
    EXPECT_FALSE(field->isEditing());
}

TEST(TextField, FoundAndRemovedByNameAndQuietOnceGone) {
    testsupport::ScopedServices services;
    auto layer = platform::Layer::create();
    Recorder recorder;
    {
        auto field = platform::TextField::create(platform::Size(100, 40), "back1.png");
        field->setName("MESSAGE");
        field->setDelegate(&recorder);
        layer->addChild(field, 9999999);
        // The text comes in before the removal but the queue is drained after it, so nothing may
        // reach the recorder.
        field->keyboardType("late");
    }
    ASSERT_NE(layer->getChildByName("MESSAGE"), nullptr);
    EXPECT_EQ(layer->getChildByName("MESSAGE")->getLocalZOrder(), 9999999);
    layer->removeChildByName("MESSAGE");
    EXPECT_EQ(layer->getChildByName("MESSAGE"), nullptr);
    platform::Scheduler::getInstance()->runPending();
    EXPECT_TRUE(recorder.calls.empty());
}
