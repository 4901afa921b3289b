// The desktop host: runs the application headless at a fixed time step, logs its state
// changes and writes chosen frames as PNG pictures.
#include <curl/curl.h>
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FrameChecks.h"
#include "FramePicture.h"
#include "HostChecks.h"
#include "HostOptions.h"
#include "SessionScript.h"
#include "WindowHost.h"
#include "battle/GameManager.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "frame/AppDelegate.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/PlayerBattleInfo.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "support/BattleTrace.h"
#include "support/LayoutCheck.h"

namespace {

namespace fs = std::filesystem;

// Frames the title shows touch to start before the host touches it.
constexpr int kTitleFramesBeforeStart = 30;
// Frames the main lobby runs before --until lobby stops, so the last picture shows it settled.
constexpr int kLobbyFramesBeforeStop = 60;
// Frames a finished session script may still run while its last uploads go (10 s of game
// time at the default step).
constexpr int kEndFramesForUploads = 600;
// Fault runs: the frames a failed request's popup stands before its button is pressed, the
// game seconds the lobby may take to go back to the title, the wall-clock seconds a boot may
// take to come back (a server that is down comes back in wall time, however fast the frames
// run), and the replays a run may make.
constexpr int kRecoveryPopupFrames = 60;
constexpr double kRecoveryBootSeconds = 900.0;
constexpr double kRecoveryBootWallSeconds = 120.0;
constexpr int kRecoveryReplays = 40;
// Failed requests of one boot are retried ever later in wall time (the popup's button pressed
// after the pause), from the first to the longest pause, doubling: an unpaced host would
// otherwise spend its whole boot in a second against a server that is restarting. Sleeping
// runs no frame, so the game's clock stands meanwhile.
constexpr double kRetryFirstPauseSeconds = 0.25;
constexpr double kRetryLongestPauseSeconds = 4.0;

std::string programFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return self.parent_path().string();
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// What the log compares from frame to frame.
struct Observed {
    int gameState = -1;
    int lobbyState = -1;
    int titleDrawState = -1;
    bool popupOpen = false;
    int popupKind = -1;
    std::string popupTitle;
    std::string popupMessage;
    int reboots = 0;
    // The battle under the lobby (in game state 1).
    int battleState = -1;
    int waveIndex = -1;
    std::string stage;

    static Observed now() {
        Observed o;
        GameCanvas* canvas = GameCanvas::Instance();
        LobbyManager* lobby = LobbyManager::Instance();
        PopupManager* popup = PopupManager::Instance();
        o.gameState = canvas ? canvas->gameState : -1;
        o.lobbyState = lobby->state;
        o.titleDrawState = lobby->title ? lobby->title->drawState : -1;
        o.popupOpen = popup->isOpen;
        o.popupKind = popup->kind;
        o.popupTitle = popup->title;
        o.popupMessage = popup->message;
        o.reboots = lobby->reboots;
        if (o.gameState == 1) {
            GameManager* battle = GameManager::Instance();
            o.battleState = battle->state;
            o.waveIndex = battle->waveIndex;
            if (PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo())
                o.stage = std::to_string(p->get(PlayerBattleInfo::DIFFICULTY).getInt64()) + "-" +
                          std::to_string(p->get(PlayerBattleInfo::CHAPTER).getInt64() + 1) + "-" +
                          std::to_string(p->get(PlayerBattleInfo::STAGE).getInt64() + 1);
        }
        return o;
    }
};

class StateLog {
public:
    // Logs what changed since the last frame; true when anything did.
    bool update(int frame, double time) {
        const Observed o = Observed::now();
        bool changed = false;
        auto line = [&](const std::string& what) {
            std::printf("frame %5d  t=%8.3fs  %s\n", frame, time, what.c_str());
            changed = true;
        };
        if (o.gameState != m_last.gameState)
            line("game state " + std::to_string(m_last.gameState) + " -> " + std::to_string(o.gameState));
        if (o.lobbyState != m_last.lobbyState)
            line("lobby state " + std::to_string(m_last.lobbyState) + " -> " + std::to_string(o.lobbyState));
        if (o.titleDrawState != m_last.titleDrawState && o.titleDrawState >= 0)
            line("title draw state " + std::to_string(o.titleDrawState));
        if (o.popupOpen && (!m_last.popupOpen || o.popupKind != m_last.popupKind || o.popupTitle != m_last.popupTitle ||
                            o.popupMessage != m_last.popupMessage))
            line("popup kind " + std::to_string(o.popupKind) + " \"" +
                 (o.popupTitle.empty() ? std::string("MESSAGE") : o.popupTitle) + "\": " + o.popupMessage);
        if (!o.popupOpen && m_last.popupOpen) line("popup closed");
        if (o.reboots != m_last.reboots) line("returned to the title");
        if (o.battleState >= 0 && (o.battleState != m_last.battleState || o.stage != m_last.stage)) {
            line("battle state " + std::to_string(m_last.battleState) + " -> " + std::to_string(o.battleState) +
                 ", wave " + std::to_string(o.waveIndex) + ", stage " + o.stage);
        }
        m_last = o;
        std::fflush(stdout);
        return changed;
    }

private:
    Observed m_last;
};

// The request, synchronisation and download workers are detached threads on objects the
// exit destroys: the host ends only once none of them is still running. An unpaced script
// run also waits for them before each frame.
void waitForWorkers() {
    const auto limit = std::chrono::seconds(10);
    if (!host::SessionPlayer::finishWorkers(limit))
        std::fprintf(stderr, "idlehost: a worker was still running after %lld s\n", static_cast<long long>(limit.count()));
}

// The wall-clock pause before the next retry of a boot's failed request, and when the last went.
struct RetryPace {
    double pause = 0;
    std::chrono::steady_clock::time_point last;
};
RetryPace& retryPace() {
    static RetryPace pace;
    return pace;
}

// A fault run's boot into the lobby (the popups of failed requests answered by the frame
// itself, recoveryFrame): true once the lobby has stood a second, false when the boot ended
// the game (a failed login closes the app: the player opens it again at once, rather than the
// clock running on over a closed app) or did not come back.
bool bootIntoLobby(host::SessionTarget& target) {
    constexpr int kSettleFrames = 60;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(kRecoveryBootWallSeconds));
    while (std::chrono::steady_clock::now() < deadline) {
        if (host::SessionPlayer::holds(host::SessionStep::Condition::Lobby, 0)) {
            // Still there after its second: a failure in the lobby's first uploads goes back.
            int settle = 0;
            for (; settle < kSettleFrames && host::SessionPlayer::holds(host::SessionStep::Condition::Lobby, 0); ++settle)
                target.frame();
            if (settle == kSettleFrames) {
                retryPace() = RetryPace();
                return true;
            }
        }
        if (platform::Director::getInstance()->isEnded()) {
            std::printf("idlehost: recovery: the boot ended the game\n");
            return false;
        }
        target.frame();
    }
    std::fprintf(stderr, "idlehost: recovery: the boot did not reach the lobby in %.0f s of wall time\n",
                 kRecoveryBootWallSeconds);
    return false;
}

