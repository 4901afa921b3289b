#include "FrameChecks.h"

#include "SessionScript.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <typeinfo>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "frame/GameCanvas.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXTouchCatch.h"
#include "graphics/SCROLL.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/JavaBridge.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "support/StateCopies.h"

namespace host {
namespace {

using testsupport::LayoutFinding;
using testsupport::ProbeOutcome;

// Copies run at once, and the wall time each may take (a sanitizer build's frames are slow).
constexpr int kCopiesAtOnce = 4;
constexpr double kCopySeconds = 10.0;
// What a copy waits before each frame for the workers it started (a refused request ends at
// once; a loaded machine's may take a while).
constexpr std::chrono::milliseconds kCopyWorkersLimit(4000);
// A copy that gave no outcome says why with this mark first.
constexpr char kNoOutcome = '!';
// A control's probe is not run on more than this many controls of one capture.
constexpr std::size_t kControlsPerCapture = 48;
// Where a copy's requests go: nothing listens there, so each fails at once, as offline.
constexpr const char* kNowhere = "https://127.0.0.1:9/api/";
// An actor's box about the point it stands on, in design pixels.
constexpr float kActorHalfWidth = 60.0f;
constexpr float kActorHeight = 170.0f;

const std::vector<platform::DrawCommand>* drawList() {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    return scene ? &scene->lastDrawList() : nullptr;
}

bool popupOpen() { return PopupManager::Instance()->isOpen; }

// The box the fight's actors stand in (screen pixels, y down); empty when none stands on screen.
platform::Rect actorsArea(float width, float height) {
    PlayerManager* actors = PlayerManager::getActive();
    if (!actors) return platform::Rect();
    const float s = RXGraphics::Instance()->scale;
    float x1 = width, y1 = height, x2 = 0, y2 = 0;
    auto add = [&](const Player* p) {
        const platform::Vec2 at = p->screenPos;
        if (at.x < 0 || at.x > width || at.y < 0 || at.y > height) return;
        x1 = std::min(x1, at.x - kActorHalfWidth * s);
        x2 = std::max(x2, at.x + kActorHalfWidth * s);
        y1 = std::min(y1, at.y - kActorHeight * s);
        y2 = std::max(y2, at.y);
    };
    for (int i = 0; const Player* p = actors->getHero(i); ++i) add(p);
    for (int i = 0; const Player* p = actors->getEnemy(i); ++i) add(p);
    x1 = std::max(0.0f, x1);
    y1 = std::max(0.0f, y1);
    x2 = std::min(width, x2);
    y2 = std::min(height, y2);
    if (x2 <= x1 || y2 <= y1) return platform::Rect();
    return platform::Rect(x1, y1, x2 - x1, y2 - y1);
}

// The controls that take input now, as the beneath state names them.
std::vector<std::string> controlNames() {
    const RXGraphics* g = RXGraphics::Instance();
    std::vector<std::string> names;
    for (int i = 0; i < g->buttonCount; ++i) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
        if (b.active) names.push_back((b.anim ? b.anim->name : std::string("-")) + " row " + std::to_string(b.row));
    }
    return names;
}

// One control to probe: where its tap lands and what it is called.
struct Control {
    platform::Vec2 at;
    std::string name;
    bool dismiss = false;
    std::string tabRow;
    bool catchArea = false;
};

// The row a button stands in with its fellows (a row of tabs, a line of a list's cells):
// buttons of one sheet row and size side by side on one line, at most an eighth of their width
// apart. Empty when it stands in none.
std::string tabRowOf(const RXGraphics& g, int i) {
    const RXBUTTON& b = g.buttons[static_cast<std::size_t>(i)];
    if (!b.anim || b.outside) return std::string();
    for (int j = 0; j < g.buttonCount; ++j) {
        const RXBUTTON& o = g.buttons[static_cast<std::size_t>(j)];
        if (j == i || !o.active || o.anim != b.anim || o.row != b.row || o.w != b.w || o.h != b.h || o.y != b.y)
            continue;
        const int gap = std::abs(o.x - b.x) - b.w;
        if (gap >= 0 && gap * 8 <= b.w)
            return b.anim->name + " row " + std::to_string(b.row) + " at y " + std::to_string(b.y) + " " +
                   std::to_string(b.w) + "x" + std::to_string(b.h);
    }
    return std::string();
}

// A control that only closes what is open: a tap beside a popup, the shared close button, a
// close word, a touch area over most of the view ("touch to close").
bool dismisses(const RXBUTTON& b, const platform::Rect& rect, const std::vector<platform::DrawCommand>& list,
               float width, float height) {
    if (b.outside) return true;
    if (b.mode == RXBUTTON::kInvisible && rect.size.width * rect.size.height >= 0.5f * width * height) return true;
    static const std::set<std::string> words = {"OK",     "Ok", "CLOSE", "Close", "X",    "x",       "CANCEL",
                                                "Cancel", "NO", "No",    "BACK",  "Back", "CONFIRM", "Confirm"};
    for (const platform::DrawCommand& c : list) {
        const platform::Rect& r = c.screenRect;
        const float cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
        if (cx < rect.origin.x || cy < rect.origin.y || cx >= rect.getMaxX() || cy >= rect.getMaxY()) continue;
        if (c.node && c.node->getName() == RX::kCloseButtonDrawTag) return true;
        if (c.kind == platform::DrawCommand::Kind::Label && words.count(c.text)) return true;
    }
    return false;
}

// Whether a control registered after button i (so on top of it) lies wholly inside it.
bool holdsLaterControl(const RXGraphics& g, int i) {
    const RXBUTTON& b = g.buttons[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < g.buttonCount; ++j) {
        const RXBUTTON& o = g.buttons[static_cast<std::size_t>(j)];
        if (o.active && !o.outside && o.w > 0 && o.h > 0 && o.x >= b.x && o.y >= b.y && o.x + o.w <= b.x + b.w &&
            o.y + o.h <= b.y + b.h)
            return true;
    }
    return false;
}

std::vector<Control> controlsOf(const std::vector<platform::DrawCommand>& list, float width, float height) {
    const RXGraphics* g = RXGraphics::Instance();
    std::vector<Control> out;
    for (int i = 0; i < g->buttonCount && out.size() < kControlsPerCapture; ++i) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
        if (!b.active || b.w <= 0 || b.h <= 0) continue;
        const platform::Rect rect(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                                  static_cast<float>(b.h));
        platform::Vec2 at(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
        if (b.outside) {
            // A tap anywhere else: low on the view, where the screen beneath has its bar.
            at = platform::Vec2(width / 2, height - 60.0f);
            if (rect.origin.y <= at.y && at.y < rect.getMaxY()) at = platform::Vec2(width / 2, 60.0f);
        } else {
            if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) continue;
            if (b.scroll) {
                const SCROLL& s = *b.scroll;
                if (!(s.windowX < at.x && at.x < s.windowX + s.windowW && s.windowY < at.y &&
                      at.y < s.windowY + s.windowH))
                    continue;
            }
            // A later control over this one's middle takes the tap (the last registered is on top).
            bool under = false;
            for (int j = i + 1; j < g->buttonCount && !under; ++j) {
                const RXBUTTON& o = g->buttons[static_cast<std::size_t>(j)];
                under = o.active && !o.outside && o.x <= at.x && at.x < o.x + o.w && o.y <= at.y && at.y < o.y + o.h;
            }
            if (under) continue;
            // A panel's backdrop (an invisible button under the panel's own controls, so that a
            // tap beside them reaches nothing beneath) is no control of its own.
            if (b.mode == RXBUTTON::kInvisible && rect.size.width * rect.size.height < 0.5f * width * height &&
                holdsLaterControl(*g, i))
                continue;
        }
        // The chosen one of a row of tabs (drawn in a frame of its own among buttons of one
        // look) has nothing left to do.
        int fellows = 0, alike = 0, othersFrame = -2;
        bool othersOneLook = true;
        for (int j = 0; j < g->buttonCount; ++j) {
            const RXBUTTON& o = g->buttons[static_cast<std::size_t>(j)];
            if (j == i || !o.active || !b.anim || o.anim != b.anim || o.row != b.row || o.w != b.w || o.h != b.h)
                continue;
            ++fellows;
            alike += o.frame == b.frame;
            othersOneLook = othersOneLook && (othersFrame == -2 || othersFrame == o.frame);
            othersFrame = o.frame;
        }
        if (fellows >= 2 && alike == 0 && othersOneLook) continue;
        const std::string drawn = b.anim ? b.anim->name + " row " + std::to_string(b.row) : std::string("a touch area");
        char where[64];
        std::snprintf(where, sizeof where, "[%.0f,%.0f %.0fx%.0f]", rect.origin.x, rect.origin.y, rect.size.width,
                      rect.size.height);
        std::string texts = testsupport::textsIn(list, rect);
        // A popup's frame that takes the touches on it (over a screen left open around it).
        const bool catches =
            b.action && b.action.target_type() == typeid(RX::TouchCatch) && testsupport::drawnOver(list, rect, height);
        out.push_back({at,
                       (texts.empty() ? std::string() : texts + " ") + "(" +
                           (catches ? "a popup's catch area" : drawn) + (b.outside ? ", outside" : "") + ") " + where,
                       !catches && dismisses(b, rect, list, width, height), tabRowOf(*g, i), catches});
    }
    return out;
}

