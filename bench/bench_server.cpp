// The local game server under load, the server and its clients in one run on loopback
// (Release): a throw-away CA and certificate made at the start, every client a libcurl handle
// that keeps its connection alive, as the game's client does.
//   BM_ServerMixedLoad       32 clients x 300 requests: a login, then 35 % save uploads of
//                            ~2 kB, 30 % save downloads, 20 % mail refreshes, 15 % pings;
//                            requests_per_s and p99_ms (budgets: >= 2000, as us_per_request
//                            <= 500, and <= 25); the p99 of each kind of request
//                            (save_p99_ms, ...) and wal_MB, the log's size after the load
//   BM_ServerSave/N          one save upload with N accounts in the store: median_us
//                            (budget: at 10,000 at most 2x at 10) and log_KB_per_save, the
//                            write-ahead log each upload of ~2 kB adds (budget <= 6: one page)
//   BM_ServerResident        the gameserver program on a state of 10,000 accounts, after four
//                            writing sessions: server_MB, its resident set (budget <= 300); and
//                            import_peak_MB, its peak while it imported that state's JSON form
//                            (import_file_MB)
//   BM_TrivialTlsReply       the same 32 clients and requests against a server on the same HTTP
//                            library that answers every request with a fixed reply: the mixed
//                            load's yardstick (budgets: its us_per_request <= 1.67 x, i.e. at
//                            least 0.6 x the requests per second, and its p99 <= 2 x)
//   BM_ServerSustainedSaves  60 s of save uploads by 8 clients: wal_max_MB, the write-ahead log's
//                            largest size meanwhile (budget <= 64)
//   BM_ServerHostileBodies   the gameserver program after 48 parallel 8 MiB bodies of empty
//                            arrays: server_MB, its resident set (budget <= 200)
//   BM_ServerDonation/N      one guild donation with N guilds: median_us (budget: at 2,000 at
//                            most 1.5 x at 1)
//   BM_ServerLargeLogin      a login of an account holding 7 MiB of saves: median_ms (budget
//                            <= 5) and log_KB, the write-ahead log it adds
//   BM_ServerStart           the gameserver program on a state of 20,000 accounts, 2,000 guilds
//                            and 6,000 boards: start_ms (until it listens), start_peak_MB (its
//                            peak resident set by then) and first_login_ms (the login after it);
//                            RX_BENCH_GAMESERVER names another build's program to compare with
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FixedReplyServer.h"
#include "GameServer.h"
#include "Json.h"
#include "support/TestPaths.h"

extern char** environ;

