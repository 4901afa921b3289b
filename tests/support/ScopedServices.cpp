/*
 * Puts the process's shared services back to a blank state when a test's scope ends, once the Java
 * thread has been waited for.
 */
#include "support/ScopedServices.h"

#include <chrono>

#include "engine/PluginAdMob.h"
#include "engine/RXJavaBridge.h"
#include "platform/Application.h"
#include "platform/AudioEngine.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/RewardedAdService.h"
#include "platform/Scheduler.h"

namespace testsupport {

ScopedServices::~ScopedServices() {
    platform::JavaBridge* bridge = platform::JavaBridge::getInstance();
    // Reports still on their way would land in the next test.
    bridge->waitForJavaThread(std::chrono::seconds(60));
    PluginAdMob::Instance()->reset();
    bridge->reset();
    RX::localPathCache.clear();
    // Numbering restarts along with the emptied callbacks, so a reused ID meets none of the old
    // ones.
    RX::nextDownloadID = 0;
    RX::onSuccessCallbacks.clear();
    RX::onErrorCallbacks.clear();
    RX::onProgressCallbacks.clear();
    RX::onSizeReceivedCallbacks.clear();
    platform::JavaSide::getInstance()->reset();
    platform::RewardedAdService::getInstance()->reset();
    // Comes after the wait, so work queued by late reports is dropped too.
    platform::Scheduler::getInstance()->discardPending();
    platform::UrlOpener::getInstance()->clear();
    platform::AudioEngine::getInstance()->reset();
}

}  // namespace testsupport
