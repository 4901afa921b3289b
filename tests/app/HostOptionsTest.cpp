// The host's clock start: the window plays against the server's real clock, so its device
// clock starts at the machine's; a headless run repeats from a fixed start; a given start
// holds in both.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace {

// Puts a program name in front, as in a real argv, and parses the rest. A failed parse is a
// non-fatal failure, so the calling test still goes on with the returned options.
host::HostOptions parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "idlehost");
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so args must not grow or change after this
    // loop.
    for (std::string& a : args) argv.push_back(a.data());
    host::HostOptions options;
    std::string message;
    EXPECT_TRUE(host::parseOptions(static_cast<int>(argv.size()), argv.data(), &options, &message)) << message;
    return options;
}

long long machineSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(HostOptions, TheWindowStartsAtTheMachinesClockAndAHeadlessRunAtTheFixedStart) {
    // Readings on both sides of the parse bracket the start, so a second that ticks over in
    // between does not fail the test.
    const long long before = machineSeconds();
    const host::HostOptions window = parsed({"--window"});
    const long long after = machineSeconds();
    EXPECT_GE(window.clockStart, before);
    EXPECT_LE(window.clockStart, after);
    // Integer division drops the fraction: 1768508400250000 gives 1768508400.
    EXPECT_EQ(window.clockStartMicros / 1000000, window.clockStart);

    const host::HostOptions headless = parsed({"--frames", "10"});
    EXPECT_EQ(headless.clockStart, host::HostOptions::kFixedClockStart);
    EXPECT_EQ(headless.clockStartMicros, -1);
}

TEST(HostOptions, AGivenClockStartHoldsInTheWindowAndHeadless) {
    // The window flag comes before, after and not at all, so the given start must win whatever the
    // order.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--window", "--clock-start", "1768508400"},
          std::vector<std::string>{"--clock-start", "1768508400", "--window"},
          std::vector<std::string>{"--clock-start", "1768508400"}}) {
        const host::HostOptions options = parsed(args);
        EXPECT_EQ(options.clockStart, 1768508400) << args[0] << " " << args[1];
        EXPECT_EQ(options.clockStartMicros, 1768508400000000LL);
    }
}

TEST(HostOptions, TheHelpSaysWhereTheClockStarts) {
    // Only this phrase is pinned; the rest of the help may change freely.
    const std::string usage = host::usage();
    EXPECT_NE(usage.find("the machine's clock with --window"), std::string::npos) << usage;
}

}  // namespace