std::string serialized(const ProbeOutcome& o) { return std::to_string(o.overlays) + "\n" + o.seen + "\n" + o.beneath; }

ProbeOutcome parsed(const testsupport::CopyResult& r) {
    ProbeOutcome o;
    if (!r.ok || r.text.empty() || r.text[0] == kNoOutcome) return o;
    std::istringstream in(r.text);
    std::string overlays;
    if (!std::getline(in, overlays) || !std::getline(in, o.seen)) return o;
    o.overlays = std::atoi(overlays.c_str());
    o.beneath.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    o.ran = true;
    return o;
}

// In a copy: what it writes goes to a folder of its own, what it requests nowhere, and its
// synchronisation waits for a reply that does not come while it runs.
void detachCopy(std::string* folder) {
    char name[] = "/tmp/idlehost-copy-XXXXXX";
    if (mkdtemp(name)) {
        *folder = name;
        platform::FileUtils::getInstance()->setWritablePath(*folder + "/");
        NetDataManager::Instance()->setPendingStoreFolder(*folder + "/");
    }
    if (HttpRequestInfo* client = HttpRequestInfo::pInstance) client->baseUrl = kNowhere;
    SessionPlayer::holdSynchronisation();
}

}  // namespace

FrameChecks::FrameChecks(int width, int height, float step, std::function<void()> copyFrame, bool probe)
    : m_width(static_cast<float>(width)),
      m_height(static_cast<float>(height)),
      m_step(step),
      m_copyFrame(std::move(copyFrame)),
      m_probe(probe) {}

