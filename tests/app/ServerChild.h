#pragma once
// The project's game server as a child process on a free loopback port, for the tests that
// run the host as a process: the sample content's configuration and seeded saves, a fresh
// API key and state file in the folder given, and the control route (the unpaced host holds
// the server's clock at the game's through it).
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace hosttest {

class ServerChild {
public:
    explicit ServerChild(const testsupport::TempDir& dir, const std::vector<std::string>& extra = {})
        : m_key(dir.file("key")), m_controlKey(dir.file("control-key")), m_log(dir.file("server.log")) {
        testsupport::writeFile(m_key, testsupport::freshApiKey() + "\n");
        testsupport::writeFile(m_controlKey, testsupport::freshApiKey() + "\n");
        const std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
        std::vector<std::string> args = {
            testsupport::gameServerBin(), "--bind", "127.0.0.1", "--port", "0", "--cert", ca + "/server.pem", "--key",
            ca + "/server.key", "--config", config + "/remote_config.json", "--mails", config + "/mails.json",
            "--saves", config + "/saves.json", "--guilds", config + "/guilds.json", "--arena",
            config + "/arena_population.json", "--population", config + "/population.json", "--cdn",
            testsupport::serverContentDir(), "--state", dir.file("state.json"), "--api-key-file", m_key, "--control",
            "--control-key-file", m_controlKey};
        args.insert(args.end(), extra.begin(), extra.end());
        m_process = std::make_unique<testsupport::ChildProcess>(args, m_log);
        if (!m_process->started()) return;
        const std::string first = m_process->line();
        const std::string prefix = "gameserver: listening on https://127.0.0.1:";
        if (first.rfind(prefix, 0) == 0) m_url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";
    }
    // The game API's base ("" when the server did not start) and why not.
    const std::string& url() const { return m_url; }
    std::string failure() const { return "the server did not start: " + testsupport::readFile(m_log); }
    const std::string& keyFile() const { return m_key; }
    // The control route's own key, which the host needs to hold the server's clock.
    const std::string& controlKeyFile() const { return m_controlKey; }
    void stop() { m_process->stop(); }

private:
    std::string m_key;
    std::string m_controlKey;
    std::string m_log;
    std::unique_ptr<testsupport::ChildProcess> m_process;
    std::string m_url;
};

}  // namespace hosttest
