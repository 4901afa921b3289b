// gameserver: the local HTTPS game server.
//   gameserver --bind 127.0.0.1 --port 8200 --cert server.pem --key server.key --config remote_config.json
//              --cdn FOLDER [--mails mails.json] [--saves saves.json] [--assets assets.json] [--guilds guilds.json]
//              [--state state.db] [--control]
//              [--api-key-file FILE] [--control-key-file FILE] [--capture N] [--shop FOLDER]
//              [--receipt-key-file FILE]
// The API key comes from --api-key-file or the environment variable GAMESERVER_API_KEY, the
// control route's own key (needed with --control) from --control-key-file or
// GAMESERVER_CONTROL_KEY; neither is ever taken from the command line, which other users of
// the machine can read. So does the store's receipt key (--receipt-key-file or
// GAMESERVER_RECEIPT_KEY; the store stand-in signs with the same key): without it no
// purchase is verified. Requests are captured only with --control, the last N (--capture,
// 1000 by default). Port 0 takes
// a free port; the line "gameserver: listening on https://ADDR:PORT" says which. SIGTERM or
// SIGINT stops it cleanly. --state names the SQLite database (each request's changes are
// committed before its reply; a JSON state of the old form found there is imported once). A
// state file that is empty or not a database stops the start, unless --new-state says to set
// it aside and begin a new one; a missing file is a new state.
#include <malloc.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameServer.h"
#include "Json.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "gameserver: %s\n"
                 "usage: gameserver --bind ADDR --port N --cert FILE --key FILE --config FILE --cdn FOLDER\n"
                 "                  [--mails FILE] [--saves FILE] [--assets FILE] [--guilds FILE] [--join-guild NAME] "
                 "[--arena FILE] [--population FILE] [--state FILE [--new-state]]\n"
                 "                  [--clock-start SECONDS] [--accounts-per-minute N] [--connections-per-address N]\n"
                 "                  [--control] [--control-key-file FILE] [--capture N] [--api-key-file FILE]\n"
                 "                  [--receipt-key-file FILE] [--worldboss-ids ID,ID,...]\n"
                 "                  [--worldboss-period SECONDS] [--shop FOLDER]\n"
                 "                  [--faults RATE] [--fault-seed N] [--fault-delay-ms MS]\n",
                 why);
    return 2;
}

