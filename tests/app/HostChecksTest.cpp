// The host's bad input, as a user meets it: each wrong address, file or script ends the host
// with exit 2 and the reason before anything is written; a boot that fails on the network
// (a closed port, a CA that does not verify the server, a key the server refuses) ends with
// exit 1 and the reason as soon as its popup stands, not at the time-out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServerChild.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;

struct HostExit {
    int code = -1;
    std::string output;
    std::string errors;
};

// The program and its arguments as a child; its standard error goes to the folder's host.err.
HostExit runChild(const testsupport::TempDir& dir, const std::vector<std::string>& args) {
    Child child(args, dir.file("host.err"));
    HostExit run;
    run.code = child.finish(&run.output);
    run.errors = testsupport::readFile(dir.file("host.err"));
    return run;
}

HostExit runHost(const testsupport::TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), testsupport::hostBin());
    return runChild(dir, args);
}

// A loopback port that nothing listens on (bound, then closed).
int closedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    close(s);
    return ntohs(a.sin_port);
}

TEST(HostChecks, AWrongAddressFileOrScriptEndsWithExit2AndItsReasonBeforeAnythingIsWritten) {
    testsupport::TempDir dir;
    const std::string ca = std::string(testsupport::testCaDir()) + "/ca.pem";
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    testsupport::writeFile(dir.file("not-a-key"), "secret\n");
    // The server's own key, a PEM file but no certificate: the likely slip of a --ca.
    fs::copy_file(std::string(testsupport::testCaDir()) + "/server.key", dir.file("not-a-cert.pem"));
    testsupport::writeFile(dir.file("bad-script.txt"), "jump 3\n");
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"--server", "ftp://127.0.0.1:8200/api/"}, "does not start with https://"},
        {{"--server", "https://127.0.0.1:70000/api/"}, "has a port out of range"},
        {{"--server", "https://127.0.0.1:port/api/"}, "has a port that is not a number"},
        {{"--server", "https://127.0.0.1:8200"}, "has no path"},
        {{"--server", "https://127.0.0.1:8200/api"}, "does not end with /"},
        {{"--server", "https://:8200/api/"}, "has no host"},
        {{"--server", "https://127.0.0.1:8200/a pi/"}, "holds a blank"},
        {{"--ca", dir.file("missing.pem")}, "the CA file " + dir.file("missing.pem") + " does not exist"},
        {{"--ca", dir.path()}, "is not a file"},
        {{"--ca", dir.file("not-a-cert.pem")}, "holds no PEM certificate"},
        {{"--ca", ca, "--api-key-file", dir.file("missing")}, "the API key file " + dir.file("missing") + " does not exist"},
        {{"--ca", ca, "--api-key-file", dir.file("not-a-key")}, "does not hold a key of the expected form"},
        {{"--script", dir.file("missing.txt")}, "the session script " + dir.file("missing.txt") + " does not exist"},
        {{"--script", dir.file("bad-script.txt")}, "line 1:"},
        {{"--frames", "ten"}, "--frames: not a number: ten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"--res", testsupport::buildRoot(), "--writable", dir.file("host-data/"),
                                         "--frames", "10"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HostExit run = runHost(dir, args);
        EXPECT_EQ(run.code, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find("idlehost: "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(dir.file("host-data"))) << "the writable folder was made";
        EXPECT_EQ(run.errors.find("secret"), std::string::npos) << "a key file's text is never repeated";
    }
}