namespace {

// A temporary folder with the CA and the server's certificate.
struct Keys {
    std::string dir;
    Keys() {
        dir = (std::filesystem::temp_directory_path() / "rxserverbench-XXXXXX").string();
        if (!mkdtemp(dir.data())) dir.clear();
        const std::string cmd = std::string(testsupport::sourceDir()) + "/server/make-test-ca " + dir + " >/dev/null 2>&1";
        if (dir.empty() || std::system(cmd.c_str()) != 0) dir.clear();
    }
    ~Keys() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

Keys& keys() {
    static Keys k;
    return k;
}

const std::string kApiKey = gameserver::randomHex(16);

// ~2 kB of save document, as the game's documents are: numbers in arrays under short keys.
std::string saveBody(int n) {
    std::string doc = "{\"LEVEL\":" + std::to_string(n) + ",\"SLOTS\":[";
    for (int i = 0; i < 300; ++i) doc += (i ? "," : "") + std::to_string(1000 + (i * 7 + n) % 9000);
    doc += "]}";
    return "{\"savedata\":[{\"type\":\"player_data\",\"data\":" + doc + "}]}";
}

// One client: a handle kept alive across its requests.
class Client {
public:
    Client(int port, const std::string& ca) : m_base("https://127.0.0.1:" + std::to_string(port) + "/api/") {
        m_curl = curl_easy_init();
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 20000L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, +[](char* d, std::size_t s, std::size_t n, void* out) {
            static_cast<std::string*>(out)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_reply);
    }
    ~Client() {
        curl_slist_free_all(m_headers);
        curl_slist_free_all(m_keyOnly);
        curl_easy_cleanup(m_curl);
    }
    // The reply's result (-100 on a transfer failure).
    int post(const std::string& endpoint, const std::string& body) {
        const std::string url = m_base + endpoint;
        m_reply.clear();
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers ? m_headers : keyOnly());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        if (curl_easy_perform(m_curl) != CURLE_OK) return -100;
        // Both servers end their replies with the result member. Read there, the clients do the
        // same work for a save download as for the fixed server's 20 bytes: a parse of the
        // document would be the clients' time, counted against the server beside the yardstick.
        const std::size_t at = m_reply.rfind(",\"result\":");
        if (at != std::string::npos && m_reply.size() > at + 10 && m_reply.back() == '}') {
            char* end = nullptr;
            const long result = std::strtol(m_reply.c_str() + at + 10, &end, 10);
            if (end == m_reply.c_str() + m_reply.size() - 1) return static_cast<int>(result);
        }
        Json::Value v;
        if (!gameserver::parseJson(m_reply, &v, nullptr)) return -100;
        return v["result"].asInt();
    }
    bool login(const std::string& player) {
        curl_slist_free_all(m_headers);
        m_headers = nullptr;
        m_reply.clear();
        if (post("v1/auth/login", "{\"player_id\":\"" + player + "\"}") != 0) return false;
        Json::Value v;
        gameserver::parseJson(m_reply, &v, nullptr);
        const std::string token = v["data"]["accessToken"]["accessToken"].asString();
        m_headers = curl_slist_append(nullptr, ("X-API-KEY: " + kApiKey).c_str());
        m_headers = curl_slist_append(m_headers, ("Authorization: Bearer " + token).c_str());
        // The server's own time, not a round trip for "100 Continue" before each upload.
        m_headers = curl_slist_append(m_headers, "Expect:");
        return true;
    }

private:
    curl_slist* keyOnly() {
        if (!m_keyOnly) m_keyOnly = curl_slist_append(nullptr, ("X-API-KEY: " + kApiKey).c_str());
        return m_keyOnly;
    }
    std::string m_base;
    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    curl_slist* m_keyOnly = nullptr;
    std::string m_reply;
};

gameserver::ServerOptions serverOptions(const std::string& statePath) {
    gameserver::ServerOptions o;
    o.certFile = keys().dir + "/server.pem";
    o.keyFile = keys().dir + "/server.key";
    o.api.apiKey = kApiKey;
    o.api.statePath = statePath;
    o.captureLimit = 0;
    // The load's clients all come from loopback: one address, past the cap meant for one player.
    o.connections.perAddress = o.workerThreads;
    Json::Value mail;
    mail["title"]["en"] = "Welcome";
    mail["desc"]["en"] = "A gift";
    o.api.seedMails.append(mail);
    return o;
}

// N accounts with a save document, a few counters and a mail each.
gameserver::State seededState(int accounts) {
    gameserver::State s;
    Json::Value doc;
    gameserver::parseJson(saveBody(1), &doc, nullptr);
    for (int i = 0; i < accounts; ++i) {
        gameserver::Account a;
        a.id = s.nextAccountId++;
        a.playerId = "seeded-" + std::to_string(i);
        a.nickname = "Seeded";
        a.saves["player_data"] = doc["savedata"][0]["data"];
        for (int k = 0; k < 8; ++k) a.assets[300001 + k] = 1000 * k;
        gameserver::Mail m;
        m.id = s.nextMailId++;
        m.title["en"] = "Welcome";
        a.mails.push_back(m);
        s.accounts[a.id] = std::move(a);
    }
    return s;
}

std::string freshStatePath(const std::string& name) {
    const std::string path = keys().dir + "/" + name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return path;
}

double megabytesOf(const std::string& file) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<double>(n) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct LoadFigures {
    double rate = 0, p99 = 0, p50 = 0;
    int failures = 0;
    // p99 of each kind of request: login, save upload, save download, mail refresh, ping.
    double kindP99[5] = {};
};

// 32 clients x 300 requests: a login, then 35 % save uploads of ~2 kB, 30 % save downloads,
// 20 % mail refreshes, 15 % pings.
LoadFigures mixedLoad(int port) {
    constexpr int kClients = 32, kRequests = 300;
    LoadFigures out;
    std::vector<std::vector<double>> latencies(kClients);
    std::vector<std::vector<int>> kinds(kClients);
    std::vector<int> failed(kClients, 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Client client(port, keys().dir + "/ca.pem");
            std::mt19937 rng(static_cast<unsigned>(c) * 7919u + 1u);
            for (int r = 0; r < kRequests; ++r) {
                const auto t0 = std::chrono::steady_clock::now();
                int result = 0, kind = 0;
                if (r == 0) {
                    result = client.login("load-" + std::to_string(c)) ? 0 : -100;
                } else {
                    const int roll = static_cast<int>(rng() % 100);
                    kind = roll < 35 ? 1 : roll < 65 ? 2 : roll < 85 ? 3 : 4;
                    if (kind == 1)
                        result = client.post("v1/user/update/savedata", saveBody(r));
                    else if (kind == 2)
                        result = client.post("v1/user/get/savedata", "{\"savedata\":[\"player_data\"]}");
                    else if (kind == 3)
                        result = client.post("v1/mails/refresh", "{}");
                    else
                        result = client.post("v1/user/ping", "{}");
                }
                kinds[c].push_back(kind);
                latencies[c].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                failed[c] += result != 0;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    out.rate = static_cast<double>(all.size()) / seconds;
    out.p99 = percentile(all, 0.99);
    out.p50 = percentile(all, 0.50);
    for (int f : failed) out.failures += f;
    for (int k = 0; k < 5; ++k) {
        std::vector<double> of;
        for (int c = 0; c < kClients; ++c)
            for (std::size_t i = 0; i < latencies[c].size(); ++i)
                if (kinds[c][i] == k) of.push_back(latencies[c][i]);
        out.kindP99[k] = percentile(of, 0.99);
    }
    return out;
}

void loadCounters(benchmark::State& state, const LoadFigures& f) {
    state.counters["requests_per_s"] = f.rate;
    state.counters["us_per_request"] = f.rate > 0 ? 1e6 / f.rate : 0;
    state.counters["p99_ms"] = f.p99;
    state.counters["p50_ms"] = f.p50;
    state.counters["failures"] = f.failures;
    const char* names[5] = {"login_p99_ms", "save_p99_ms", "load_p99_ms", "mails_p99_ms", "ping_p99_ms"};
    for (int k = 0; k < 5; ++k) state.counters[names[k]] = f.kindP99[k];
}

void BM_ServerMixedLoad(benchmark::State& state) {
    const std::string statePath = freshStatePath("mixed.db");
    gameserver::GameServer server(serverOptions(statePath));
    server.setLogger([](const std::string&) {});
    std::string error;
    // Opened before it serves, as the program does: the first clients do not wait for the
    // database to be made.
    if (keys().dir.empty() || !server.api().loadState(&error) || !server.start(&error)) {
        state.SkipWithError(("no server: " + error).c_str());
        return;
    }
    LoadFigures f;
    for (auto _ : state) f = mixedLoad(server.port());
    loadCounters(state, f);
    state.counters["wal_MB"] = megabytesOf(statePath + "-wal");
}
BENCHMARK(BM_ServerMixedLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_TrivialTlsReply(benchmark::State& state) {
    gameserver::FixedReplyServer server(keys().dir + "/server.pem", keys().dir + "/server.key",
                                        gameserver::ServerOptions().workerThreads);
    if (keys().dir.empty() || !server.port()) {
        state.SkipWithError("no server");
        return;
    }
    LoadFigures f;
    for (auto _ : state) f = mixedLoad(server.port());
    loadCounters(state, f);
}
BENCHMARK(BM_TrivialTlsReply)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ServerSustainedSaves(benchmark::State& state) {
    constexpr int kClients = 8;
    constexpr auto kFor = std::chrono::seconds(60);
    const std::string path = freshStatePath("sustained.db");
    gameserver::GameServer server(serverOptions(path));
    server.setLogger([](const std::string&) {});
    std::string error;
    if (keys().dir.empty() || !server.api().loadState(&error) || !server.start(&error)) {
        state.SkipWithError(("no server: " + error).c_str());
        return;
    }
    double largest = 0;
    std::atomic<long> saves{0};
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c)
            threads.emplace_back([&, c] {
                Client client(server.port(), keys().dir + "/ca.pem");
                if (!client.login("sustained-" + std::to_string(c))) return;
                for (int n = 0; !done; ++n) saves += client.post("v1/user/update/savedata", saveBody(n)) == 0;
            });
        const auto until = std::chrono::steady_clock::now() + kFor;
        while (std::chrono::steady_clock::now() < until) {
            largest = std::max(largest, megabytesOf(path + "-wal"));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        done = true;
        for (std::thread& t : threads) t.join();
    }
    state.counters["wal_max_MB"] = largest;
    state.counters["wal_end_MB"] = megabytesOf(path + "-wal");
    state.counters["db_MB"] = megabytesOf(path);
    state.counters["saves_per_s"] = static_cast<double>(saves.load()) / 60.0;
}
BENCHMARK(BM_ServerSustainedSaves)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// N guilds of one bot member each, and the player's account as a member of the first.
void BM_ServerDonation(benchmark::State& state) {
    const int guilds = static_cast<int>(state.range(0));
    gameserver::GameServer server(serverOptions(freshStatePath("donation-" + std::to_string(guilds) + ".db")));
    server.setLogger([](const std::string&) {});
    server.api().withState([&](gameserver::State& s) {
        s = seededState(guilds + 1);
        for (int g = 1; g <= guilds; ++g) {
            gameserver::Guild guild;
            guild.id = g;
            guild.name = "Guild " + std::to_string(g);
            guild.members.push_back(gameserver::GuildMember{static_cast<std::uint64_t>(g + 1), 1});
            s.accounts[static_cast<std::uint64_t>(g + 1)].guildId = g;
            s.guilds[g] = guild;
        }
        s.nextGuildId = guilds + 1;
        s.guilds[1].members.push_back(gameserver::GuildMember{1, 0});
        s.accounts[1].guildId = 1;
    });
    std::string error;
    if (keys().dir.empty() || !server.start(&error)) {
        state.SkipWithError(("no server: " + error).c_str());
        return;
    }
    Client client(server.port(), keys().dir + "/ca.pem");
    if (!client.login("seeded-0")) {
        state.SkipWithError("no login");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (client.post("v1/guild/update_exp", "{\"guild_id\":1,\"exp\":5}") != 0)
            state.SkipWithError("a donation failed");
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_us"] = percentile(times, 0.5);
}
BENCHMARK(BM_ServerDonation)->Arg(1)->Arg(2000)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseRealTime();

void BM_ServerLargeLogin(benchmark::State& state) {
    const std::string path = freshStatePath("large-login.db");
    gameserver::ServerOptions o = serverOptions(path);
    // No checkpoint during the run: the log's growth is what the logins wrote.
    o.api.checkpointPages = 1 << 30;
    gameserver::GameServer server(o);
    server.setLogger([](const std::string&) {});
    server.api().withState([&](gameserver::State& s) {
        s = seededState(2);
        Json::Value doc(Json::objectValue);
        doc["fill"] = std::string(100 * 1024, 'x');
        for (int d = 0; d < 70; ++d) s.accounts[1].saves["doc" + std::to_string(d)] = doc;  // 7 MiB
    });
    std::string error;
    if (keys().dir.empty() || !server.start(&error)) {
        state.SkipWithError(("no server: " + error).c_str());
        return;
    }
    std::vector<double> times;
    Client client(server.port(), keys().dir + "/ca.pem");
    client.login("seeded-1");  // the connection made before the clock starts
    const double before = megabytesOf(path + "-wal");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!client.login("seeded-0")) state.SkipWithError("no login");
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["log_KB"] =
        (megabytesOf(path + "-wal") - before) * 1024.0 / static_cast<double>(std::max<std::size_t>(1, times.size()));
}
BENCHMARK(BM_ServerLargeLogin)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_ServerSave(benchmark::State& state) {
    const int accounts = static_cast<int>(state.range(0));
    const std::string path = freshStatePath("save-" + std::to_string(accounts) + ".db");
    gameserver::ServerOptions o = serverOptions(path);
    // No checkpoint during the run: the log's growth is what the uploads wrote.
    o.api.checkpointPages = 1 << 30;
    gameserver::GameServer server(o);
    server.setLogger([](const std::string&) {});
    server.api().withState([&](gameserver::State& s) { s = seededState(accounts); });
    std::string error;
    if (keys().dir.empty() || !server.start(&error)) {
        state.SkipWithError(("no server: " + error).c_str());
        return;
    }
    Client client(server.port(), keys().dir + "/ca.pem");
    if (!client.login("seeded-" + std::to_string(accounts / 2))) {
        state.SkipWithError("no login");
        return;
    }
    std::vector<double> times;
    int n = 0;
    // The first upload replaces the seeded document: from then on each rewrites its row.
    client.post("v1/user/update/savedata", saveBody(n));
    const double before = megabytesOf(path + "-wal");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (client.post("v1/user/update/savedata", saveBody(++n)) != 0) state.SkipWithError("a save failed");
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_us"] = percentile(times, 0.5);
    state.counters["log_KB_per_save"] =
        (megabytesOf(path + "-wal") - before) * 1024.0 / static_cast<double>(std::max<std::size_t>(1, times.size()));
}
BENCHMARK(BM_ServerSave)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(400)->UseRealTime();

// A running process's resident set (VmRSS), or its peak so far (VmHWM), in MB (0 when gone).
double residentMegabytes(pid_t pid, const char* field = "VmRSS:") {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return 0;
}

// The gameserver program on statePath, its standard output to a file; its pid and port
// (0 when it did not start).
struct ServerChild {
    pid_t pid = -1;
    int port = 0;
};

ServerChild spawnServer(const std::string& statePath, std::vector<std::string> extra = {},
                        std::chrono::milliseconds poll = std::chrono::milliseconds(100),
                        std::string program = testsupport::gameServerBin()) {
    const std::string keyFile = keys().dir + "/api-key", portFile = keys().dir + "/server.out";
    std::ofstream(keyFile) << kApiKey << "\n";
    std::vector<std::string> args = {program,
                                     "--port",
                                     "0",
                                     "--cert",
                                     keys().dir + "/server.pem",
                                     "--key",
                                     keys().dir + "/server.key",
                                     "--config",
                                     std::string(testsupport::sourceDir()) + "/content/server/remote_config.json",
                                     "--cdn",
                                     testsupport::serverContentDir(),
                                     "--state",
                                     statePath,
                                     "--api-key-file",
                                     keyFile};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, portFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ServerChild child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && child.pid > 0 && child.port == 0) {
        std::ifstream in(portFile);
        std::string line;
        std::getline(in, line);
        const std::size_t colon = line.rfind(':');
        if (line.rfind("gameserver: listening on", 0) == 0 && colon != std::string::npos)
            child.port = std::atoi(line.c_str() + colon + 1);
        else
            std::this_thread::sleep_for(poll);
    }
    if (child.port == 0 && child.pid > 0) kill(child.pid, SIGKILL), waitpid(child.pid, nullptr, 0);
    return child;
}

// Stops a server started by spawnServer, as SIGTERM does, and waits for it.
void stopServer(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void BM_ServerResident(benchmark::State& state) {
    // The program imports a state of the old form: the 10,000 accounts it starts with.
    const std::string statePath = freshStatePath("resident.json");
    std::filesystem::remove(statePath + ".imported");
    {
        std::ofstream out(statePath);
        out << gameserver::writeCompact(seededState(10000).toJson());
    }
    const ServerChild child = spawnServer(statePath);
    const pid_t pid = child.pid;
    const int port = child.port;
    if (port == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    // The import's peak: nothing after the start comes near it.
    double resident = 0, before = residentMegabytes(pid), importPeak = residentMegabytes(pid, "VmHWM:");
    for (auto _ : state) {
        // Four writing sessions, one after another: a login, 200 save uploads and downloads.
        for (int s = 0; s < 4; ++s) {
            Client client(port, keys().dir + "/ca.pem");
            if (!client.login("seeded-" + std::to_string(s * 2500))) state.SkipWithError("no login");
            for (int r = 0; r < 200; ++r) {
                client.post("v1/user/update/savedata", saveBody(r));
                client.post("v1/user/get/savedata", "{\"savedata\":[\"player_data\"]}");
            }
        }
        resident = residentMegabytes(pid);
    }
    stopServer(pid);
    state.counters["server_MB"] = resident;
    state.counters["server_after_start_MB"] = before;
    state.counters["import_peak_MB"] = importPeak;
    state.counters["import_file_MB"] = megabytesOf(statePath + ".imported");
}
BENCHMARK(BM_ServerResident)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A state file of 20,000 accounts (as seededState), 2,000 guilds of ten of them each and 6,000
// boards of ten rows each, written by the server's own store.
std::string bigStateFile() {
    constexpr int kAccounts = 20000, kGuilds = 2000, kBoards = 6000, kRowsPerBoard = 10;
    const std::string path = freshStatePath("start.db");
    gameserver::ApiConfig config;
    config.apiKey = kApiKey;
    config.statePath = path;
    gameserver::GameApi api(config);
    api.withState([&](gameserver::State& s) {
        s = seededState(kAccounts);
        for (int g = 1; g <= kGuilds; ++g) {
            gameserver::Guild& guild = s.guilds[g];
            guild.id = g;
            guild.name = "Guild " + std::to_string(g);
            for (int m = 0; m < kAccounts / kGuilds; ++m) {
                const auto id = static_cast<std::uint64_t>((g - 1) * (kAccounts / kGuilds) + m + 1);
                guild.members.push_back(gameserver::GuildMember{id, m == 0 ? 1 : 0});
                s.accounts[id].guildId = g;
            }
        }
        s.nextGuildId = kGuilds + 1;
        for (int b = 0; b < kBoards; ++b)
            for (int r = 0; r < kRowsPerBoard; ++r)
                s.rankings["board" + std::to_string(b)][static_cast<std::uint64_t>((b * 7 + r * 131) % kAccounts + 1)] =
                    static_cast<std::uint64_t>(1000 + r);
    });
    std::string error;
    api.saveState(&error);
    return path;
}

void BM_ServerStart(benchmark::State& state) {
    const std::string path = bigStateFile();
    const char* other = std::getenv("RX_BENCH_GAMESERVER");
    const std::string program = other && *other ? other : testsupport::gameServerBin();
    double startMs = 0, peak = 0, loginMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const ServerChild child = spawnServer(path, {}, std::chrono::milliseconds(1), program);
        startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (child.port == 0) {
            state.SkipWithError("the server did not start");
            return;
        }
        peak = residentMegabytes(child.pid, "VmHWM:");
        Client client(child.port, keys().dir + "/ca.pem");
        const auto t1 = std::chrono::steady_clock::now();
        if (!client.login("seeded-12345")) state.SkipWithError("no login");
        loginMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
        stopServer(child.pid);
    }
    state.counters["start_ms"] = startMs;
    state.counters["start_peak_MB"] = peak;
    state.counters["first_login_ms"] = loginMs;
}
BENCHMARK(BM_ServerStart)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ServerHostileBodies(benchmark::State& state) {
    constexpr int kBodies = 48;
    // Every body from loopback: the cap on one address's connections raised to let all in.
    const ServerChild child = spawnServer(freshStatePath("hostile.db"), {"--connections-per-address", "64"});
    if (child.port == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    // 8 MiB of empty arrays, the body that parses into fifty times its size.
    std::string body = "{\"savedata\":[[]";
    while (body.size() < gameserver::kMaxBodyBytes - 8) body += ",[]";
    body += "]}";
    double resident = 0, peak = 0;
    int answered = 0;
    for (auto _ : state) {
        Client owner(child.port, keys().dir + "/ca.pem");
        if (!owner.login("hostile")) state.SkipWithError("no login");
        std::atomic<bool> done{false};
        std::thread watch([&] {
            while (!done) {
                peak = std::max(peak, residentMegabytes(child.pid));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        std::vector<std::thread> threads;
        std::atomic<int> replies{0};
        for (int c = 0; c < kBodies; ++c)
            threads.emplace_back([&] {
                Client client(child.port, keys().dir + "/ca.pem");
                if (!client.login("hostile")) return;
                replies += client.post("v1/user/update/savedata", body) != -100;
            });
        for (std::thread& t : threads) t.join();
        done = true;
        watch.join();
        answered = replies.load();
        resident = residentMegabytes(child.pid);
    }
    stopServer(child.pid);
    state.counters["server_MB"] = resident;
    state.counters["server_peak_MB"] = peak;
    state.counters["answered"] = answered;
}
BENCHMARK(BM_ServerHostileBodies)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