void FrameChecks::frame() {
    const std::vector<platform::DrawCommand>* list = drawList();
    if (!list) return;
    std::vector<LayoutFinding> found;
    GameCanvas* canvas = GameCanvas::Instance();
    GameManager* battle = GameManager::Instance();
    const bool fighting = canvas && canvas->gameState == 1 && battle->state == GameManager::kStatePlaying &&
                          battle->stageInfo.battleMode != 0;
    m_fight.frame(*list, fighting, fighting ? actorsArea(m_width, m_height) : platform::Rect(), m_step, m_height,
                  &found);
    UserDataManager* user = UserDataManager::existing();
    // A result screen and the stage's reload after it: the rewards of a dungeon fight are paid
    // by its list's popup once the lobby is back.
    const int battleState = battle->state;
    m_grants.setHeld(canvas && canvas->gameState == 1 &&
                     (battleState == GameManager::kStateWon || battleState == GameManager::kStateLost ||
                      battleState == GameManager::kStateWonItemInfo || battleState == GameManager::kStateLoading ||
                      battleState == GameManager::kStateBegin || battleState == GameManager::kStateStartBanner));
    if (ItemInfo* items = user ? user->getItemInfo() : nullptr)
        m_grants.frame(*list, items->grantTags(), popupOpen(), m_step, m_width, m_height, &found);
    report("after " + m_lastCapture, found);
}

ProbeOutcome FrameChecks::outcomeNow(const std::string& frames) const {
    ProbeOutcome o;
    const std::vector<platform::DrawCommand>* list = drawList();
    if (!list) return o;
    o.ran = true;
    o.seen = std::to_string(std::hash<std::string>{}(frames));
    o.beneath = testsupport::beneathOf(*list, controlNames());
    o.overlays = testsupport::overlaysOf(*list, m_width, m_height) + (popupOpen() ? 1 : 0);
    return o;
}

