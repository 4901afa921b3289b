// The gameserver program as a process: a free port printed, a clean stop on SIGTERM, the
// state file carried over to the next start, and a state file it cannot read left alone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "HttpClient.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

extern char** environ;

namespace {

// One gameserver process with its standard output on a pipe.
class ServerProcess {
public:
    explicit ServerProcess(const testsupport::TempDir& dir) {
        std::string ca = RX_TEST_CA_DIR, config = RX_SERVER_CONFIG_DIR;
        std::vector<std::string> args = {RX_GAMESERVER_BIN,
                                         "--bind",
                                         "127.0.0.1",
                                         "--port",
                                         "0",
                                         "--cert",
                                         ca + "/server.pem",
                                         "--key",
                                         ca + "/server.key",
                                         "--config",
                                         config + "/remote_config.json",
                                         "--mails",
                                         config + "/mails.json",
                                         "--cdn",
                                         RX_SERVER_CONTENT_DIR,
                                         "--state",
                                         dir.file("state.json"),
                                         "--api-key-file",
                                         dir.file("key")};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }

    // The next line of its output, waiting for it up to ten seconds; "" at the end or on time-out.
    std::string line() {
        std::string s;
        char c = 0;
        pollfd p{m_out, POLLIN, 0};
        while (poll(&p, 1, 10000) == 1 && read(m_out, &c, 1) == 1 && c != '\n') s.push_back(c);
        return s;
    }
    int port() {
        std::string l = line();
        std::size_t colon = l.rfind(':');
        return l.rfind("gameserver: listening on https://127.0.0.1:", 0) == 0 ? std::stoi(l.substr(colon + 1)) : 0;
    }
    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int stop() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

std::uint64_t loginAccount(int port, const std::string& key) {
    HttpCall c;
    c.url = "https://127.0.0.1:" + std::to_string(port) + "/api/v1/auth/login";
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-API-KEY: " + key};
    c.body = "{\"player_id\":\"process-player\",\"nickname\":\"P\"}";
    return perform(c).json()["data"]["user"]["account_id"].asUInt64();
}

TEST(GameServerProgram, PrintsItsPortStopsOnSigtermAndKeepsItsState) {
    testsupport::TempDir dir;
    std::string key = testsupport::randomApiKey();
    testsupport::writeFile(dir.file("key"), key + "\n");

    std::uint64_t id = 0;
    {
        ServerProcess server(dir);
        int port = server.port();
        ASSERT_GT(port, 0);
        id = loginAccount(port, key);
        EXPECT_GT(id, std::uint64_t{1} << 32);
        EXPECT_EQ(server.stop(), 0);
    }
    std::string state;
    ASSERT_TRUE(gameserver::readWholeFile(dir.file("state.json"), &state));
    EXPECT_EQ(state.find(key), std::string::npos);
    {
        ServerProcess again(dir);
        int port = again.port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(loginAccount(port, key), id);
        EXPECT_EQ(again.stop(), 0);
    }

    testsupport::writeFile(dir.file("state.json"), "{ not a state");
    ServerProcess broken(dir);
    EXPECT_EQ(broken.wait(), 1);
    EXPECT_EQ(testsupport::readFile(dir.file("state.json")), "{ not a state");
}

}  // namespace
