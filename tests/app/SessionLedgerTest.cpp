// The ledger of a run against the server's counters: its lines read from a run's output, and
// the verdict naming each counter that differs with the tags that moved it.
#include <gtest/gtest.h>

#include "SessionLedger.h"
#include "SessionRunFiles.h"

namespace {

TEST(SessionLedger, TheVerdictNamesEachCounterThatIsNotTheStartAndTheLedgerWithItsTags) {
    const std::string output =
        "frame    12  t=   0.200s  tap\n"
        "idlehost: ledger 300001 +50000 DR0\n"
        "idlehost: ledger start 300007 200\n"
        "idlehost: ledger start 300002 3\n"
        "idlehost: ledger 300001 +35 KILL\n"
        "idlehost: ledger 300001 +35 KILL\n"
        "idlehost: ledger start 300007 5\n"
        "idlehost: ledger 300007 +2 KILL\n"
        "idlehost: ledger 300002 -30 -\n"
        "idlehost: ledger 300003 +500 M4\n"
        "idlehost: ledgerless 300002 +1 X\n";
    const host::Ledger ledger = host::readLedger(output);
    EXPECT_EQ(ledger.entries, 6);
    // A counter's start is its first start value (a later host's login sets it again).
    EXPECT_EQ(ledger.start.at(300007), 200);
    EXPECT_EQ(ledger.sum.at(300001), 50070);
    EXPECT_EQ(ledger.byTag.at(300001).at("KILL"), 70);
    const Json::Value start = sessionrun::parse(R"({"300002": 100, "300046": 10})");
    struct Case {
        const char* what;
        const char* server;
        const char* differences;
    };
    const Case cases[] = {
        // The counter the server keeps itself (300003) is not the device's to account for; one
        // the server was not seeded with (300007) starts at the device's start value, a seeded
        // one (300002) at the seed.
        {"every counter matches", R"({"300001": 50070, "300002": 70, "300007": 202, "300046": 10})", ""},
        {"a grant the server never applied", R"({"300001": 70, "300002": "70", "300007": 202, "300046": 10})",
         "asset/300001: the server holds 70, the start and the ledger make 50070 (start 0; DR0 +50000; KILL +70)\n"},
        {"a counter the ledger never moved, and one gone",
         R"({"300001": 50070, "300002": 70, "300007": 202, "300046": 12, "300048": 1})",
         "asset/300046: the server holds 12, the start and the ledger make 10 (start 10)\n"
         "asset/300048: the server holds 1, the start and the ledger make 0 (start 0)\n"},
        {"a spend the server missed", R"({"300001": 50070, "300002": 100, "300007": 202, "300046": 10})",
         "asset/300002: the server holds 100, the start and the ledger make 70 (start 100; - -30)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json::Value server = sessionrun::parse(c.server);
        EXPECT_EQ(host::ledgerDifferences(start, server, ledger), c.differences);
        const std::string verdict = host::ledgerVerdict(start, server, ledger);
        EXPECT_EQ(verdict.rfind(*c.differences ? "ledger: " : "ledger: every counter matches", 0), 0u) << verdict;
    }
}

}  // namespace
