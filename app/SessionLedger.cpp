/*
 * Turns a run's printed output into totals per counter and holds them against the server's
 * counters. readLedger gathers start values, sums and the share of each tag; ledgerDifferences
 * joins the ids of both JSON objects and the ledger and writes a line for each counter that is
 * off; ledgerVerdict counts those lines to word the result. Nothing is kept between calls.
 */
#include "SessionLedger.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "online/NetDataManager.h"

namespace host {

namespace {

// An absent id gives a null value, neither integral nor a string, and so counts as 0. An amount
// may also come as decimal text; text that stoll refuses counts as 0.
long long amountOf(const Json::Value& counters, int id) {
    const Json::Value& v = counters[std::to_string(id)];
    if (v.isIntegral()) return v.asInt64();
    if (v.isString()) {
        try {
            return std::stoll(v.asString());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

void addIds(const Json::Value& counters, std::set<int>* ids) {
    if (!counters.isObject()) return;
    for (const std::string& key : counters.getMemberNames()) {
        try {
            ids->insert(std::stoi(key));
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

Ledger readLedger(const std::string& output) {
    Ledger ledger;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int id = 0;
        long long change = 0;
        char tag[64];
        if (std::sscanf(line.c_str(), "idlehost: ledger start %d %lld", &id, &change) == 2) {
            // emplace leaves an entry that is there already, which is how the first start value of
            // an id wins.
            ledger.start.emplace(id, change);
            continue;
        }
        if (std::sscanf(line.c_str(), "idlehost: ledger %d %lld %63s", &id, &change, tag) != 3) continue;
        ledger.sum[id] += change;
        ledger.byTag[id][tag] += change;
        ++ledger.entries;
    }
    return ledger;
}

std::string ledgerDifferences(const Json::Value& start, const Json::Value& server, const Ledger& ledger) {
    std::set<int> ids;
    addIds(start, &ids);
    addIds(server, &ids);
    // Ids known only to the ledger are checked too: a grant of 500 from a start of 0 that the
    // server has no entry for shows as held 0, expected 500.
    for (const auto& [id, sum] : ledger.sum) ids.insert(id);
    for (const auto& [id, value] : ledger.start) ids.insert(id);
    std::string out;
    for (int id : ids) {
        if (NetDataManager::isServerKeptAsset(id)) continue;
        const auto sum = ledger.sum.find(id);
        const auto begun = ledger.start.find(id);
        // The seeded amount goes before the device's start value. Seeded with 100 and moved by +50
        // and -20, a counter is expected at 130.
        const long long first =
            start.isMember(std::to_string(id)) || begun == ledger.start.end() ? amountOf(start, id) : begun->second;
        const long long expected = first + (sum != ledger.sum.end() ? sum->second : 0);
        const long long held = amountOf(server, id);
        if (held == expected) continue;
        std::string tags;
        if (const auto by = ledger.byTag.find(id); by != ledger.byTag.end())
            for (const auto& [tag, change] : by->second)
                tags += "; " + tag + " " + (change >= 0 ? "+" : "") + std::to_string(change);
        out += "asset/" + std::to_string(id) + ": the server holds " + std::to_string(held) +
               ", the start and the ledger make " + std::to_string(expected) + " (start " + std::to_string(first) +
               tags + ")\n";
    }
    return out;
}

std::string ledgerVerdict(const Json::Value& start, const Json::Value& server, const Ledger& ledger) {
    const std::string differences = ledgerDifferences(start, server, ledger);
    if (differences.empty())
        return "ledger: every counter matches (" + std::to_string(ledger.sum.size()) + " counters moved, " +
               std::to_string(ledger.entries) + " entries)\n";
    // Each difference ends in one newline, so the newlines count the counters.
    int n = 0;
    for (char c : differences) n += c == '\n';
    std::string out = "ledger: " + std::to_string(n) + (n == 1 ? " counter differs:\n" : " counters differ:\n");
    std::istringstream lines(differences);
    for (std::string line; std::getline(lines, line);) out += "  " + line + "\n";
    return out;
}

}  // namespace host
