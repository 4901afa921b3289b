// Every screen's frame: the application booted through the title against the local game
// server (a child process) on the sample save, into the main lobby over the normal stage; then
// each screen the tap scripts reach is opened as its button opens it (a lobby tab as the
// bottom bar enters it, a popup by its opener), its requests are let finish, and one
// application frame over the running battle is timed, beside the main tab's idle frame in the
// same run (BM_Screen/main).
// Budget: at most 0.25 ms CPU (the frame thread's) per frame for each. Counters: the frame's
// draw commands, and the share of the draw list's building (Scene::render, timed apart on the
// same scene) in microseconds. RX_BENCH_PICTURES=DIR writes a picture of each screen there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "FramePicture.h"
#include "events/EventInfo.h"
#include "events/EventManager.h"
#include "lobby/LobbyMain.h"

namespace {

bench::InProcessHost* g_host = nullptr;
bool g_booted = false;

struct ScreenCase {
    const char* name;
    int tab;  // the lobby tab; popups open over the main tab
    std::function<void(LobbyMain*)> open;
};

LobbyMain* lobbyMain() { return LobbyManager::Instance()->lobbyMain; }

// Back to the main tab with nothing open.
void closeAll() {
    LobbyMain* main = lobbyMain();
    PopupManager::Instance()->isOpen = false;
    main->drawState = 0;
    if (main->state != LobbyMain::kTabMain) main->setState(LobbyMain::kTabMain);
}

const ScreenCase* g_shown = nullptr;

void show(const ScreenCase& c) {
    if (g_shown == &c) return;
    closeAll();
    g_host->settle(30, 600);
    LobbyMain* main = lobbyMain();
    if (c.tab != LobbyMain::kTabMain) main->setState(c.tab);
    if (c.open) c.open(main);
    // Its requests answered and its slide-in finished.
    g_host->settle(120, 1200);
    g_shown = &c;
    // RX_BENCH_PICTURES=DIR: a picture of each screen as it is timed, to see that the bench
    // times the screen a player sees.
    if (const char* dir = std::getenv("RX_BENCH_PICTURES")) {
        host::FramePainter painter(bench::InProcessHost::kWidth, bench::InProcessHost::kHeight);
        painter.paint(g_host->scene()->lastDrawList());
        host::writePng(painter.picture(), std::string(dir) + "/screen_" + c.name + ".png");
    }
}

void screenFrame(benchmark::State& state, const ScreenCase* c) {
    if (!g_booted) {
        state.SkipWithError("the lobby did not come up against the local server");
        return;
    }
    show(*c);
    double commands = 0;
    long long n = 0;
    for (auto _ : state) {
        g_host->frame();
        commands += static_cast<double>(g_host->scene()->lastDrawList().size());
        ++n;
    }
    // The draw list's building alone, on the scene as the last frame left it.
    constexpr int kRenders = 50;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRenders; ++i) benchmark::DoNotOptimize(g_host->scene()->render());
    const double renderUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kRenders;
    if (n > 0) state.counters["commands"] = commands / static_cast<double>(n);
    state.counters["render_us"] = renderUs;
    state.counters["tab"] = lobbyMain()->state;
    state.counters["popup"] = lobbyMain()->drawState;
}

// The event tab as the event list opens it: on the first running event with a screen of its
// own (not the hunting popup, not a spending event).
void openFirstEvent(LobbyMain* m) {
    EventManager* events = UserDataManager::Instance()->getEventManager();
    if (!events) return;
    for (const auto& e : events->getEvents())
        if (e && e->isOn() && e->kind != 3 && (e->kind < 10 || e->kind > 18)) {
            m->doButtonEvent(e.get());
            return;
        }
}

const std::vector<ScreenCase>& cases() {
    static const std::vector<ScreenCase> all = {
        {"main", LobbyMain::kTabMain, nullptr},
        {"party", LobbyMain::kTabParty, nullptr},
        {"store", LobbyMain::kTabStore, nullptr},
        {"hero", LobbyMain::kTabHero, nullptr},
        {"dungeon", LobbyMain::kTabDungeon, nullptr},
        {"castle", LobbyMain::kTabCastle, nullptr},
        {"rune", LobbyMain::kTabRune, nullptr},
        {"god_weapon", LobbyMain::kTabGodWeapon, nullptr},
        {"wing", LobbyMain::kTabWing, nullptr},
        {"vehicle", LobbyMain::kTabVehicle, nullptr},
        {"pet", LobbyMain::kTabPet, nullptr},
        {"arena", LobbyMain::kTabArena, nullptr},
        {"event", LobbyMain::kTabMain, openFirstEvent},
        {"guild", LobbyMain::kTabGuild, nullptr},
        {"tower", LobbyMain::kTabInfinityTower, nullptr},
        {"popup_option", LobbyMain::kTabMain, [](LobbyMain* m) { m->doShowOption(); }},
        {"popup_mail", LobbyMain::kTabMain, [](LobbyMain* m) { m->doRequestRefreshMail(); }},
        {"popup_reward_7days", LobbyMain::kTabMain, [](LobbyMain* m) { m->doShowReward7Days(); }},
        {"popup_battle_speed", LobbyMain::kTabMain, [](LobbyMain* m) { m->doShowBattleSpeedPopup(); }},
        {"popup_blessing", LobbyMain::kTabMain, [](LobbyMain* m) { m->doButtonBlessing(); }},
        {"popup_daily_quest", LobbyMain::kTabMain, [](LobbyMain* m) { m->dailyQuestPopup.doButtonOpen(m); }},
        {"popup_spending_events", LobbyMain::kTabMain, [](LobbyMain* m) { m->doShowConsumeEventListPopup(); }},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::InProcessHost host;
    g_host = &host;
    g_booted = host.serverRunning() && host.bootToLobby();
    if (g_booted) host.settle(120, 1200);
    for (const ScreenCase& c : cases())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + c.name).c_str(), screenFrame, &c)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host.shutdown();
    return 0;
}