// Recovery of a fault run (--recover): after a failed step the game goes back to its title
// (a failure of the synchronisation has taken it there already; elsewhere the lobby reboots,
// so that the section starts again from the lobby it was written for), boots into the lobby
// and the failed step's section is played again. False (the run fails) once the wall-clock
// limit passed or the boot does not come back.
bool recoverSession(const host::SessionStep& failed, host::SessionTarget& target, double wallLimit,
                    std::chrono::steady_clock::time_point wallStart) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (wallLimit > 0 && wall > wallLimit) {
        std::fprintf(stderr, "idlehost: the wall-clock limit of %g s passed in the section \"%s\" (line %d)\n",
                     wallLimit, failed.section.c_str(), failed.line);
        return false;
    }
    // A game that ended itself (a failed login closes the app) cannot boot again here: the
    // host starts afresh instead (see SessionPlayer::replayAfterLine).
    if (platform::Director::getInstance()->isEnded()) return false;
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->state == LobbyManager::kStateMain) {
        std::printf("idlehost: recovery: back to the title from line %d\n", failed.line);
        PopupManager::Instance()->reset();
        lobby->doReboot(0);
        // The return waits for the lobby's last upload: the lobby stands until the title comes.
        const int frames = static_cast<int>(kRecoveryBootSeconds / target.step());
        for (int f = 0; f < frames && lobby->state == LobbyManager::kStateMain &&
                        !platform::Director::getInstance()->isEnded();
             ++f)
            target.frame();
    }
    return bootIntoLobby(target);
}

// Each frame of a fault run: a failed request's popup ("Network Message !!" over the lobby,
// any popup while the title boots) gets its button once it has stood a second, as a player
// would press it. The count is the frames it has stood.
void recoveryFrame(int* standing) {
    PopupManager* popup = PopupManager::Instance();
    const bool booting = LobbyManager::Instance()->state != LobbyManager::kStateMain;
    const bool failure = popup->isOpen && (booting || popup->title == "Network Message !!");
    *standing = failure ? *standing + 1 : 0;
    if (*standing < kRecoveryPopupFrames) return;
    // While the boot fails again and again, each retry waits longer in wall time.
    RetryPace& pace = retryPace();
    if (booting) {
        const auto due = pace.last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(pace.pause));
        if (pace.pause > 0 && std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
        pace.pause = pace.pause > 0 ? std::min(pace.pause * 2, kRetryLongestPauseSeconds) : kRetryFirstPauseSeconds;
        pace.last = std::chrono::steady_clock::now();
    }
    std::printf("idlehost: recovery: the popup \"%s\" gets its button\n", popup->message.c_str());
    popup->doButton0();
    *standing = 0;
}

// The reason tags of what this process granted, one line each, for whoever reads the run's
// output across its host processes (a fresh host starts counting anew).
void printGrantTags() {
    UserDataManager* user = UserDataManager::existing();
    ItemInfo* items = user ? user->getItemInfo() : nullptr;
    if (!items) return;
    std::vector<std::pair<std::string, int>> tags(items->grantTags().begin(), items->grantTags().end());
    std::sort(tags.begin(), tags.end());
    for (const auto& [tag, count] : tags) std::printf("idlehost: granted %s x%d\n", tag.c_str(), count);
}

// Replaces this process by a fresh one of the host with the same arguments, going on after
// the restart line with the clock where it stood; a fault run's wall-clock limit stays the one
// given and the fresh host counts on from the seconds used so far (wallUsed), so that
// relaunches cannot outlast it.
int restartHost(int argc, char** argv, int line, long long clockMicros, double wallUsed,
                const std::set<std::string>& sectionsDone) {
    // What an earlier relaunch added gives way to this one's.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--resume-after" || a == "--wall-used" || a == "--clock-start" || a == "--sections-done") &&
            i + 1 < argc) {
            ++i;
            continue;
        }
        args.push_back(a);
    }
    args.push_back("--resume-after");
    args.push_back(std::to_string(line));
    char wallText[64];
    std::snprintf(wallText, sizeof wallText, "%.3f", wallUsed);
    args.push_back("--wall-used");
    args.push_back(wallText);
    char clockText[64];
    std::snprintf(clockText, sizeof clockText, "%lld.%06lld", clockMicros / 1000000, clockMicros % 1000000);
    args.push_back("--clock-start");
    args.push_back(clockText);
    if (!sectionsDone.empty()) {
        std::string list;
        for (const std::string& name : sectionsDone) list += (list.empty() ? "" : ",") + name;
        args.push_back("--sections-done");
        args.push_back(list);
    }
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    std::printf("idlehost: restart: a fresh host goes on after line %d\n", line);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv("/proc/self/exe", raw.data());
    std::fprintf(stderr, "idlehost: the restart could not start a fresh host\n");
    return 1;
}

