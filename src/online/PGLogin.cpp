/*
 * Holds the state of a sign-in and a cloud load, and packs the save files into one buffer. A
 * caller fills the action slots, and a result callback empties its slot and runs what was in it.
 * The two polling methods subtract a whole frame time per call, so they expect one call per frame.
 * The starting state is set by init, which Instance runs once on the new object.
 */
#include "online/PGLogin.h"

#include <cstdlib>
#include <cstring>

#include "engine/RXFile2.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"

namespace {
float frameTime() { return RXGraphics::Instance()->frameTime; }

// The action is moved out and the slot emptied before the call, so the action can put a new one in
// the same slot without being destroyed while it runs.
void runOnce(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> action = std::move(slot);
    slot = nullptr;
    action();
}
}  // namespace

PGLogin* PGLogin::Instance() {
    static PGLogin* instance = [] {
        auto* p = new PGLogin();
        p->init();
        return p;
    }();
    return instance;
}

bool PGLogin::init() {
    loadFinished = loadRequested = false;
    loadRetryTimer = 0.0f;
    loadRetries = 0;
    receivedParts = kNothingStarted;
    expectedParts = 0;
    bundleSize = 0;
    loginTimer = 0.0f;
    totalSaveFileName = "savetotal.dat";
    message.clear();
    loadedText.clear();
    okAction = cancelAction = errorAction = nullptr;
    return true;
}

void PGLogin::onLoginSuccess(std::string) {
    platform::UserDefault::getInstance()->setBoolForKey("PGLOGINDONE", true);
    runOnce(okAction);
}

void PGLogin::onLoginCancel(std::string text) {
    // Without an action the text is dropped and message keeps its former value; otherwise message
    // is set first, so the action can read it.
    if (!cancelAction) return;
    message = std::move(text);
    runOnce(cancelAction);
}

void PGLogin::onLoginFail(std::string text) {
    if (!errorAction) return;
    message = std::move(text);
    runOnce(errorAction);
}

void PGLogin::convertUint32ToByte(unsigned char* buffer, unsigned int value, int index) {
    for (int i = 0; i < 4; ++i) buffer[index + i] = static_cast<unsigned char>(value >> (8 * i));
}

unsigned int PGLogin::ChangeByteToUInt32(const unsigned char* buffer, int index) {
    unsigned int v = 0;
    // The cast comes before the shift because a byte promotes to signed int, where 0x80 << 24
    // would not fit.
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned int>(buffer[index + i]) << (8 * i);
    return v;
}

unsigned char* PGLogin::getTotalSaveData() {
    RXFile2* files = RXFile2::Instance();
    std::vector<std::vector<unsigned char>> parts;
    std::size_t total = 0;
    for (const std::string& name : saveFileNames) {
        std::vector<unsigned char> bytes;
        if (unsigned char* data = files->readApplicationData(name)) {
            bytes.assign(data, data + files->dataSize);
            std::free(data);
        }
        // Files of 3 and 0 bytes give 4 + 3 + 4 + 0 = 11. A missing file still takes its four
        // length bytes, so entries stay in step with saveFileNames.
        total += 4 + bytes.size();
        parts.push_back(std::move(bytes));
    }
    bundleSize = static_cast<int>(total);
    if (total == 0) return nullptr;
    auto* bundle = new unsigned char[total]();
    std::size_t at = 0;
    for (const auto& bytes : parts) {
        convertUint32ToByte(bundle, static_cast<unsigned int>(bytes.size()), static_cast<int>(at));
        at += 4;
        if (!bytes.empty()) std::memcpy(bundle + at, bytes.data(), bytes.size());
        at += bytes.size();
    }
    return bundle;
}

bool PGLogin::proLogin() {
    loginTimer -= frameTime();
    if (loginTimer <= 0.0f) loginTimer = kLoginRetry;
    return false;
}

bool PGLogin::proLoadData() {
    // Equal counts mean completion only once a load has begun, hence the test against the start
    // value.
    if (loadFinished || (receivedParts != kNothingStarted && receivedParts == expectedParts)) return true;
    if (receivedParts == kNothingStarted && !loadRequested) {
        loadRetryTimer -= frameTime();
        if (loadRetryTimer <= 0.0f) {
            loadRetryTimer = kLoadRetry;
            if (loadRetries < kLoadTries) {
                ++loadRetries;
                loadRequested = true;  // nothing sends a request on this platform
            }
        }
    }
    return false;
}

void PGLogin::releaseRankingData() { rankingRows.clear(); }