TEST(HostChecks, ABootThatFailsOnTheNetworkEndsAtItsPopupWithExit1AndTheReason) {
    testsupport::TempDir dir;
    hosttest::ServerChild server(dir);
    ASSERT_FALSE(server.url().empty()) << server.failure();
    testsupport::writeFile(dir.file("other-key"), testsupport::freshApiKey() + "\n");
    const std::string certs = testsupport::testCaDir();
    // Another throw-away CA, which did not sign the server's certificate.
    ASSERT_EQ(runChild(dir, {std::string(testsupport::serverConfigDir()) + "/../../server/make-test-ca", dir.file("other-ca")}).code, 0);
    testsupport::writeFile(dir.file("script.txt"), "until lobby timeout=600\n");
    struct Case {
        const char* what;
        std::string url, ca, key;
        bool script = false;
    };
    const int closed = closedPort();
    const Case cases[] = {
        {"a closed port", "https://127.0.0.1:" + std::to_string(closed) + "/api/", certs + "/ca.pem", server.keyFile()},
        {"a closed port under a script", "https://127.0.0.1:" + std::to_string(closed) + "/api/", certs + "/ca.pem",
         server.keyFile(), true},
        {"a CA that is not the server's", server.url(), dir.file("other-ca/ca.pem"), server.keyFile()},
        {"a key the server does not know", server.url(), certs + "/ca.pem", dir.file("other-key")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.file("host-data"));
        // Without the check the host would wait out the whole time-out at the popup.
        std::vector<std::string> args = {"--server", c.url, "--ca", c.ca, "--api-key-file", c.key, "--res",
                                         testsupport::buildRoot(), "--writable", dir.file("host-data/")};
        for (const std::string& a : c.script ? std::vector<std::string>{"--script", dir.file("script.txt")}
                                             : std::vector<std::string>{"--until", "lobby", "--timeout", "600"})
            args.push_back(a);
        const HostExit run = runHost(dir, args);
        EXPECT_EQ(run.code, 1) << run.output << run.errors;
        EXPECT_NE(run.errors.find("idlehost: the boot stopped at a popup: "), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("the lobby did not come up"), std::string::npos) << run.errors;
    }
}

TEST(HostChecks, RelativeFilesAreTakenFromTheWorkingDirectoryAndAScriptTakesFramePictures) {
    testsupport::TempDir dir;
    hosttest::ServerChild server(dir);
    ASSERT_FALSE(server.url().empty()) << server.failure();
    fs::copy_file(std::string(testsupport::testCaDir()) + "/ca.pem", dir.file("ca.pem"));
    testsupport::writeFile(dir.file("script.txt"), "until lobby timeout=120\nwait 0.5\ncapture settled\n");
    // From the test's folder: the CA, the key and the script by names relative to it, the
    // resources elsewhere.
    const std::string command = "cd '" + dir.path() + "' && exec '" + testsupport::hostBin() + "' --server '" + server.url() +
                                "' --ca ca.pem --api-key-file key --control-key-file control-key --res '" + testsupport::buildRoot() +
                                "' --writable host-data/ --pictures pictures --picture-frames 5,10 --script script.txt";
    const HostExit run = runChild(dir, {"/bin/sh", "-c", command});
    ASSERT_EQ(run.code, 0) << run.output << run.errors;
    for (const char* picture : {"frame_00005.png", "frame_00010.png", "settled.png"})
        EXPECT_TRUE(fs::exists(dir.file("pictures/") + picture)) << picture << "\n" << run.output;
}

// A fault run's host says once what it recovered, however it ends: here the player quits the
// game from the lobby (its script ends on a game that ended).
TEST(HostChecks, AFaultRunsHostThatWasQuitSaysItsRecoveriesOnce) {
    testsupport::TempDir dir;
    hosttest::ServerChild server(dir);
    ASSERT_FALSE(server.url().empty()) << server.failure();
    testsupport::writeFile(dir.file("script.txt"), "until lobby timeout=120\nwait 1\nback\ntap-label Yes\nwait 1\n");
    const HostExit run = runHost(
        dir, {"--server", server.url(), "--ca", std::string(testsupport::testCaDir()) + "/ca.pem", "--api-key-file",
              server.keyFile(), "--control-key-file", server.controlKeyFile(), "--res", testsupport::buildRoot(), "--writable",
              dir.file("host-data/"), "--script", dir.file("script.txt"), "--recover", "--wall-limit", "300"});
    ASSERT_EQ(run.code, 0) << run.output << run.errors;
    int lines = 0;
    for (std::size_t at = run.output.find(" sections played again, "); at != std::string::npos;
         at = run.output.find(" sections played again, ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << run.output;
    EXPECT_NE(run.output.find("script done"), std::string::npos);
}

}  // namespace
