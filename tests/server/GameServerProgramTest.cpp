// The gameserver program as a process: a free port printed, a clean stop on SIGTERM, the
// state file carried over to the next start, and a state file it cannot read left alone.
#include <gtest/gtest.h>

#include "HttpClient.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

// One gameserver process with its standard output on a pipe.
class ServerProcess : public testsupport::ChildProcess {
public:
    explicit ServerProcess(const testsupport::TempDir& dir) : ChildProcess(arguments(dir)) {}

    static std::vector<std::string> arguments(const testsupport::TempDir& dir) {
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
        return args;
    }

    int port() {
        std::string l = line();
        std::size_t colon = l.rfind(':');
        return l.rfind("gameserver: listening on https://127.0.0.1:", 0) == 0 ? std::stoi(l.substr(colon + 1)) : 0;
    }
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