void FrameChecks::capture(const std::string& name) {
    m_lastCapture = name;
    const std::vector<platform::DrawCommand>* shown = drawList();
    if (!m_probe || !shown) return;
    const std::vector<platform::DrawCommand> list = *shown;
    // Every control at every capture: one that answered elsewhere may refuse here.
    std::vector<Control> controls = controlsOf(list, m_width, m_height);
    if (controls.empty()) return;
    testsupport::CaptureProbe probe;
    probe.overlays = testsupport::overlaysOf(list, m_width, m_height) + (popupOpen() ? 1 : 0);

    // Each copy: detached, its one action, the frames, what it shows in them. A tap's press has
    // its frame before the release: each copy runs kProbeFrames in all, and what they show is
    // compared from the second on (a tap that only hurries a motion on shows in the frames
    // between, not at their end).
    auto job = [this](std::function<void(const std::function<void()>&)> action, int framesIn) {
        return [this, action, framesIn] {
            std::string folder;
            detachCopy(&folder);
            // Each frame once the copy's workers are done: what a copy shows then follows from
            // its state alone, not from how fast the machine ran it.
            std::string stuck;
            auto frame = [&] {
                // Once one did not end the copy has no outcome: the rest only run out.
                if (stuck.empty()) SessionPlayer::finishCopyWorkers(kCopyWorkersLimit, &stuck);
                m_copyFrame();
            };
            action(frame);
            std::string frames;
            for (int f = framesIn; f < testsupport::kProbeFrames; ++f) {
                frame();
                if (f < 1) continue;
                if (const std::vector<platform::DrawCommand>* shown = drawList())
                    frames += std::to_string(std::hash<std::string>{}(testsupport::seenOf(*shown))) + " ";
            }
            for (int f = 0; f < testsupport::kProbeSettleFrames; ++f) frame();
            // Work handed to a stand-in's thread (an ad, the store's SDK) waits for a thread the
            // copy does not have: what the control does is not known here.
            const bool standInsIdle =
                platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::milliseconds(0)) &&
                platform::AccountSdk::getInstance()->waitIdle(std::chrono::milliseconds(0));
            std::string text = standInsIdle ? serialized(outcomeNow(frames)) : std::string();
            if (!stuck.empty()) text = kNoOutcome + stuck;
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
            return text;
        };
    };
    const float height = m_height;
    std::vector<std::function<std::string()>> jobs;
    jobs.push_back(job([](const std::function<void()>&) {}, 0));
    jobs.push_back(job(
        [](const std::function<void()>& frame) {
            // In the frame a tap's release comes in.
            frame();
            platform::Director::getInstance()->dispatchKey(platform::KeyCode::Back, true);
            platform::Director::getInstance()->dispatchKey(platform::KeyCode::Back, false);
        },
        1));
    for (const Control& c : controls)
        jobs.push_back(job(
            [at = c.at, height](const std::function<void()>& frame) {
                platform::TouchInput touches;
                platform::Director* director = platform::Director::getInstance();
                const platform::Vec2 engine(at.x, height - at.y);
                director->dispatchTouches(platform::TouchPhase::Began, {touches.press(1, engine)});
                frame();
                director->dispatchTouches(platform::TouchPhase::Ended, {touches.release(1, engine)});
            },
            1));
    const std::vector<testsupport::CopyResult> results = testsupport::runInCopies(jobs, kCopiesAtOnce, kCopySeconds);
    // A copy whose workers did not end gave no outcome: say which, and what still ran.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].ok && !results[i].text.empty() && results[i].text[0] == kNoOutcome)
            std::fprintf(stderr, "idlehost: probe: capture %s: the copy of %s gave no outcome: %s\n", name.c_str(),
                         i == 0 ? "the untouched frames" : i == 1 ? "the back key" : controls[i - 2].name.c_str(),
                         results[i].text.c_str() + 1);
    probe.idle = parsed(results[0]);
    probe.back = parsed(results[1]);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        probe.controls.push_back(
            {controls[i].name, controls[i].dismiss, parsed(results[i + 2]), controls[i].tabRow, controls[i].catchArea});
        m_probedTaps += probe.controls.back().outcome.ran;
    }
    m_probedCaptures += probe.idle.ran;
    report(name, m_controls.capture(name, probe));
}

void FrameChecks::finish() {
    for (const auto& [where, finding] : m_controls.finish()) report(where, {finding});
}

std::string FrameChecks::summary() const {
    if (!m_probe) return std::string();
    return "probe: " + std::to_string(m_probedTaps) + " taps at " + std::to_string(m_probedCaptures) + " captures";
}

void FrameChecks::report(const std::string& where, const std::vector<LayoutFinding>& found) const {
    for (const LayoutFinding& f : testsupport::unknownLayoutFindings(where, found))
        std::printf("idlehost: layout: capture %s: %s\n", where.c_str(), f.message().c_str());
}

}  // namespace host
