// Loading a large data table against the bare unscramble of the same file. The target: the
// whole RXExcel::load within 3x of CCipher::Decrypt over the file's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataTable.h"
#include "engine/CCipher.h"
#include "engine/RXExcel.h"
#include "platform/FileUtils.h"

namespace {

// Both benchmarks depend on these sizes: BM_ExcelLoad checks its row count against kRows, and
// makeTable has to push exactly kIntColumns ints and kStringColumns texts for each row.
constexpr int kRows = 10000;
constexpr int kIntColumns = 40;
constexpr int kStringColumns = 4;

// Texts are built with += (GCC 12 warns falsely on a literal + std::string temporary).
std::string numbered(const char* prefix, int n) {
    std::string out = prefix;
    out += std::to_string(n);
    return out;
}

// Builds the same table in each run because the generator starts from a fixed seed, so timings
// from separate runs cover equal data.
datatable::Table makeTable() {
    datatable::Table t;
    for (int c = 0; c < kIntColumns; ++c) t.columns.push_back(numbered("c", c));
    for (int c = 0; c < kStringColumns; ++c) t.stringColumns.push_back(numbered("s", c));
    unsigned seed = 12345;
    for (int r = 0; r < kRows; ++r) {
        std::vector<int> ints;
        for (int c = 0; c < kIntColumns; ++c) {
            // The unsigned multiplication wraps modulo 2^32 by definition. The seed also advances
            // for column 0, whose value does not use it.
            seed = seed * 1103515245u + 12345u;
            // Column 0 is a unique row id, 100000 to 109999. For the others the shift leaves at
            // most 24 bits, so the cast cannot turn negative and the remainder stays within 0 to
            // 999999.
            ints.push_back(c == 0 ? 100000 + r : static_cast<int>(seed >> 8) % 1000000);
        }
        t.ints.push_back(std::move(ints));
        // A text of three fields joined by bars: row 100 gives "3|9|5".
        std::string fields = std::to_string(r % 97);
        fields += "|";
        fields += std::to_string(r % 13);
        fields += "|5";
        t.texts.push_back({numbered("item_name_", r), fields, numbered("A longer description text of row ", r), ""});
    }
    return t;
}

// The table as a file in a resource folder of its own, and its stored bytes.
struct Fixture {
    std::string root;
    std::vector<unsigned char> stored;

    Fixture() {
        stored = datatable::pack(makeTable());
        // The process id keeps the folders of benchmarks running at the same time apart. The
        // trailing slash matters, as the paths below are simply appended to root.
        root = (std::filesystem::temp_directory_path() / ("rxbench-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(root + "res/Data");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a benchmark loads it.
        std::ofstream(root + "res/Data/bench_table.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
        auto* files = platform::FileUtils::getInstance();
        files->setResourceRoot(root);
        files->setWritablePath(root + "writable/");
    }
    ~Fixture() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(root, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ExcelLoad(benchmark::State& state) {
    Fixture& f = fixture();
    RXExcel table;
    for (auto _ : state) {
        bool ok = table.load("bench_table", 0);
        benchmark::DoNotOptimize(ok);
        // The row count is checked too, so a load that reports success with fewer rows is still an
        // error.
        if (!ok || table.rowCount != kRows) state.SkipWithError("table did not load");
    }
    // Both benchmarks count the stored size as their bytes, so the two rates can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.stored.size()));
    state.counters["file_bytes"] = static_cast<double>(f.stored.size());
}

void BM_Decrypt(benchmark::State& state) {
    Fixture& f = fixture();
    // Allocated once outside the loop, so only the unscramble itself is timed.
    std::vector<unsigned char> plain(f.stored.size());
    for (auto _ : state) {
        CCipher::Decrypt(plain.data(), f.stored.data(), static_cast<int>(f.stored.size()), nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.stored.size()));
}

BENCHMARK(BM_Decrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
