// Paths that must grow no faster than their data, each at 1,000 and 10,000 entries in the
// same run (budget: the larger at most 10x the smaller), over the sample content's tables:
//  - BM_UnitDocumentLoad/N: the unit save document of N units read back into a profile of N
//    units (`PlayerBattleInfo::loadUnitData`, as the save download does). A unit's tables
//    follow from its data id's range, and one range holds at most 1,000 ids, so the 10,000
//    document is the 1,000 one's mix repeated: every 1,000 units are the same ids per range
//    (kUnitMix, each copy the next ids of the same ranges), none with a row in its table, so
//    both sizes do the same work per unit.
//  - BM_MailClaimAll/N: the claim-all reply applied to a list of N mails, every one claimed,
//    one currency reward each (`LobbyMain::doMailReciveAllOk`; the request client is held busy,
//    so the follow-up upload and the notice pass stay out of the figure).
//  - BM_TableFindRow/N: the lookup of the last row of an N-row table by its id column.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DataTable.h"
#include "engine/RXExcel.h"
#include "lobby/LobbyMain.h"
#include "online/HttpRequestInfo.h"
#include "platform/FileUtils.h"
#include "player/LogManager.h"
#include "player/MailInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"
#include "support/TestPaths.h"

namespace {

struct DocumentStage {
    bench::BenchFolder folder;  // the writable path: no downloaded copies
    DocumentStage() {
        bench::benchRenderer();
        // The sample tables as the build wrote them: testsupport::contentDataDir(), <build>/res/Data.
        std::string root = testsupport::contentDataDir();
        root = root.substr(0, root.size() - std::string("res/Data").size());
        platform::FileUtils::getInstance()->setResourceRoot(root);
        UserDataManager::Instance();
    }
};

DocumentStage& env() {
    static DocumentStage* e = new DocumentStage();
    return *e;
}

// More than the last-level cache of any machine the benchmarks run on.
constexpr std::size_t kCacheSweepBytes = 128u << 20;

// The id ranges of every 1,000 units and how many of the 1,000 each holds: each range is of
// one kind and starts past the sample tables' rows, with room for ten copies.
struct UnitRange {
    int from;
    int per1000;
};
constexpr UnitRange kUnitMix[] = {{1100, 90}, {2100, 90}, {3100, 90}, {4200, 80},  {5100, 90},
                                  {6100, 90}, {8200, 80}, {9100, 90}, {10100, 300}};

// The data ids of n units (n a multiple of 1,000), copy after copy of the mix; empty when an
// id leaves its range's kind or names a row.
std::vector<int> unitMixIds(int n) {
    TableRegistry* tables = TableRegistry::Instance();
    std::vector<int> ids;
    for (int copy = 0; copy < n / 1000; ++copy) {
        for (const UnitRange& r : kUnitMix) {
            for (int k = 0; k < r.per1000; ++k) {
                const int id = r.from + copy * r.per1000 + k;
                if (TableRegistry::getDataKind(id) != TableRegistry::getDataKind(r.from)) return {};
                if (tables->getData(id, 0) == id || tables->getData(id, 1) == id) return {};
                ids.push_back(id);
            }
        }
    }
    return ids;
}

void BM_UnitDocumentLoad(benchmark::State& state) {
    env();
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    profile->getUnitList().clear();
    const int n = static_cast<int>(state.range(0));
    const std::vector<int> ids = unitMixIds(n);
    if (ids.size() != static_cast<std::size_t>(n)) {
        state.SkipWithError("the unit mix does not fit the tables");
        return;
    }
    Json::Value document(Json::objectValue);
    for (int i = 0; i < n; ++i) {
        profile->addUnit(ids[static_cast<std::size_t>(i)], 0);
        Json::Value held(Json::arrayValue);
        held.append(1 + i % 5);
        held.append(i % 7);
        document[std::to_string(ids[static_cast<std::size_t>(i)])] = held;
    }
    // The game reads the document once, at the save download, into a profile the caches no
    // longer hold: each timed load starts from memory, not from the last load's cache lines
    // (else the smaller profile is timed from the cache and the larger one from memory).
    std::vector<char> sweep(kCacheSweepBytes);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(profile->loadUnitData(document));
    }
    state.counters["units"] = n;
    profile->getUnitList().clear();
}
BENCHMARK(BM_UnitDocumentLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MailClaimAll(benchmark::State& state) {
    env();
    UserDataManager* user = UserDataManager::Instance();
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    static LobbyMain* lobby = new LobbyMain();
    const int n = static_cast<int>(state.range(0));
    user->mailList.clear();
    client->rewardSuccessIds.clear();
    for (int i = 0; i < n; ++i) {
        auto mail = std::make_unique<MailInfo>();
        mail->mailId = 5000 + i;
        REWARD_INFO* gold = mail->addReward();
        gold->itemId = 300001;
        gold->amount = 10;
        user->mailList.push_back(std::move(mail));
        client->rewardSuccessIds.push_back(5000 + i);
    }
    client->busy = true;
    for (auto _ : state) {
        lobby->doMailReciveAllOk();
        state.PauseTiming();
        for (auto& mail : user->mailList) mail->status = 0;
        LogManager::Instance()->clear();
        state.ResumeTiming();
    }
    client->busy = false;
    state.counters["mails"] = n;
    user->mailList.clear();
    client->rewardSuccessIds.clear();
}
BENCHMARK(BM_MailClaimAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableFindRow(benchmark::State& state) {
    env();
    const int n = static_cast<int>(state.range(0));
    datatable::Table t;
    t.columns = {"id", "value"};
    for (int i = 0; i < n; ++i) {
        t.ints.push_back({100000 + i, i});
        t.texts.push_back({});
    }
    std::vector<unsigned char> stored = datatable::pack(t);
    RXExcel table;
    table.loadFromData("bench_rows", stored.data(), static_cast<int>(stored.size()), 0);
    for (auto _ : state) benchmark::DoNotOptimize(table.findRow(0, 100000 + n - 1));
    state.counters["rows"] = n;
}
BENCHMARK(BM_TableFindRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