// Posts a JSON body to one of the server's control routes (beside the game API's origin, with
// the server's control key); the reply's text. False with the reason.
bool postServerControl(const host::HostOptions& options, const std::string& route, const std::string& body,
                       std::string* reply, std::string* error, bool* unreachable = nullptr) {
    if (unreachable) *unreachable = false;
    const std::size_t scheme = options.serverUrl.find("://");
    const std::size_t path = scheme == std::string::npos ? scheme : options.serverUrl.find('/', scheme + 3);
    if (path == std::string::npos) {
        *error = "the server address " + options.serverUrl + " has no origin";
        return false;
    }
    std::string key;
    if (!options.controlKeyFile.empty()) {
        std::ifstream in(options.controlKeyFile);
        std::getline(in, key);
        key.erase(key.find_last_not_of(" \t\r\n") + 1);
    }
    if (key.empty()) {
        *error = "no control key for the server's control route (--control-key-file)";
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        *error = "no transfer handle";
        return false;
    }
    const std::string url = options.serverUrl.substr(0, path) + route;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, ("X-CONTROL-KEY: " + key).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, reply);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || status != 200) {
        // No answer at all: the server may be down for a moment; an answer says the route is not there.
        if (unreachable) *unreachable = code != CURLE_OK || status >= 500;
        *error = "the server's control route " + route + " did not answer (" +
                 (code != CURLE_OK ? std::string(curl_easy_strerror(code)) : "HTTP " + std::to_string(status)) +
                 "; the server needs --control)";
        return false;
    }
    return true;
}

// A fault run's server injects no more faults: its control route sets the rate to 0.
bool switchServerFaultsOff(const host::HostOptions& options, std::string* error) {
    std::string reply;
    if (!postServerControl(options, "/control/faults", "{\"rate\":0}", &reply, error)) return false;
    std::printf("idlehost: the server's faults are off: %s\n", reply.c_str());
    return true;
}

// A clock step with "server": time passes for the server as for the device, so the client's
// next synchronisation with the server does not take the device's move back.
bool moveServerClock(const host::HostOptions& options, long long seconds, std::string* error) {
    std::string reply;
    if (!postServerControl(options, "/control/clock", "{\"advance\":" + std::to_string(seconds) + "}", &reply, error))
        return false;
    std::printf("idlehost: the server's clock moved on %lld s: %s\n", seconds, reply.c_str());
    return true;
}

// Unpaced, the game server's clock follows the game's: the control route holds it at the
// second the game clock stands at, moved on between frames (no worker is in flight then), so
// the server's stamps, timers and syncs never run ahead of the game's or set it back (its own
// clock would run at wall speed while the game's runs at frame speed). The device clock may
// move alone (a clock step without "server"); this clock moves with the frames and the steps
// with "server". A host that goes on after a restart takes the clock the server holds. When
// the server has no control route, the host says so once and the server keeps its own clock.
// At the end the server's clock runs again from where the game's stands.
class ServerClockFollower {
public:
    ServerClockFollower(const host::HostOptions& options, long long startMicros)
        : m_options(options), m_micros(startMicros) {}
    ~ServerClockFollower() {
        if (m_on && m_told != kNone) tell("{\"now\":" + std::to_string(second()) + "}");
    }
    ServerClockFollower(const ServerClockFollower&) = delete;
    ServerClockFollower& operator=(const ServerClockFollower&) = delete;

    // Before a frame: the server's clock to the game's second, when that changed.
    void sync() {
        if (!m_on || second() == m_told) return;
        // The held second is taken before the first tell; unheard, both wait for the next frame.
        if (m_told == kNone && m_options.resumeAfterLine > 0 && !adoptHeld()) return;
        if (m_on && tell("{\"now\":" + std::to_string(second()) + ",\"hold\":true}")) m_told = second();
    }
    void advance(long long micros) { m_micros += micros; }
    // A clock step with "server"; false with the reason when the server could not be told.
    bool moveOn(long long seconds, std::string* error) {
        if (!m_on) return moveServerClock(m_options, seconds, error);
        // A fresh host first takes the second its last host left the server at.
        if (m_told == kNone) sync();
        m_micros += seconds * 1000000;
        sync();
        if (!m_on || m_told != second()) {
            *error = "the server's clock could not be moved";
            return false;
        }
        std::printf("idlehost: the server's clock moved on %lld s to %lld\n", seconds, second());
        return true;
    }

private:
    static constexpr long long kNone = std::numeric_limits<long long>::min();
    long long second() const { return m_micros / 1000000; }
    bool tell(const std::string& body, std::string* reply = nullptr) {
        std::string text, error;
        bool unreachable = false;
        if (postServerControl(m_options, "/control/clock", body, reply ? reply : &text, &error, &unreachable)) {
            if (m_missed) std::printf("idlehost: the server's clock follows the game's again\n");
            m_missed = false;
            return true;
        }
        if (unreachable) {
            // A server that is down for a moment: told again at the next frame, said once a run.
            if (!m_missed)
                std::fprintf(stderr, "idlehost: the server's clock is not told now, again at the next frame: %s\n",
                             error.c_str());
            m_missed = true;
            return false;
        }
        std::fprintf(stderr, "idlehost: the server's clock does not follow the game's: %s\n", error.c_str());
        m_on = false;
        return false;
    }
    // The second a host before this one left the server at (its restart keeps it held).
    bool adoptHeld() {
        std::string reply;
        if (!tell("{}", &reply)) return false;
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::string error;
        std::istringstream in(reply);
        if (Json::parseFromStream(builder, in, &value, &error) && value["now"].isUInt64())
            m_micros = static_cast<long long>(value["now"].asUInt64()) * 1000000 + m_micros % 1000000;
        return true;
    }