bool readJson(const std::string& path, Json::Value* out, std::string* error) {
    std::string text, why;
    if (!gameserver::readWholeFile(path, &text)) {
        *error = "cannot read " + path;
        return false;
    }
    if (!gameserver::parseJson(text, out, &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Large blocks (request bodies) are mapped and unmapped on their own: with glibc's sliding
    // threshold they would come from the workers' arenas, whose tops a trim never gives back.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    gameserver::ServerOptions options;
    std::string configPath, mailsPath, savesPath, guildsPath, keyPath, arenaPath, populationPath;
    std::string assetsPath, shopPath, controlKeyPath, receiptKeyPath;
    long captureLimit = 1000;
    // A session's server runs its clock from a fixed start (unix seconds; 0 the real time).
    long long clockStart = 0;
    // The fault runs' injected failures (off by default).
    gameserver::FaultOptions faults;
    options.port = 8200;
    // New accounts one address may make in a minute (--accounts-per-minute; 0: no cap).
    options.api.accountsPerAddressPerMinute = 120;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--control") {
            options.control = true;
            continue;
        }
        if (arg == "--new-state") {
            options.api.newState = true;
            continue;
        }
        if (!(v = value())) return usage(("missing value for " + arg).c_str());
        if (arg == "--bind")
            options.bind = v;
        else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(v, &end, 10);
            if (*end || port < 0 || port > 65535) return usage("bad port");
            options.port = static_cast<int>(port);
        } else if (arg == "--cert")
            options.certFile = v;
        else if (arg == "--key")
            options.keyFile = v;
        else if (arg == "--config")
            configPath = v;
        else if (arg == "--cdn")
            options.contentFolder = v;
        else if (arg == "--mails")
            mailsPath = v;
        else if (arg == "--saves")
            savesPath = v;
        else if (arg == "--assets")
            assetsPath = v;
        else if (arg == "--clock-start") {
            char* end = nullptr;
            clockStart = std::strtoll(v, &end, 10);
            if (*end || clockStart <= 0) return usage("bad clock start");
        }
        else if (arg == "--guilds")
            guildsPath = v;
        else if (arg == "--join-guild")
            options.api.seedGuild = v;
        else if (arg == "--arena")
            arenaPath = v;
        else if (arg == "--population")
            populationPath = v;
        else if (arg == "--shop")
            shopPath = v;
        else if (arg == "--state")
            options.api.statePath = v;
        else if (arg == "--api-key-file")
            keyPath = v;
        else if (arg == "--control-key-file")
            controlKeyPath = v;
        else if (arg == "--receipt-key-file")
            receiptKeyPath = v;
        else if (arg == "--connections-per-address") {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end || n < 1 || n > options.workerThreads)
                return usage("bad connections per address (1 to the workers)");
            options.connections.perAddress = static_cast<int>(n);
        } else if (arg == "--accounts-per-minute") {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end || n < 0 || n > 1000000) return usage("bad accounts per minute (0 to 1000000)");
            options.api.accountsPerAddressPerMinute = static_cast<int>(n);
        } else if (arg == "--capture") {
            char* end = nullptr;
            captureLimit = std::strtol(v, &end, 10);
            if (*end || captureLimit < 0 || captureLimit > 1000000) return usage("bad capture count (0 to 1000000)");
        } else if (arg == "--worldboss-ids") {
            // "1,2,3": the world boss ids in rotation order.
            options.api.worldBossIds.clear();
            for (const char* p = v; *p;) {
                char* end = nullptr;
                long id = std::strtol(p, &end, 10);
                if (end == p || id < 1) return usage("bad world boss id");
                options.api.worldBossIds.push_back(static_cast<int>(id));
                p = *end == ',' ? end + 1 : end;
                if (*end && *end != ',') return usage("bad world boss id");
            }
            if (options.api.worldBossIds.empty()) return usage("no world boss id");
        } else if (arg == "--faults") {
            char* end = nullptr;
            faults.rate = std::strtod(v, &end);
            if (*end || !(faults.rate >= 0 && faults.rate <= 1)) return usage("bad fault rate (0 to 1)");
        } else if (arg == "--fault-seed") {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(v, &end, 10);
            if (*end || seed > 0xffffffffUL) return usage("bad fault seed");
            faults.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--fault-delay-ms") {
            char* end = nullptr;
            const long ms = std::strtol(v, &end, 10);
            if (*end || ms < 1 || ms > 600000) return usage("bad fault delay");
            faults.delayMs = static_cast<int>(ms);
        } else if (arg == "--worldboss-period") {
            char* end = nullptr;
            long long s = std::strtoll(v, &end, 10);
            if (*end || s < 0) return usage("bad world boss period");
            options.api.worldBossPeriodSeconds = static_cast<std::uint64_t>(s);
        } else
            return usage(("unknown option " + arg).c_str());
    }
    if (options.certFile.empty() || options.keyFile.empty()) return usage("--cert and --key are needed");
    if (configPath.empty() || options.contentFolder.empty()) return usage("--config and --cdn are needed");

    std::string error;
    if (!keyPath.empty()) {
        if (!gameserver::readWholeFile(keyPath, &options.api.apiKey)) return usage(("cannot read " + keyPath).c_str());
    } else if (const char* env = std::getenv("GAMESERVER_API_KEY")) {
        options.api.apiKey = env;
    }
    options.api.apiKey = trimmed(options.api.apiKey);
    if (options.api.apiKey.empty()) return usage("no API key: give --api-key-file or set GAMESERVER_API_KEY");
    if (!controlKeyPath.empty()) {
        if (!gameserver::readWholeFile(controlKeyPath, &options.controlKey))
            return usage(("cannot read " + controlKeyPath).c_str());
    } else if (const char* env = std::getenv("GAMESERVER_CONTROL_KEY")) {
        options.controlKey = env;
    }
    options.controlKey = trimmed(options.controlKey);
    if (options.control && options.controlKey.empty())
        return usage("--control needs a key of its own: give --control-key-file or set GAMESERVER_CONTROL_KEY");
    if (options.control && options.controlKey == options.api.apiKey)
        return usage("the control key must not be the players' API key");
    options.captureLimit = options.control ? static_cast<std::size_t>(captureLimit) : 0;
    if (!receiptKeyPath.empty()) {
        if (!gameserver::readWholeFile(receiptKeyPath, &options.api.receiptKey))
            return usage(("cannot read " + receiptKeyPath).c_str());
    } else if (const char* env = std::getenv("GAMESERVER_RECEIPT_KEY")) {
        options.api.receiptKey = env;
    }
    options.api.receiptKey = trimmed(options.api.receiptKey);
    if (options.api.receiptKey.empty() && !shopPath.empty())
        std::fprintf(stderr, "gameserver: warning: no receipt key (--receipt-key-file): no purchase will be verified\n");

    if (!readJson(configPath, &options.api.remoteConfig, &error) || !options.api.remoteConfig.isObject()) {
        return usage(error.empty() ? "the configuration is not an object" : error.c_str());
    }
    if (!mailsPath.empty() && (!readJson(mailsPath, &options.api.seedMails, &error) ||
                               !gameserver::GameApi::validSeedMails(options.api.seedMails, &error))) {
        return usage(error.c_str());
    }
    if (!savesPath.empty() && (!readJson(savesPath, &options.api.seedSaves, &error) || !options.api.seedSaves.isObject())) {
        return usage(error.empty() ? "the seed saves are not an object" : error.c_str());
    }
    if (!assetsPath.empty() &&
        (!readJson(assetsPath, &options.api.seedAssets, &error) || !options.api.seedAssets.isObject())) {
        return usage(error.empty() ? "the seed assets are not an object" : error.c_str());
    }
    // The real-money packages a verified purchase mails (packagetable and rewardtable of the folder).
    if (!shopPath.empty() && !gameserver::loadShopCatalogue(shopPath, &options.api.shopPackages, &error)) {
        return usage(error.c_str());
    }
    if (!arenaPath.empty() && (!readJson(arenaPath, &options.api.arenaPopulation, &error) ||
                               !gameserver::GameApi::validArenaPopulation(options.api.arenaPopulation, &error))) {
        return usage(error.c_str());
    }
    // Say so early when the configuration names a content file the folder does not hold.
    for (const Json::Value& version : options.api.remoteConfig["CDN_AZ"]) {
        if (!version.isObject()) continue;
        for (const Json::Value& file : version["FILES"]) {
            if (!file.isObject() || !file["N"].isString() || !version["VER"].isInt()) continue;
            std::string path = "/gl/" + std::to_string(version["VER"].asInt()) + "/" + file["N"].asString() + ".zip";
            std::string found;
            if (!gameserver::contentFilePath(options.contentFolder, path, &found)) {
                std::fprintf(stderr, "gameserver: warning: %s is not in %s\n", path.c_str(),
                             options.contentFolder.c_str());
            }
        }
    }

    // Signals are taken by sigwait below; blocked before any thread starts, so every thread
    // inherits the mask and none of them is interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gameserver::GameServer server(options);
    server.faults().configure(faults);
    if (faults.rate > 0)
        std::printf("gameserver: faults at %.3f of the requests, seed %u, delays of %d ms\n", faults.rate, faults.seed,
                    faults.delayMs);
    if (clockStart > 0) server.api().clock().set(static_cast<std::uint64_t>(clockStart));
    if (!server.api().loadState(&error)) {
        std::fprintf(stderr, "gameserver: %s (left as it is; not starting)\n", error.c_str());
        return 1;
    }
    // Sample guilds join a state that lacks them; a seed that does not read stops the start.
    Json::Value guildSeed;
    if (!guildsPath.empty() &&
        (!readJson(guildsPath, &guildSeed, &error) || !server.api().seedGuilds(guildSeed, &error))) {
        std::fprintf(stderr, "gameserver: %s\n", error.c_str());
        return 1;
    }
    Json::Value population;
    if (!populationPath.empty() && (!readJson(populationPath, &population, &error) ||
                                    !server.api().seedTowerRankers(population, &error))) {
        std::fprintf(stderr, "gameserver: %s\n", error.c_str());
        return 1;
    }
    if (!server.start(&error)) {
        std::fprintf(stderr, "gameserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("gameserver: listening on https://%s:%d\n", options.bind.c_str(), server.port());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::printf("gameserver: %s, stopping\n", sig == SIGTERM ? "SIGTERM" : "SIGINT");
    std::fflush(stdout);
    server.stop();
    if (faults.rate > 0) {
        // The closing note of a fault run.
        std::string kinds;
        for (const auto& [kind, count] : server.faults().counts())
            kinds += std::string(kinds.empty() ? "" : ", ") + gameserver::faultName(kind) + " " + std::to_string(count);
        std::printf("gameserver: %d faults (%s); %d game-log batches came again and were kept once\n",
                    server.faults().total(), kinds.empty() ? "none" : kinds.c_str(), server.api().resentLogBatches());
        std::fflush(stdout);
    }
    if (!server.api().saveState(&error)) {
        std::fprintf(stderr, "gameserver: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
