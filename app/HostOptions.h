#pragma once
#include <map>
#include <set>
#include <string>

namespace host {

// The desktop host's command line.
struct HostOptions {
    // The game API's base: an HTTPS origin with its port, then "/api/" (the deployment default).
    std::string serverUrl = "https://127.0.0.1:8200/api/";
    std::string caFile;
    // The file holding the API key (never the key itself on the command line).
    std::string apiKeyFile;
    // The file holding the server's control key, for the steps that reach its control route.
    std::string controlKeyFile;
    // The file holding the store's receipt key, which the server reads too (the store
    // stand-in signs its receipts with it).
    std::string receiptKeyFile;
    // The resource root (holding res/) and the writable folder; empty: beside the program.
    std::string resourceRoot;
    std::string writablePath;
    // How long to run: frames, or seconds of game time; 0 for neither (until lobby or quit).
    int frames = 0;
    double seconds = 0.0;
    // The time step; 0 takes the director's frame interval.
    double step = 0.0;
    // Start of the device clock (unix seconds); the clock moves on by the step each frame.
    // Not given: the machine's clock in the window, where a person plays against the server's
    // real clock; kFixedClockStart headless, so that a run repeats frame for frame.
    static constexpr long long kFixedClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC
    long long clockStart = kFixedClockStart;
    // The same in microseconds when given or taken from the machine (a fraction of a second
    // kept), else -1.
    long long clockStartMicros = -1;
    // Stop once the main lobby is up; with a wall-clock time-out in seconds.
    bool untilLobby = false;
    double timeout = 60.0;
    // Pace the frames to the wall clock.
    bool realtime = false;
    // Play in a window (WindowHost.h): drawn, paced to the wall clock, mouse and keys, sound.
    bool window = false;
    // Touch to start on the title by itself (there is no player).
    bool autoStart = true;
    // Frame pictures: the folder, the frames to write, and whether each state change writes one.
    std::string pictureFolder;
    std::set<int> pictureFrames;
    bool pictureOnChange = false;
    bool labelsAsBoxes = false;
    // Frames before which the device back key is pressed (and released).
    std::set<int> backFrames;
    // Taps by the frame before which they are pressed (released before the next), at view
    // pixels (y from the top): the host's tap script.
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };
    std::map<int, Point> tapFrames;
    int width = 720;
    int height = 1400;

    // --- The battle under the lobby: a fixed seed for the main random engine (else the one
    // the device clock gives it), and a file for the battle's per-frame trace (from the frame
    // the game is entered on).
    bool seeded = false;
    unsigned int seed = 0;
    std::string traceFile;
    // Stop once the trace holds this many frames (0: run as long as asked otherwise), so that
    // two runs whose boots took different times trace the same stretch of battle.
    int traceFrames = 0;
    // Game seconds to run once the main lobby is up over the battle (0: as long as asked
    // otherwise); the boot before it takes what its requests take.
    double battleSeconds = 0.0;
    // --- Session scripts
    // A session script to play (see SessionScript.h); its captures go to the picture folder.
    std::string scriptFile;
    // Where checkpoint steps write their dumps; empty: the writable folder's checkpoints/.
    std::string checkpointFolder;
    // The game client's request time-out in ms (0: the deployment's).
    long apiTimeoutMs = 0;
    // Fault runs: recovery from network popups and returns to the title, with a wall-clock
    // limit in seconds (0: none).
    bool recover = false;
    double wallLimit = 0.0;
    // At each capture, tap every control and close control in copies of the game and report
    // those that change nothing or reach beneath their popup (slow: a fork per control).
    bool probeControls = false;
    // Seconds of that limit the hosts before this one used (a relaunch carries it on).
    double wallUsed = 0.0;
    // A host started by a restart step goes on after this line.
    int resumeAfterLine = 0;
    // The script's sections whose "done" the hosts before this one played.
    std::set<std::string> sectionsDone;
};

// Parses the arguments; false with the reason (or the usage for --help) in message.
bool parseOptions(int argc, char** argv, HostOptions* options, std::string* message);
std::string usage();

}  // namespace host
