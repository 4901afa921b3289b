/*
 * Holds the installed save queue in an atomic pointer, with a fallback that drops saves and logs
 * that once per install.
 */
#include "player/SaveQueue.h"

#include <atomic>

#include "platform/Log.h"

namespace {

std::atomic<SaveQueue*> saveQueueG_installed{nullptr};
std::atomic<bool> g_toldNothingKept{false};

void tellNothingKept() {
    // The exchange lets only the first caller log, even when several threads save at once.
    if (!g_toldNothingKept.exchange(true)) platform::log("SaveQueue: no save queue installed; saves are not kept");
}

}  // namespace

SaveQueue& SaveQueue::get() {
    static SaveQueue none;
    SaveQueue* installed = saveQueueG_installed.load();
    return installed ? *installed : none;
}

SaveQueue* SaveQueue::install(SaveQueue* queue) {
    g_toldNothingKept = false;
    return saveQueueG_installed.exchange(queue);
}

void SaveQueue::setSaveData(const std::string&, const Json::Value&) { tellNothingKept(); }

void SaveQueue::setSaveAsset(int, long long) { tellNothingKept(); }

void SaveQueue::forcedUpdate() {}
