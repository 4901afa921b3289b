// NormalBattleInfo: the ranking worker, which runs the deck record's ranking requests on its
// own thread and hands their outcome to the frame thread.
#include <memory>
#include <mutex>
#include <utility>

#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/TransferGate.h"
#include "platform/Scheduler.h"
#include "player/NormalBattleInfo.h"
#include "player/UserDataManager.h"

void NormalBattleInfo::startRequest(int code) {
    HttpRequestInfo::Instance()->busy = true;
    requestCode = code;
    if (!start()) finishRequest(code, false, nullptr);
}

void NormalBattleInfo::doNetSendScore(const std::string& board, std::string text) {
    boardName = board;
    scoreText = std::move(text);
    resetActions();
    pendingA = [this] { doNetGetRanking(); };
    startRequest(kSendScore);
}

void NormalBattleInfo::doNetGetRanking() { startRequest(kTopRankers); }

void NormalBattleInfo::doNetGetMyRanking() { startRequest(kMyRank); }

void NormalBattleInfo::doNetGetContryRanking(const std::string& board) {
    boardName = board;
    startRequest(kCountryTopRankers);
}

int NormalBattleInfo::run() {
    const int code = requestCode.load();
    bool ok = true;
    HttpRequestInfo::ApplyStep apply;
    if (code != kMyRank) {
        // Held for the request, as the request runner holds it: never two transfers at once.
        std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
        HttpRequestInfo* client = HttpRequestInfo::Instance();
        const std::string board = boardName;
        // The replies fill a list of their own; the record's rows change on the frame thread.
        auto rows = std::make_shared<std::vector<BattleRankingInfo*>>();
        switch (code) {
            case kSendScore:
                ok = client->httpRequestUpdateMyRankingScore(board, &myRanking, &apply);
                break;
            case kTopRankers:
                ok = client->httpRequestGetTopRankers(board, rows.get(), &myRanking, &apply);
                break;
            case kCountryTopRankers:
                ok = client->httpRequestGetCountryTopRankers(board, rows.get(), &myRanking, &apply);
                break;
            default:
                ok = false;
                break;
        }
        if (ok && (code == kTopRankers || code == kCountryTopRankers)) {
            apply = [this, rows, inner = std::move(apply)] {
                deleteRows(rankingRows);
                if (inner) inner();
                rankingRows = std::move(*rows);
            };
        }
    }
    platform::Scheduler::getInstance()->performFunctionInFrameThread(
        [this, code, ok, apply = std::move(apply)]() mutable { finishRequest(code, ok, std::move(apply)); });
    return ok ? 1 : 0;
}

void NormalBattleInfo::finishRequest(int code, bool ok, std::function<void()> apply) {
    HttpRequestInfo::Instance()->busy = false;
    if (!ok) {
        // The pending actions stay; the next score update drops them.
        if (HttpManager* runner = UserDataManager::Instance()->getHttpManager()) runner->showErrorPopup();
        return;
    }
    if (apply) apply();
    if (code == kSendScore)
        lastRankingFetch = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    else if (code == kTopRankers)
        lastRankingFetch = app::FTGetNow();
    procActions();
}
