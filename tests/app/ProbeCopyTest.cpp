// A probe's copy of the process (the host's --probe-controls) runs its frames once its own
// workers are done and holds its synchronisation as a reply not yet come, so what it shows does
// not depend on how fast a loaded machine runs it. The workers here are real RXThreads through
// the real transfer gate and the synchronisation's real transfer (retries and pauses included);
// a request "held" is one whose transfer ends when the test opens its gate, as a loaded machine
// delays it. The hold runs in a forked copy, as the probe makes them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SessionScript.h"
#include "engine/RXThread.h"
#include "online/NetDataManager.h"
#include "online/TransferGate.h"
#include "support/StateCopies.h"

namespace {

using host::SessionPlayer;
using std::chrono::milliseconds;

constexpr const char* kNowhere = "https://127.0.0.1:9/api/v1/user/update_assets";
constexpr milliseconds kLimit(5000);

// The synchronisation's transfer as its worker makes it: the gate for the whole task, then the
// attempts with their pauses.
class SyncTransfer : public RXThread {
public:
    std::atomic<bool> answered{false};
    int run() override {
        std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
        std::string reply;
        NetDataManager::Instance()->sendCurl(nullptr, kNowhere, "{}", reply);
        answered = true;
        return 0;
    }
};

// A request that needs the gate and returns at once (a refused one).
class GateRequest : public RXThread {
public:
    std::atomic<bool> answered{false};
    int run() override {
        std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
        answered = true;
        return 0;
    }
};

// A request held until its gate opens: a transfer that takes as long as the machine makes it.
class HeldRequest : public RXThread {
public:
    std::atomic<bool> answered{false};
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    int run() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
        answered = true;
        return 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

int threadsOfThisProcess() {
    std::error_code error;
    int n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error))
        ++n;
    return n;
}

// One job in a forked copy; its text, or why it gave none. The copy starts once every worker of
// this process is counted out (one that has told its waiter it is done but not yet counted its
// end would stay counted in the copy, where its thread does not exist) and, within the limit,
// once the earlier tests' threads have left: one still exiting at the fork can leave a runtime
// lock held in the copy (the sanitizers' thread registry), where a new worker then never starts.
std::string inACopy(std::function<std::string()> job, double seconds = 20.0) {
    if (!RXThread::waitEveryWorker(kLimit)) return "a worker of the test's process was still running before the copy";
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (threadsOfThisProcess() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    const std::vector<testsupport::CopyResult> r = testsupport::runInCopies({std::move(job)}, 1, seconds);
    return r[0].ok ? r[0].text : "the copy died or ran past " + std::to_string(seconds) + " s";
}

TEST(ProbeCopy, ARequestEndsBeforeTheNextFrameHoweverLongTheMachineTakesForIt) {
    // The frame after the one that started it sees its answer, whatever its transfer takes.
    for (const int takes : {0, 60, 400}) {
        SCOPED_TRACE("the transfer takes " + std::to_string(takes) + " ms");
        HeldRequest request;
        ASSERT_TRUE(request.start());
        std::thread transfer([&] {
            std::this_thread::sleep_for(milliseconds(takes));
            request.open();
        });
        int seenAt = -1;
        for (int frame = 1; frame <= 10 && seenAt < 0; ++frame) {
            std::string still;
            ASSERT_TRUE(SessionPlayer::finishCopyWorkers(kLimit, &still)) << still;
            if (request.answered) seenAt = frame;
        }
        transfer.join();
        EXPECT_EQ(seenAt, 1);
        ASSERT_TRUE(request.waitAllFinished(kLimit)) << "the request's worker never ended";
    }
}

TEST(ProbeCopy, AWorkerThatDoesNotEndIsNamedOnceTheLimitPasses) {
    HeldRequest request;
    ASSERT_TRUE(request.start());
    std::string still;
    EXPECT_FALSE(SessionPlayer::finishCopyWorkers(milliseconds(50), &still));
    EXPECT_EQ(still,
              "1 of 1 workers still running after 50 ms (0 synchronisation transfers held, 0 workers queued behind "
              "them)");
    request.open();
    ASSERT_TRUE(request.waitAllFinished(kLimit)) << "the request's worker never ended";
}

TEST(ProbeCopy, TheCopysSynchronisationIsHeldAndARequestQueuedBehindItDoesNotHoldUpTheFrames) {
    // Refused, the synchronisation would end after its retries' pauses: a wall time that a
    // copy's frames reach on a loaded machine and not on a quiet one.
    const auto retries = std::chrono::seconds(NetDataManager::kRetryPauseSeconds * (NetDataManager::kAttempts - 1));
    const std::string text = inACopy([retries] {
        SessionPlayer::holdSynchronisation();
        static SyncTransfer sync;
        static GateRequest behind;
        static GateRequest after;
        if (!sync.start()) return std::string("no sync worker");
        std::string still;
        if (!SessionPlayer::finishCopyWorkers(kLimit, &still)) return "the sync: " + still;
        if (!behind.start()) return std::string("no request worker");
        if (!SessionPlayer::finishCopyWorkers(kLimit, &still)) return "the request behind it: " + still;
        std::string out = "held " + std::to_string(SessionPlayer::heldTransfers()) + ", queued " +
                          std::to_string(TransferGate::Instance().waiting()) + ", running " +
                          std::to_string(RXThread::runningWorkers());
        // Past the retries' pauses neither has answered: the copy sees the reply not yet come.
        const bool syncEnded = sync.waitFinished(1, retries + milliseconds(500));
        out += std::string(", sync ") + (syncEnded || sync.answered ? "answered" : "held");
        out += std::string(", request ") + (behind.answered ? "answered" : "queued");
        return out;
    });
    EXPECT_EQ(text, "held 1, queued 1, running 2, sync held, request queued");
}

TEST(ProbeCopy, WithNoSynchronisationHeldARequestQueuedAtTheGateIsWaitedFor) {
    // Queued behind a transfer that ends, it runs next: the frame must wait for it too.
    const std::string text = inACopy([] {
        static HeldRequest first;
        static GateRequest second;
        // The first holds the gate until it opens; the second queues behind it.
        class GateHolder : public RXThread {
        public:
            HeldRequest* held = nullptr;
            std::promise<void> taken;
            int run() override {
                std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
                taken.set_value();
                held->run();
                return 0;
            }
        };
        static GateHolder holder;
        holder.held = &first;
        if (!holder.start()) return std::string("no worker");
        if (holder.taken.get_future().wait_for(kLimit) != std::future_status::ready)
            return std::string("the first never took the gate");
        if (!second.start()) return std::string("no worker");
        std::thread transfer([] {
            std::this_thread::sleep_for(milliseconds(200));
            first.open();
        });
        std::string still;
        const bool done = SessionPlayer::finishCopyWorkers(kLimit, &still);
        const std::string seen = std::string("first ") + (first.answered ? "answered" : "not") + ", second " +
                                 (second.answered ? "answered" : "not");
        transfer.join();
        return done ? seen : still;
    });
    EXPECT_EQ(text, "first answered, second answered");
}

}  // namespace