    const host::HostOptions& m_options;
    long long m_micros;
    long long m_told = kNone;
    bool m_on = true;
    bool m_missed = false;
};

// One frame of the host, with or without a script. Unpaced, every worker and stand-in thread
// first finishes, so a transfer takes no game time and the same seed and options play the
// same frames on any machine, under any load and in any build, with the server's clock
// following the game's; paced (--realtime), the frame ends on the wall clock's step. The
// device clock moves on by the step after the frame. False once the main loop has ended.
class FrameRunner {
public:
    FrameRunner(platform::Director* director, platform::ManualClock* clock, double step, bool realtime,
                ServerClockFollower* server)
        : m_director(director),
          m_clock(clock),
          m_step(step),
          m_stepMicros(static_cast<long long>(step * 1e6 + 0.5)),
          m_realtime(realtime),
          m_server(server) {}
    bool frame() {
        const auto start = std::chrono::steady_clock::now();
        // An ended game runs nothing more: its last frames neither wait nor pace.
        const bool ended = m_director->isEnded();
        if (!m_realtime && !ended) {
            waitForWorkers();
            if (m_server) m_server->sync();
        }
        const bool running = m_director->mainLoop(static_cast<float>(m_step));
        m_clock->advanceMicros(m_stepMicros);
        if (m_server) m_server->advance(m_stepMicros);
        if (m_realtime && !ended) std::this_thread::sleep_until(start + std::chrono::microseconds(m_stepMicros));
        return running;
    }

private:
    platform::Director* m_director;
    platform::ManualClock* m_clock;
    double m_step;
    long long m_stepMicros;
    bool m_realtime;
    ServerClockFollower* m_server;
};

// Frames a popup stands over the title's boot before a host without --recover gives up: the
// host has no player to answer it, and a boot that failed on the network would otherwise wait
// out its time-out.
constexpr int kBootPopupFrames = 30;

