#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/KeptDocument.h"
#include "player/PlayerStateScope.h"
#include "player/SaveQueue.h"
#include "support/LogCapture.h"

namespace {

// What reached the queue, one line each: "save NAME", "asset ID=VALUE", "upload".
class RecordingQueue : public SaveQueue {
public:
    std::vector<std::string> heard;
    void setSaveData(const std::string& name, const Json::Value&) override { heard.push_back("save " + name); }
    void setSaveAsset(int id, long long value) override {
        heard.push_back("asset " + std::to_string(id) + "=" + std::to_string(value));
    }
    void forcedUpdate() override { heard.push_back("upload"); }
};

// Puts the queue installed before back when it goes.
class ScopedQueue {
public:
    explicit ScopedQueue(SaveQueue* queue) : m_previous(SaveQueue::install(queue)) {}
    ~ScopedQueue() { SaveQueue::install(m_previous); }
    ScopedQueue(const ScopedQueue&) = delete;
    ScopedQueue& operator=(const ScopedQueue&) = delete;

private:
    SaveQueue* m_previous;
};

// The records queue through the installed queue, in the order they save; a kept document
// that never loaded sends nothing.
TEST(SaveQueue, RecordsQueueTheirSavesInTheInstalledQueueInOrder) {
    testsupport::PlayerStateScope scope;
    UserDataManager* state = UserDataManager::Instance();
    ItemInfo* items = state->getItemInfo();
    items->init();
    RecordingQueue queue;
    ScopedQueue installed(&queue);

    state->getContentsOpenManager()->save();
    items->set(ItemInfo::JEWEL, 42);
    KeptDocument kept("block");
    kept.save();
    kept.load(Json::Value(Json::objectValue));
    kept.save();

    const std::vector<std::string> expected = {"save contents_open", "asset 300002=42", "save block"};
    EXPECT_EQ(queue.heard, expected);
}

// The player state installs the queue that reaches the synchronisation worker.
TEST(SaveQueue, ThePlayerStatesQueueReachesTheUploadQueue) {
    testsupport::PlayerStateScope scope;
    UserDataManager::Instance()->getContentsOpenManager()->save();
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("contents_open"), 1u);
}

// Without a queue nothing is kept, and the log says so once.
TEST(SaveQueue, WithoutAQueueSavesAreDroppedAndTheLogSaysSoOnce) {
    ScopedQueue none(nullptr);
    testsupport::LogCapture log;
    KeptDocument kept("block");
    kept.load(Json::Value(Json::objectValue));
    kept.save();
    kept.save();
    SaveQueue::get().setSaveAsset(300002, 1);
    int told = 0;
    for (const std::string& line : log.lines()) told += line.find("no save queue") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
