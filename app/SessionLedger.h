#pragma once
// The ledger of a run: every grant and spend the host's processes made ("idlehost: ledger ID
// CHANGE TAG", one line a change, ItemInfo's ledger hook), held against the server's counters
// at the end. Every counter the server holds must be its starting value plus the ledger's sum
// for it, exactly, in a plain run and a fault run alike: a grant the server never applied, or
// applied twice, shows as a difference named by its counter and the tags that moved it. The
// counters the server keeps itself (never uploaded) are left out. Text in, text out; no thread.
#include <json/json.h>

#include <map>
#include <string>

namespace host {

struct Ledger {
    // The device's start values ("idlehost: ledger start ID VALUE", the first of each id): a
    // counter the server was not seeded with starts there.
    std::map<int, long long> start;
    // By counter id: the sum of its changes, and each tag's share of it.
    std::map<int, long long> sum;
    std::map<int, std::map<std::string, long long>> byTag;
    int entries = 0;
};

// The ledger lines of a run's output (any other line is skipped).
Ledger readLedger(const std::string& output);

// The verdict over the server's seeded counters and its counters at the end (objects of
// decimal ids to amounts; a counter not seeded starts at the device's start value): empty
// when every counter matches, else one line a counter that differs, e.g.
// "asset/300001: the server holds 1000, the start and the ledger make 51000 (start 0; DR0
// +50000, KILL +1000)".
std::string ledgerDifferences(const Json::Value& start, const Json::Value& server, const Ledger& ledger);

// The line a run prints: "ledger: every counter matches (N counters, M entries)" or "ledger:
// K counters differ:" and the differences.
std::string ledgerVerdict(const Json::Value& start, const Json::Value& server, const Ledger& ledger);

}  // namespace host