// A popup standing over the boot (the title or the lobby's loading) for kBootPopupFrames;
// the reason ("title: message") once it has, else empty. The count is the frames it stood.
std::string bootFailure(int* standing) {
    PopupManager* popup = PopupManager::Instance();
    const bool booting = LobbyManager::Instance()->state != LobbyManager::kStateMain;
    *standing = booting && popup->isOpen ? *standing + 1 : 0;
    if (*standing < kBootPopupFrames) return std::string();
    return (popup->title.empty() ? std::string("MESSAGE") : popup->title) + ": " + popup->message;
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string message;
    if (!host::parseOptions(argc, argv, &options, &message)) {
        const bool help = message == host::usage();
        std::fprintf(help ? stdout : stderr, "%s%s", help ? "" : "idlehost: ", message.c_str());
        if (!message.empty() && message.back() != '\n') std::fputc('\n', stderr);
        return help ? 0 : 2;
    }
    // Before anything is written: a wrong address, file or script ends here.
    std::vector<host::SessionStep> steps;
    if (!host::checkStartOptions(&options, &message) ||
        (!options.scriptFile.empty() && !host::loadSessionScript(options.scriptFile, &steps, &message))) {
        std::fprintf(stderr, "idlehost: %s\n", message.c_str());
        return 2;
    }

    const std::string folder = programFolder(argv[0]);
    const std::string resources = withSlash(options.resourceRoot.empty() ? folder + "/.." : options.resourceRoot);
    const std::string writable =
        withSlash(options.writablePath.empty() ? folder + "/../host-data" : options.writablePath);
    std::error_code ec;
    fs::create_directories(writable, ec);
    if (ec) {
        std::fprintf(stderr, "idlehost: cannot make the writable folder %s: %s\n", writable.c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (!fs::exists(resources + "res/Ani/popup.gap"))
        std::fprintf(stderr, "idlehost: no sample animations under %sres/Ani (build the sample_animations target)\n",
                     resources.c_str());
    platform::FileUtils::getInstance()->setResourceRoot(resources);
    platform::FileUtils::getInstance()->setWritablePath(writable);
    auto clock = std::make_shared<platform::ManualClock>(options.clockStart);
    if (options.clockStartMicros >= 0) clock->setMicros(options.clockStartMicros);
    platform::Clock::install(clock);
    platform::JavaSide::getInstance()->install();
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    settings->setStringForKey("BASE_URL", options.serverUrl);
    if (!options.caFile.empty()) settings->setStringForKey("CA_FILE", options.caFile);
    if (!options.apiKeyFile.empty()) settings->setStringForKey("API_KEY_FILE", options.apiKeyFile);
    if (!options.receiptKeyFile.empty()) {
        std::ifstream in(options.receiptKeyFile);
        std::string key;
        std::getline(in, key);
        key.erase(key.find_last_not_of(" \t\r\n") + 1);
        if (key.empty()) {
            std::fprintf(stderr, "idlehost: no receipt key in %s\n", options.receiptKeyFile.c_str());
            return 2;
        }
        platform::AccountSdk::getInstance()->setReceiptKey(key);
    }
    if (options.apiTimeoutMs > 0) settings->setIntegerForKey("API_TIMEOUT_MS", static_cast<int>(options.apiTimeoutMs));

    platform::Director* director = platform::Director::getInstance();
    director->setOpenGLView(platform::GLView::create(
        "host", platform::Size(static_cast<float>(options.width), static_cast<float>(options.height))));
    // The maths singleton seeds the main random engine from the device clock when it is made:
    // made first, so that a seed given here is the one the game draws from.
    RXMath::Instance();
    if (options.seeded) host::seedRandomness(options.seed);
    std::printf("idlehost: random seed %u%s\n", RXRandomUtility::m_seed, options.seeded ? "" : " (device clock)");
    // Every grant and spend, so a run's counters can be held against the server's.
    ItemInfo::setLedgerListener([](int id, long long change, const std::string& tag) {
        if (tag == ItemInfo::kStartTag)
            std::printf("idlehost: ledger start %d %lld\n", id, change);
        else
            std::printf("idlehost: ledger %d %+lld %s\n", id, change, tag.empty() ? "-" : tag.c_str());
    });
    testsupport::BattleTraceFile trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.open(options.traceFile, &error)) {
            std::fprintf(stderr, "idlehost: cannot write the battle trace: %s\n", error.c_str());
            return 1;
        }
    }
    auto app = std::make_unique<AppDelegate>();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();

    const double step = options.step > 0 ? options.step : director->getAnimationInterval();
    int frames = options.frames;
    if (frames == 0 && options.seconds > 0) frames = static_cast<int>(options.seconds / step + 0.5);
    if (frames == 0 && !options.untilLobby) frames = static_cast<int>(10.0 / step + 0.5);
    std::printf("idlehost: %dx%d, step %.4f s, server %s, resources %s, writable %s\n", options.width, options.height,
                step, options.serverUrl.c_str(), resources.c_str(), writable.c_str());
    std::printf("idlehost: the title boots against the server: remote configuration, content, login, saves\n");
    if (options.window) return host::runWindowed(options, *app, *clock, step);

    // A script's frame pictures (--picture-frames, --picture-changes) go beside its captures.
    if (options.pictureFolder.empty() && !options.scriptFile.empty() &&
        (!options.pictureFrames.empty() || options.pictureOnChange))
        options.pictureFolder = writable + "pictures";
    std::unique_ptr<host::FramePainter> painter;
    if (!options.pictureFolder.empty()) {
        fs::create_directories(options.pictureFolder, ec);
        host::PaintOptions paint;
        paint.labelsAsBoxes = options.labelsAsBoxes;
        painter = std::make_unique<host::FramePainter>(options.width, options.height, paint);
    }
    std::vector<std::string> pictures;
    auto writePicture = [&](int frame) {
        platform::Scene* scene = director->getRunningScene();
        if (!painter || !scene) return;
        painter->paint(scene->lastDrawList());
        char name[64];
        std::snprintf(name, sizeof name, "frame_%05d.png", frame);
        const std::string path = withSlash(options.pictureFolder) + name;
        std::string error;
        if (host::writePng(painter->picture(), path, &error))
            pictures.push_back(path);
        else
            std::fprintf(stderr, "idlehost: %s: %s\n", path.c_str(), error.c_str());
    };

    StateLog log;
    platform::TouchInput touches;
    std::unique_ptr<ServerClockFollower> serverClock;
    if (!options.realtime) serverClock = std::make_unique<ServerClockFollower>(options, clock->unixMicros());
    FrameRunner runner(director, clock.get(), step, options.realtime, serverClock.get());
    int bootPopupFrames = 0;

    // A session script drives the frames itself: each step prints, each capture writes a
    // picture, and a failed step ends the host with 1.
    if (!options.scriptFile.empty()) {
        std::string error;
        const std::string pictureDir =
            withSlash(options.pictureFolder.empty() ? writable + "pictures" : options.pictureFolder);
        fs::create_directories(pictureDir, ec);
        host::PaintOptions paint;
        paint.labelsAsBoxes = options.labelsAsBoxes;
        host::FramePainter scriptPainter(options.width, options.height, paint);

        const std::string checkpointDir =
            withSlash(options.checkpointFolder.empty() ? writable + "checkpoints" : options.checkpointFolder);
        class HostTarget : public host::SessionTarget {
        public:
            std::function<void()> run;
            std::function<void(double)> moveClock;
            std::string checkpointDir;
            std::function<void(float, float, bool)> touch;
            std::function<bool(const std::string&, std::string*, std::string*)> picture;
            std::function<bool(std::string*)> faultsOff;
            int failures = 0;
            int failuresShown() const override { return failures; }
            double dt = 0;
            double step() const override { return dt; }
            void frame() override { run(); }
            void press(float x, float y) override { touch(x, y, true); }
            void release(float x, float y) override { touch(x, y, false); }
            std::function<void(Finger, float, float)> firstFinger;
            bool finger(Finger phase, float x, float y, std::string*) override {
                firstFinger(phase, x, y);
                return true;
            }
            void back() override {
                platform::Director::getInstance()->dispatchKey(platform::KeyCode::Back, true);
                platform::Director::getInstance()->dispatchKey(platform::KeyCode::Back, false);
            }
            bool capture(const std::string& name, std::string* path, std::string* why) override {
                return picture(name, path, why);
            }
            bool advanceClock(double seconds, std::string*) override {
                moveClock(seconds);
                return true;
            }
            bool advanceServerClock(double seconds, std::string* why) override {
                return moveServer(std::llround(seconds), why);
            }
            std::function<bool(long long, std::string*)> moveServer;
            bool switchFaultsOff(std::string* why) override { return faultsOff(why); }
            bool checkpoint(const std::string& name, const std::string& text, std::string* path,
                            std::string* why) override {
                std::error_code made;
                fs::create_directories(checkpointDir, made);
                *path = checkpointDir + name + ".json";
                std::ofstream out(*path, std::ios::binary | std::ios::trunc);
                out << text;
                out.close();
                if (!out) *why = "cannot write " + *path;
                return static_cast<bool>(out);
            }
        } target;
        target.checkpointDir = checkpointDir;
        // Only a fault run (--recover) has a server with faults to switch off.
        target.faultsOff = [&](std::string* why) {
            if (!options.recover) {
                std::printf("idlehost: faults off: this run injects none\n");
                return true;
            }
            return switchServerFaultsOff(options, why);
        };
        target.moveClock = [&](double seconds) {
            clock->advanceMicros(static_cast<long long>(seconds * 1e6 + 0.5));
            std::printf("idlehost: the device clock moved on %.0f s\n", seconds);
        };
        target.moveServer = [&](long long seconds, std::string* why) {
            return serverClock ? serverClock->moveOn(seconds, why) : moveServerClock(options, seconds, why);
        };
        // What a player sees, each frame and at each capture. A probe's copy runs the bare frame
        // (no log, no pictures, no server clock); the probe is asked for, and a paced run's or a
        // fault run's captures are not probed (their workers are not waited for, or their server
        // answers with faults).
        host::FrameChecks checks(
            options.width, options.height, static_cast<float>(step),
            [&] {
                // The probe waits for the copy's own workers before each of these frames; its
                // stand-ins have no threads there, so they are not waited for.
                director->mainLoop(static_cast<float>(step));
                clock->advanceMicros(static_cast<long long>(step * 1e6 + 0.5));
            },
            options.probeControls && !options.realtime && !options.recover);
        int frame = 0;
        int titleFrames = 0;
        int popupFrames = 0;
        bool failingShown = false;
        bool carried = false;
        int carryOvers = 0, carriedUp = 0;
        target.dt = step;
        bool pictureNext = false;
        target.run = [&] {
            // As without a script: touch to start once the prompt has stood a moment.
            LobbyManager* lobby = LobbyManager::Instance();
            const bool onTitle = lobby->state == LobbyManager::kStateTitle && lobby->title &&
                                 lobby->title->drawState == LobbyTitle::kTouchToStart &&
                                 !PopupManager::Instance()->isOpen;
            titleFrames = onTitle ? titleFrames + 1 : 0;
            const platform::Vec2 centre(static_cast<float>(options.width) / 2,
                                        static_cast<float>(options.height) / 2);
            const bool start = options.autoStart && titleFrames == kTitleFramesBeforeStart;
            if (start) director->dispatchTouches(platform::TouchPhase::Began, {touches.press(0, centre)});
            runner.frame();
            ++frame;
            if (start) {
                director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(0, centre)});
                std::printf("frame %5d  t=%8.3fs  touch to start\n", frame, frame * step);
            }
            const bool changed = log.update(frame, frame * step);
            checks.frame();
            {
                // What a section's "done" asks: a failed request's popup. A return to the title
                // of its own (the job reset's) is none; a failed synchronisation's shows its popup.
                PopupManager* popup = PopupManager::Instance();
                const bool now = popup->isOpen && (popup->title == NetDataManager::kPopupTitle ||
                                                   LobbyManager::Instance()->state != LobbyManager::kStateMain);
                if (now && !failingShown) ++target.failures;
                failingShown = now;
            }
            if (options.pictureFrames.count(frame) || pictureNext) writePicture(frame);
            pictureNext = changed && options.pictureOnChange;
            if (options.recover) {
                recoveryFrame(&popupFrames);
            } else if (const std::string failure = bootFailure(&bootPopupFrames); !failure.empty() && !director->isEnded()) {
                // No player answers it: the game ends here, and the script's step fails at once.
                std::fprintf(stderr, "idlehost: the boot stopped at a popup: %s\n", failure.c_str());
                director->end();
            }
            // What a failed synchronisation keeps for the next login (the fault runs count it).
            const bool carrying = NetDataManager::Instance()->hasCarryOver();
            if (carrying && !carried) ++carryOvers;
            if (!carrying && carried) {
                ++carriedUp;
                if (options.recover) std::printf("idlehost: recovery: the carried-over saves went up\n");
            }
            carried = carrying;
        };
        target.touch = [&](float x, float y, bool down) {
            const platform::Vec2 at(x, static_cast<float>(options.height) - y);
            if (down)
                director->dispatchTouches(platform::TouchPhase::Began, {touches.press(1, at)});
            else
                director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(1, at)});
        };
        target.firstFinger = [&](host::SessionTarget::Finger phase, float x, float y) {
            const platform::Vec2 at(x, static_cast<float>(options.height) - y);
            using Finger = host::SessionTarget::Finger;
            if (phase == Finger::Down)
                director->dispatchTouches(platform::TouchPhase::Began, {touches.press(0, at)});
            else if (phase == Finger::Move)
                director->dispatchTouches(platform::TouchPhase::Moved, {touches.move(0, at)});
            else
                director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(0, at)});
        };
        target.picture = [&](const std::string& name, std::string* path, std::string* why) {
            platform::Scene* scene = director->getRunningScene();
            if (!scene) {
                *why = "no scene to picture";
                return false;
            }
            scriptPainter.paint(scene->lastDrawList());
            *path = pictureDir + name + ".png";
            // The layout check on what the capture shows: each finding no known fault covers.
            const auto found = testsupport::unknownLayoutFindings(
                name, testsupport::checkLayout(scene->lastDrawList(), static_cast<float>(options.width),
                                               static_cast<float>(options.height)));
            for (const testsupport::LayoutFinding& f : found)
                std::printf("idlehost: layout: capture %s: %s\n", name.c_str(), f.message().c_str());
            // The copies the probe makes have no worker threads: none may be half-way.
            if (!options.realtime) waitForWorkers();
            checks.capture(name);
            return host::writePng(scriptPainter.picture(), *path, why);
        };
        host::SessionPlayer player(&target);
        player.setDoneSections(options.sectionsDone);
        player.setPrinter([&](const std::string& line) {
            std::printf("frame %5d  t=%8.3fs  %s\n", frame, frame * step, line.c_str());
            std::fflush(stdout);
        });
        // A relaunched host's limit counts from the first host's start.
        const auto wallStart = std::chrono::steady_clock::now() -
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(options.wallUsed));
        if (options.recover)
            player.setRecovery([&](const host::SessionStep& failed, const std::string&) {
                if (player.replays() >= kRecoveryReplays) return false;
                return recoverSession(failed, target, options.wallLimit, wallStart);
            });
        // A fresh host of a fault run goes on with a section (the one the last host failed in,
        // or the steps after a restart): it boots into the lobby first, as a replay does.
        bool ok = true;
        // The clock steps right after the line a fresh host goes on from are the time the app
        // stood closed: they move the clocks before it boots, so its boot meets the time away.
        int resumeAfter = options.resumeAfterLine;
        if (resumeAfter > 0) {
            for (const host::SessionStep& s : steps) {
                if (s.line <= resumeAfter) continue;
                if (s.kind != host::SessionStep::Kind::Clock) break;
                std::printf("frame %5d  t=%8.3fs  line %d: %s\n", frame, frame * step, s.line,
                            host::SessionPlayer::describe(s).c_str());
                ok = target.advanceClock(s.seconds, &error) &&
                     (!s.serverClock || target.advanceServerClock(s.seconds, &error));
                if (!ok) {
                    error = "line " + std::to_string(s.line) + ": " + error;
                    break;
                }
                resumeAfter = s.line;
            }
        }
        // A boot that fails here names the first step after the clock steps taken: the fresh
        // host that goes on then has the clocks where they stand and must not take them again.
        if (ok && options.recover && options.resumeAfterLine > 0 && !bootIntoLobby(target)) {
            ok = false;
            for (const host::SessionStep& s : steps) {
                if (s.line <= resumeAfter) continue;
                error = "line " + std::to_string(s.line) + ": the boot did not reach the lobby";
                break;
            }
        }
        if (ok) ok = player.run(steps, &error, resumeAfter);
        if (const std::string probed = checks.summary(); !probed.empty()) std::printf("idlehost: %s\n", probed.c_str());
        // Each host process of a fault run says once, however it ends, what it recovered: the
        // fault runs sum these lines over the processes. handedOn: the carry-over still held
        // goes to the fresh host, which counts it (and its sending) as its own.
        bool recoveriesSaid = false;
        auto sayRecoveries = [&](bool handedOn) {
            if (!options.recover || recoveriesSaid) return;
            recoveriesSaid = true;
            std::printf("idlehost: recovery: %d sections played again, %d carry-overs of unsent saves, %d sent\n",
                        player.replays(), carryOvers - (handedOn && carried ? 1 : 0), carriedUp);
            std::fflush(stdout);
        };
        // Fault runs: the game closed itself (a failed login ends the app, as on a phone). The
        // player opens it again: a fresh host goes on before the current section's first line.
        // The wall-clock limit holds across them: a fresh host gets what is left of it.
        auto wallSeconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        };
        if (!ok && options.recover && director->isEnded()) {
            if (options.wallLimit > 0 && wallSeconds() > options.wallLimit) {
                int line = 0;
                std::sscanf(error.c_str(), "line %d", &line);
                std::string section;
                for (const host::SessionStep& s : steps)
                    if (s.line == line) section = s.section;
                std::fprintf(stderr, "idlehost: the wall-clock limit of %g s passed in the section \"%s\" (line %d)\n",
                             options.wallLimit, section.c_str(), line);
            } else {
                const int section = host::SessionPlayer::replayAfterLine(steps, error);
                std::printf("idlehost: recovery: the game ended itself; a fresh host goes on after line %d\n",
                            section);
                waitForWorkers();
                settings->flush();
                printGrantTags();
                sayRecoveries(true);
                return restartHost(argc, argv, section, clock->unixMicros(), wallSeconds(), player.doneSections());
            }
        }
        if (!ok) std::fprintf(stderr, "idlehost: %s: %s\n", options.scriptFile.c_str(), error.c_str());
        // The last steps' changes go up on request workers of their own: the run ends once
        // they are sent (frames go on meanwhile, pictured by no step), so the server holds
        // the session's end and no worker is left inside the network library at the exit.
        NetDataManager* net = NetDataManager::Instance();
        // The lobby's last upload goes now, not at its timer, as when a player closes the app.
        if (ok) net->forcedUpdate(nullptr);
        // What a failed synchronisation carries over goes up at the next login: a held one keeps
        // the frames going through that boot (it lives only in this process).
        for (int i = 0; i < kEndFramesForUploads; ++i) {
            const bool idle = net->waitIdle(std::chrono::milliseconds(200));
            if (idle && net->pendingSaveData().empty() && net->pendingAssets().empty() && !net->hasCarryOver() &&
                net->owedBoardScores().empty())
                break;
            target.run();
        }
        if (!net->waitIdle(std::chrono::seconds(10)))
            std::fprintf(stderr, "idlehost: an upload was still running at the end\n");
        checks.finish();
        std::printf("idlehost: %d frames, %.3f s of game time, script %s\n", frame, frame * step,
                    ok ? "done" : "stopped");
        for (const std::string& p : player.pictures()) std::printf("picture %s\n", p.c_str());
        for (const std::string& p : pictures) std::printf("picture %s\n", p.c_str());
        for (const std::string& p : player.checkpoints()) std::printf("checkpoint %s\n", p.c_str());
        printGrantTags();
        sayRecoveries(ok && player.restartLine() > 0);
        if (ok && player.restartLine() > 0) {
            // To the background as the app goes, then a fresh process of this host on the same
            // folder, server, seed and options, its clock where this one's stands.
            app->applicationDidEnterBackground();
            waitForWorkers();
            settings->flush();
            return restartHost(argc, argv, player.restartLine(), clock->unixMicros(), wallSeconds(), player.doneSections());
        }
        waitForWorkers();
        GameCanvas::resetInstance();
        director->reset();
        return ok ? 0 : 1;
    }

    int titleFrames = 0;
    int lobbyFrames = 0;
    int battleStopFrame = -1;
    bool pictureNext = false;
    const auto wallStart = std::chrono::steady_clock::now();
    int frame = 0;
    int exitCode = 0;
    for (;;) {
        if (frames > 0 && frame >= frames) break;
        // Stop once a frame of the main lobby has been painted (the loading's last frame only
        // switches to it).
        if (options.untilLobby && frames == 0 && options.battleSeconds <= 0 && lobbyFrames >= kLobbyFramesBeforeStop)
            break;
        // The battle's own stretch, counted from the first frame of the lobby over it.
        if (battleStopFrame >= 0 && frame >= battleStopFrame) break;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (options.untilLobby && battleStopFrame < 0 && wall > options.timeout) {
            std::fprintf(stderr, "idlehost: the lobby did not come up within %.0f s\n", options.timeout);
            exitCode = 1;
            break;
        }

        // There is no player: touch to start once the prompt has stood a moment, again each
        // time the boot comes back to it.
        LobbyManager* lobby = LobbyManager::Instance();
        const bool onTitle = lobby->state == LobbyManager::kStateTitle && lobby->title &&
                             lobby->title->drawState == LobbyTitle::kTouchToStart && !PopupManager::Instance()->isOpen;
        titleFrames = onTitle ? titleFrames + 1 : 0;
        if (options.autoStart && titleFrames == kTitleFramesBeforeStart) {
            const platform::Vec2 centre(static_cast<float>(options.width) / 2, static_cast<float>(options.height) / 2);
            director->dispatchTouches(platform::TouchPhase::Began, {touches.press(0, centre)});
            runner.frame();
            ++frame;
            director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(0, centre)});
            std::printf("frame %5d  t=%8.3fs  touch to start\n", frame, frame * step);
        }

        if (options.backFrames.count(frame + 1)) {
            director->dispatchKey(platform::KeyCode::Back, true);
            director->dispatchKey(platform::KeyCode::Back, false);
            std::printf("frame %5d  t=%8.3fs  back key\n", frame + 1, (frame + 1) * step);
        }
        // The tap script: view pixels from the top; the director takes them from the bottom.
        const auto tap = options.tapFrames.find(frame + 1);
        const bool tapping = tap != options.tapFrames.end();
        const platform::Vec2 tapAt =
            tapping ? platform::Vec2(tap->second.x, static_cast<float>(options.height) - tap->second.y)
                    : platform::Vec2();
        if (tapping) {
            director->dispatchTouches(platform::TouchPhase::Began, {touches.press(1, tapAt)});
            std::printf("frame %5d  t=%8.3fs  tap at %.0f,%.0f\n", frame + 1, (frame + 1) * step, tap->second.x,
                        tap->second.y);
        }
        if (!runner.frame()) {
            std::printf("frame %5d  the main loop ended\n", frame);
            break;
        }
        ++frame;
        if (tapping) director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(1, tapAt)});
        const bool changed = log.update(frame, frame * step);
        // The battle's trace, from the frame the game is entered on.
        if (GameCanvas* canvas = GameCanvas::Instance(); canvas && canvas->gameState == 1) trace.record();
        if (options.traceFrames > 0 && trace.lines() >= options.traceFrames) {
            std::printf("frame %5d  t=%8.3fs  the trace holds %d frames\n", frame, frame * step, trace.lines());
            break;
        }
        // A change shows from the frame after it: picture that one.
        if (options.pictureFrames.count(frame) || pictureNext) writePicture(frame);
        pictureNext = changed && options.pictureOnChange;
        // The main lobby over a battle that has finished its loading screen.
        const bool inLobby = LobbyManager::Instance()->state == LobbyManager::kStateMain &&
                             GameManager::Instance()->state != GameManager::kStateLoading;
        lobbyFrames = inLobby ? lobbyFrames + (changed ? 0 : 1) : 0;
        if (inLobby && battleStopFrame < 0 && options.battleSeconds > 0) {
            battleStopFrame = frame + static_cast<int>(options.battleSeconds / step + 0.5);
            std::printf("frame %5d  t=%8.3fs  the battle runs under the lobby for %.0f s\n", frame, frame * step,
                        options.battleSeconds);
        }
        if (options.recover) {
            recoveryFrame(&bootPopupFrames);
        } else if (const std::string failure = bootFailure(&bootPopupFrames); !failure.empty()) {
            std::fprintf(stderr, "idlehost: the boot stopped at a popup: %s\n", failure.c_str());
            exitCode = 1;
            break;
        }
    }
    // The last frame too: with --until lobby, the lobby as it came up.
    if (painter && ((options.pictureFrames.empty() && !options.pictureOnChange) || options.untilLobby))
        writePicture(frame);

    const bool inLobby = LobbyManager::Instance()->state == LobbyManager::kStateMain;
    if (options.untilLobby && !inLobby && exitCode == 0) {
        std::fprintf(stderr, "idlehost: the lobby did not come up within %d frames\n", frame);
        exitCode = 1;
    }
    std::printf("idlehost: %d frames, %.3f s of game time%s\n", frame, frame * step,
                inLobby ? ", on the main lobby" : "");
    for (const std::string& p : pictures) std::printf("picture %s\n", p.c_str());
    if (!options.traceFile.empty()) {
        if (!trace.close()) {
            std::fprintf(stderr, "idlehost: the battle trace %s could not be written whole\n", options.traceFile.c_str());
            exitCode = exitCode ? exitCode : 1;
        } else {
            std::printf("idlehost: battle trace %s, %d frames\n", options.traceFile.c_str(), trace.lines());
        }
    }
    waitForWorkers();
    GameCanvas::resetInstance();
    director->reset();
    return exitCode;
}
