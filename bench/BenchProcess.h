#pragma once
// Child programs for the benchmarks that measure the finished system from outside: the local
// game server and the desktop host, each in a process of its own, so the client's CPU time and
// resident set are its own and not the server's. Linux only (posix_spawn, wait4, /proc).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "support/TestPaths.h"

extern char** environ;

namespace bench {

// What a finished child used: wall time from spawn to exit, its CPU time (user + system), its
// peak resident set and the last resident set seen while it ran (sampled every few ms).
struct ChildRun {
    int status = -1;  // exit status; -1 when it could not start or was killed
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    double lastMegabytes = 0;
    std::string out;  // standard output
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// VmRSS of a running process in MB (0 when gone).
inline double residentMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Starts argv[0] with its standard output and error sent to files; 0 on failure.
inline pid_t spawnChild(const std::vector<std::string>& argv, const std::string& outFile, const std::string& errFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// Runs a program to its end; its output goes to files in folder (prefix name).
inline ChildRun runChild(const std::vector<std::string>& argv, const std::string& folder, const std::string& name) {
    ChildRun r;
    const std::string outFile = folder + name + ".out", errFile = folder + name + ".err";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnChild(argv, outFile, errFile);
    if (!pid) return r;
    int status = 0;
    rusage use{};
    double sampledPeak = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &use);
        if (done == pid) break;
        if (done < 0) return r;
        if (const double mb = residentMegabytes(pid); mb > 0) {
            r.lastMegabytes = mb;
            sampledPeak = std::max(sampledPeak, mb);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    // kB on Linux; the samples count too (ru_maxrss and VmRSS count slightly differently).
    r.peakMegabytes = std::max(static_cast<double>(use.ru_maxrss) / 1024.0, sampledPeak);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outFile);
    return r;
}

// A fresh key in the API key's form: 36 characters, hex groups 8-4-4-4-12.
inline std::string freshApiKey() {
    std::random_device device;
    std::string key;
    for (int group : {8, 4, 4, 4, 12}) {
        if (!key.empty()) key += '-';
        for (int i = 0; i < group; ++i) key += "0123456789abcdef"[device() % 16];
    }
    return key;
}

// The local game server as a child on a free loopback port with a throw-away CA made in its
// folder; stopped (TERM, then waited for) when it goes.
class ServerChild {
public:
    // extra: the server's options beyond bind, port, certificate, key and API key.
    ServerChild(const std::string& folder, const std::vector<std::string>& extra) : m_folder(folder) {
        if (!std::filesystem::exists(folder + "ca.pem")) {
            const std::string make = std::string(testsupport::sourceDir()) + "/server/make-test-ca '" + folder + "'";
            if (std::system(make.c_str()) != 0) return;
        }
        std::ofstream(folder + "api-key") << freshApiKey();
        // The control route's own key, for a server started with --control (the players' key
        // opens nothing there).
        std::ofstream(folder + "control-key") << freshApiKey();
        std::vector<std::string> argv = {testsupport::gameServerBin(),
                                         "--bind", "127.0.0.1", "--port", "0",
                                         "--cert", folder + "server.pem", "--key", folder + "server.key",
                                         "--api-key-file", folder + "api-key",
                                         "--control-key-file", folder + "control-key"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        m_pid = spawnChild(argv, folder + "server.out", folder + "server.log");
        for (int i = 0; i < 200 && m_pid && m_port.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string out = readFile(folder + "server.out");
            const std::string key = "listening on https://127.0.0.1:";
            if (const auto at = out.find(key); at != std::string::npos) {
                const auto end = out.find('\n', at);
                if (end != std::string::npos) m_port = out.substr(at + key.size(), end - at - key.size());
            }
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) m_pid = 0;
        }
    }
    ~ServerChild() {
        if (!m_pid) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    bool running() const { return m_pid && !m_port.empty(); }
    std::string apiUrl() const { return "https://127.0.0.1:" + m_port + "/api/"; }
    // Lines of its request log so far that hold text.
    int logLines(const std::string& text) const {
        std::istringstream in(readFile(m_folder + "server.log"));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
        return n;
    }
    // The host's options that point it at this server and its control route.
    std::vector<std::string> hostArgs() const {
        return {"--server", apiUrl(), "--ca", m_folder + "ca.pem", "--api-key-file", m_folder + "api-key",
                "--control-key-file", m_folder + "control-key", "--res", testsupport::buildRoot()};
    }

private:
    std::string m_folder;
    pid_t m_pid = 0;
    std::string m_port;
};

// The server's options for the sample content, as scripts/run starts it; saves and assets
// files as given.
inline std::vector<std::string> sampleServerArgs(const std::string& saves, const std::string& assets) {
    const std::string c = std::string(testsupport::sourceDir()) + "/content/";
    return {"--config", c + "server/remote_config.json", "--mails", c + "server/mails.json",
            "--saves", saves, "--assets", assets,
            "--guilds", c + "server/guilds.json", "--arena", c + "server/arena_population.json",
            "--population", c + "server/population.json", "--shop", c + "Data",
            "--cdn", testsupport::serverContentDir()};
}

}  // namespace bench
