#pragma once
// A program run as a child process for the tests that start the project's own programs (the
// game server, the desktop host): its standard output on a pipe read line by line or whole,
// its standard error to a file, killed when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
public:
    // args[0] is the program's path; standard error goes to errorFile.
    explicit ChildProcess(std::vector<std::string> args, const std::string& errorFile = "/dev/null") {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~ChildProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // The next line of its output, waiting up to two minutes for the whole line (a child on a
    // loaded machine may print nothing for many seconds); "" at the end or on time-out.
    std::string line(std::chrono::milliseconds timeout = std::chrono::minutes(2)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string s;
        char c = 0;
        pollfd p{m_out, POLLIN, 0};
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) break;
            if (read(m_out, &c, 1) != 1 || c == '\n') break;
            s.push_back(c);
        }
        return s;
    }
    // Everything it writes until it ends, then its exit status (-1 unless it exited).
    int finish(std::string* output) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(m_out, buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(n));
        return wait();
    }
    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally or had ended).
    int stop() {
        if (m_pid <= 0) return -1;
        kill(m_pid, SIGTERM);
        return wait();
    }
    // Waits for its end; its exit status (-1 when it did not exit normally).
    int wait() {
        if (m_pid <= 0) return -1;
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// A throw-away API key in the key's form (8-4-4-4-12 hex digits), for a game server started
// as a child with --api-key-file.
inline std::string freshApiKey() {
    std::random_device device;
    char key[40];
    std::snprintf(key, sizeof key, "%08x-%04x-%04x-%04x-%04x%08x", device(), device() & 0xffff, device() & 0xffff,
                  device() & 0xffff, device() & 0xffff, device());
    return key;
}

}  // namespace testsupport
