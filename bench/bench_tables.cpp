// The start-up tables: every data and string table the battle registry loads when it is made
// (GameManager::loadExcelData, the sample content set as the build writes it), beside the bare
// unscramble of the same files' bytes, held in memory, in the same run.
//  - BM_RegistryTablesLoad: the whole load (file reads, unscramble, parse). Budget: at most
//    50 ms in all and at most 3x BM_RegistryTablesUnscramble (scripts/bench takes the ratio).
//  - BM_RegistryTablesUnscramble: CCipher::Decrypt over each file's bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "battle/GameManager.h"
#include "engine/CCipher.h"
#include "platform/FileUtils.h"
#include "support/TestPaths.h"

namespace {

struct TableStage {
    bench::BenchFolder folder;  // the writable path: no downloaded copies
    std::vector<std::vector<unsigned char>> files;
    long long bytes = 0;

    TableStage() {
        bench::benchRenderer();
        // The sample tables as the build wrote them: testsupport::contentDataDir(), <build>/res/Data.
        std::string root = testsupport::contentDataDir();
        root = root.substr(0, root.size() - std::string("res/Data").size());
        platform::FileUtils::getInstance()->setResourceRoot(root);
        for (const std::string& name : GameManager::registryTableNames()) {
            std::ifstream in(root + "res/Data/" + name + ".dat", std::ios::binary);
            std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += static_cast<long long>(b.size());
            if (!b.empty()) files.push_back(std::move(b));
        }
    }
};

TableStage& env() {
    static TableStage* e = new TableStage();
    return *e;
}

void BM_RegistryTablesUnscramble(benchmark::State& state) {
    TableStage& e = env();
    std::vector<unsigned char> plain;
    for (auto _ : state) {
        for (const auto& f : e.files) {
            plain.resize(f.size());
            CCipher::Decrypt(plain.data(), f.data(), static_cast<int>(f.size()), nullptr);
            benchmark::ClobberMemory();
        }
    }
    state.counters["tables"] = static_cast<double>(e.files.size());
    state.counters["bytes"] = static_cast<double>(e.bytes);
}
BENCHMARK(BM_RegistryTablesUnscramble)->Unit(benchmark::kMicrosecond);

void BM_RegistryTablesLoad(benchmark::State& state) {
    TableStage& e = env();
    GameManager* registry = GameManager::Instance();  // made once: its constructor loads them too
    for (auto _ : state) registry->loadExcelData();
    state.counters["tables"] = static_cast<double>(GameManager::registryTableNames().size());
    state.counters["bytes"] = static_cast<double>(e.bytes);
    state.counters["rows_new_hero_table"] = static_cast<double>(registry->getTable("new_hero_table").rowCount);
}
BENCHMARK(BM_RegistryTablesLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
