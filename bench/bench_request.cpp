// A game API request against the local game server on loopback (the server its own process,
// its throw-away CA), through the request client's transfer (`HttpRequestInfo::sendCurl`):
//  - BM_RequestWarm: the remote configuration GET, one request after another, so every
//    request after the first finds the connection of the one before. Budget: at most 1 ms
//    wall a request.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchProcess.h"
#include "BenchSupport.h"
#include "engine/RXTransferPool.h"
#include "online/ApiSettings.h"
#include "online/HttpRequestInfo.h"
#include "support/TestPaths.h"

namespace {

struct RequestStage {
    bench::BenchFolder folder;
    std::unique_ptr<bench::ServerChild> server;
    std::unique_ptr<HttpRequestInfo> client;

    RequestStage() {
        const std::string c = std::string(testsupport::sourceDir()) + "/content/server/";
        server = std::make_unique<bench::ServerChild>(
            folder.path(), std::vector<std::string>{"--config", c + "remote_config.json", "--cdn",
                                                    testsupport::serverContentDir()});
        if (!server->running()) return;
        ApiSettings s;
        s.baseUrl = server->apiUrl();
        s.apiKey = bench::readFile(folder.path() + "api-key");
        s.caFile = folder.path() + "ca.pem";
        client = std::make_unique<HttpRequestInfo>(s);
    }
};

RequestStage& env() {
    static RequestStage stage;
    return stage;
}

void BM_RequestWarm(benchmark::State& state) {
    RequestStage& e = env();
    if (!e.client) {
        state.SkipWithError("the game server did not start");
        return;
    }
    const std::string url = e.client->baseUrl + "v1/auth/remote_data";
    std::string reply;
    if (!e.client->sendCurl(url, "", reply, 1) || reply.find("\"result\"") == std::string::npos) {
        state.SkipWithError(("the first request failed: " + e.client->errorText).c_str());
        return;
    }
    const long connections = RXTransferPool::Instance()->connectionsOpened();
    for (auto _ : state) {
        reply.clear();
        if (!e.client->sendCurl(url, "", reply, 1)) {
            state.SkipWithError(("a request failed: " + e.client->errorText).c_str());
            return;
        }
        benchmark::DoNotOptimize(reply.data());
    }
    state.counters["connections_per_request"] =
        static_cast<double>(RXTransferPool::Instance()->connectionsOpened() - connections) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_RequestWarm)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
