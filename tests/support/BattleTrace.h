#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

// The battle's trace: one line per frame that says where the battle stands, shared by the
// battle harness of the tests, the desktop host (--trace) and the benchmarks. A line holds the
// battle state and wave index, then per field actor its slot, data id, motion, map x and y
// (whole pixels) and HP, and a digest of the main random engine's state. Two runs that take
// the same path give the same lines; a draw from the main engine that one run makes and the
// other does not shows in the digest of that frame. Frame thread only.
std::string battleTraceLine();

// Appends the trace lines to a file, one per frame asked for. Bad paths are reported by
// open(); a write that fails later is remembered and reported by ok().
class BattleTraceFile {
public:
    BattleTraceFile() = default;
    ~BattleTraceFile();
    BattleTraceFile(const BattleTraceFile&) = delete;
    BattleTraceFile& operator=(const BattleTraceFile&) = delete;

    // Creates (or empties) the file; false with the reason in *error.
    bool open(const std::string& path, std::string* error);
    // The line of this frame.
    void record();
    // Flushes and closes; false when a write failed.
    bool close();
    bool ok() const { return m_ok; }
    int lines() const { return m_lines; }

private:
    std::FILE* m_file = nullptr;
    bool m_ok = true;
    int m_lines = 0;
};

}  // namespace testsupport
