// sessionledger: the ledger's verdict on a session run, for scripts that play one (the tests
// hold it in the run themselves). In: the host's output (its "idlehost: ledger" lines), the
// server's state file and the counters the server was seeded with. Out: the verdict; exit 0
// when every counter matches, 1 on a difference, 2 on bad arguments or an unreadable file.
#include <json/json.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "GameState.h"
#include "SessionLedger.h"
#include "Store.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: sessionledger --output HOST-OUTPUT --state SERVER-STATE --assets SEEDED-ASSETS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outputFile, stateFile, assetsFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--output")
            outputFile = argv[i + 1];
        else if (arg == "--state")
            stateFile = argv[i + 1];
        else if (arg == "--assets")
            assetsFile = argv[i + 1];
        else
            return usage();
    }
    if (argc % 2 == 0 || outputFile.empty() || stateFile.empty() || assetsFile.empty()) return usage();
    std::string output, seeded;
    if (!gameserver::readWholeFile(outputFile, &output) || !gameserver::readWholeFile(assetsFile, &seeded)) {
        std::fprintf(stderr, "sessionledger: cannot read %s or %s\n", outputFile.c_str(), assetsFile.c_str());
        return 2;
    }
    Json::Value start;
    Json::CharReaderBuilder builder;
    std::string why;
    std::istringstream in(seeded);
    if (!Json::parseFromStream(builder, in, &start, &why) || !start.isObject()) {
        std::fprintf(stderr, "sessionledger: %s is not an object of counters: %s\n", assetsFile.c_str(), why.c_str());
        return 2;
    }
    gameserver::Store store;
    gameserver::State state;
    if (!store.open(stateFile, nullptr) || !store.loadWhole(&state, nullptr)) {
        std::fprintf(stderr, "sessionledger: cannot read the server's state %s\n", stateFile.c_str());
        return 2;
    }
    Json::Value assets;
    const Json::Value document = state.toJson();
    for (const Json::Value& a : document["accounts"])
        if (a["player_id"].asString().rfind("bot:", 0) != 0) {
            assets = a["assets"];
            break;
        }
    const host::Ledger ledger = host::readLedger(output);
    std::printf("%s", host::ledgerVerdict(start, assets, ledger).c_str());
    return host::ledgerDifferences(start, assets, ledger).empty() ? 0 : 1;
}
