#pragma once
// Copies of the running process (fork), each running one job on the state as it stands and
// sending back a text: the host's probe of a captured frame taps each control in a copy of its
// own, so the session itself goes on untouched. A copy has only the calling thread (call it
// when no worker is running); its sockets are put on /dev/null at once, so nothing it sends or
// closes reaches a server or a peer, and so are its output and error streams. Linux only.
// Thread: one caller at a time.
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct CopyResult {
    bool ok = false;  // false: the copy died or was still running at its time limit
    std::string text;
};

// Each job in a fresh copy, at most atOnce copies at a time, each given secondsEach of wall time.
std::vector<CopyResult> runInCopies(const std::vector<std::function<std::string()>>& jobs, int atOnce,
                                    double secondsEach);

}  // namespace testsupport
