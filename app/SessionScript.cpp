/*
 * Reads a session script into steps and plays them on the game through a SessionTarget.
 * parseSessionScript checks each line with parseLine and then the rules between lines, so run gets
 * steps that are well formed. run walks them in order and hands them to play, which draws frames
 * until the step has taken effect or its time is up. When a step fails, run may jump back to the
 * start of its section; the done sections, the grant baselines and the lowest counter values
 * outlive that jump and tell it what must not be played twice.
 */
#include "SessionScript.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

#include "SessionState.h"
#include "battle/GameManager.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXThread.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "online/TransferGate.h"
#include "platform/AccountSdk.h"
#include "platform/Director.h"
#include "platform/JavaBridge.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace host {

// Adds up the counts of the tags that begin with the prefix, so "DR" takes in both "DR0" and
// "DR1". The sum is 0 while there is no user data or item info to ask.
int SessionTarget::granted(const std::string& prefix) const {
    UserDataManager* user = UserDataManager::existing();
    ItemInfo* items = user ? user->getItemInfo() : nullptr;
    int n = 0;
    if (items)
        for (const auto& [tag, count] : items->grantTags())
            if (tag.rfind(prefix, 0) == 0) n += count;
    return n;
}

int SessionTarget::amount(int id) const {
    UserDataManager* user = UserDataManager::existing();
    ItemInfo* items = user ? user->getItemInfo() : nullptr;
    return items ? static_cast<int>(items->getAmount(id).getInt64()) : 0;
}

// run compares this count with the one it took at the section's start, so only a change matters,
// not the number itself. Without a lobby manager it is 0.
int SessionTarget::returnsToTitle() const {
    LobbyManager* lobby = LobbyManager::existing();
    return lobby ? lobby->reboots : 0;
}

namespace {

// A line of nothing but white space gives an empty list, which parseSessionScript uses to pass
// over it.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Takes the whole word or nothing: "12x" fails because stol stops after two of its three
// characters. The limit of a million either way keeps the cast to int exact, and *value is left
// alone on failure.
bool toInt(const std::string& text, int* value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        const long v = std::stol(text, &used);
        if (used != text.size() || v < -1000000 || v > 1000000) return false;
        *value = static_cast<int>(v);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

constexpr const char kSpent[] = "spent=";
// The counter id of "spent=ID"; 0 for a reward tag.
int spentCounter(const std::string& what) {
    if (what.rfind(kSpent, 0) != 0) return 0;
    int id = 0;
    // sizeof counts the closing null as well, so minus 1 gives the six characters of "spent=".
    // "spent=42" yields 42, while "spent=0" and "spent=x" yield 0 just as a reward tag does;
    // parseLine therefore tests the prefix once more to tell them apart.
    return toInt(what.substr(sizeof kSpent - 1), &id) && id > 0 ? id : 0;
}

// stod also reads "inf" and "nan"; the finite check keeps them out of the points and of the times
// that play turns into frame counts.
bool toNumber(const std::string& text, double* value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return false;
        *value = v;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// "name=value" options after the fixed arguments.
bool option(const std::string& word, const std::string& name, std::string* value) {
    // The comparison includes the equals sign, so "frames=2" is not taken for "frame". "nth=" does
    // match, with an empty value that the caller's toInt then refuses.
    if (word.compare(0, name.size() + 1, name + "=") != 0) return false;
    *value = word.substr(name.size() + 1);
    return true;
}

// Needs a line with at least one word, as w[0] is read unchecked. On failure *reason holds the
// cause without the line number, which parseSessionScript puts in front; the step may then be half
// filled and is not used.
bool parseLine(const std::string& raw, int number, SessionStep* step, std::string* reason) {
    const std::vector<std::string> w = words(raw);
    step->line = number;
    const std::string& verb = w[0];
    // Counts the words after the verb. "wait 2 3" has two where one is the most, so w[most + 1],
    // the "3", is the word named in the message.
    auto arguments = [&](std::size_t least, std::size_t most, const char* form) {
        if (w.size() - 1 < least) {
            *reason = verb + ": missing argument (" + form + ")";
            return false;
        }
        if (w.size() - 1 > most) {
            *reason = verb + ": unexpected \"" + w[most + 1] + "\" (" + form + ")";
            return false;
        }
        return true;
    };
    if (verb == "tap") {
        // Six leaves room for the sheet, the row and four options, which may come in any order.
        if (!arguments(2, 6, "tap <sheet> <row> [frame=F] [nth=N] [optional [skip=N]]")) return false;
        step->kind = SessionStep::Kind::Tap;
        step->sheet = w[1];
        if (!toInt(w[2], &step->row) || step->row < 0) {
            *reason = "tap: the row \"" + w[2] + "\" is not a number from 0";
            return false;
        }
        for (std::size_t i = 3; i < w.size(); ++i) {
            std::string v;
            if (option(w[i], "frame", &v)) {
                if (!toInt(v, &step->frame) || step->frame < 0) {
                    *reason = "tap: frame=\"" + v + "\" is not a number from 0";
                    return false;
                }
            } else if (option(w[i], "nth", &v)) {
                if (!toInt(v, &step->nth) || step->nth < 0) {
                    *reason = "tap: nth=\"" + v + "\" is not a number from 0";
                    return false;
                }
            } else if (w[i] == "optional") {
                step->optional = true;
            } else if (option(w[i], "skip", &v)) {
                if (!toInt(v, &step->skip) || step->skip < 1) {
                    *reason = "tap: skip=\"" + v + "\" is not a number from 1";
                    return false;
                }
            } else {
                *reason = "tap: unknown option \"" + w[i] + "\" (frame=F, nth=N, optional or skip=N)";
                return false;
            }
        }
        // Asked after the loop because skip=N may stand before optional. A skip is used only when
        // play lets a missing button pass, so without optional it could never take effect.
        if (step->skip && !step->optional) {
            *reason = "tap: skip=N needs optional";
            return false;
        }
        return true;
    }
    if (verb == "tap-label") {
        if (!arguments(1, 1000, "tap-label <text> [optional [skip=N]]")) return false;
        step->kind = SessionStep::Kind::TapLabel;
        // The text is what stands between the verb and the options at the end of the line.
        std::size_t last = w.size();
        // Options are taken off the end, skip first and then optional, so here their order is
        // fixed: "tap-label OK optional skip=2" shrinks last from 4 to 3 to 2 and leaves "OK". The
        // test for more than 2 keeps at least one word of text, so "tap-label optional" looks for
        // a label that reads "optional".
        if (last > 2 && w[last - 1].rfind("skip=", 0) == 0) {
            std::string v;
            option(w[last - 1], "skip", &v);
            if (!toInt(v, &step->skip) || step->skip < 1) {
                *reason = "tap-label: skip=\"" + v + "\" is not a number from 1";
                return false;
            }
            --last;
        }
        if (last > 2 && w[last - 1] == "optional") {
            step->optional = true;
            --last;
        }
        if (step->skip && !step->optional) {
            *reason = "tap-label: skip=N needs optional";
            return false;
        }
        // Words are joined with single spaces, whatever spacing the script had, and findButton
        // compares the result with the whole label.
        for (std::size_t i = 1; i < last; ++i) step->text += (i > 1 ? " " : "") + w[i];
        return true;
    }
    if (verb == "tap-at") {
        if (!arguments(2, 2, "tap-at X Y")) return false;
        step->kind = SessionStep::Kind::TapAt;
        double x = 0, y = 0;
        if (!toNumber(w[1], &x) || !toNumber(w[2], &y)) {
            *reason = "tap-at: \"" + w[1] + " " + w[2] + "\" is not a point";
            return false;
        }
        step->x = static_cast<float>(x);
        step->y = static_cast<float>(y);
        return true;
    }
    if (verb == "drag") {
        if (!arguments(4, 4, "drag X1 Y1 X2 Y2")) return false;
        step->kind = SessionStep::Kind::Drag;
        double v[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            if (!toNumber(w[static_cast<std::size_t>(i + 1)], &v[i])) {
                *reason = "drag: \"" + w[static_cast<std::size_t>(i + 1)] + "\" is not a number";
                return false;
            }
        }
        step->x = static_cast<float>(v[0]);
        step->y = static_cast<float>(v[1]);
        step->toX = static_cast<float>(v[2]);
        step->toY = static_cast<float>(v[3]);
        return true;
    }
    if (verb == "back") {
        if (!arguments(0, 0, "back")) return false;
        step->kind = SessionStep::Kind::Back;
        return true;
    }
    if (verb == "type" || verb == "expect") {
        if (!arguments(1, 1000, verb == "type" ? "type <text>" : "expect <text>")) return false;
        step->kind = verb == "type" ? SessionStep::Kind::Type : SessionStep::Kind::Expect;
        // The text is cut from the raw line, not put together from the words, so its inner spacing
        // stays as written. The argument check has made sure that a word follows the verb, so
        // there is a first character to find. A carriage return from a file with CRLF line ends is
        // trimmed with the trailing blanks.
        const std::size_t at = raw.find(verb) + verb.size();
        step->text = raw.substr(raw.find_first_not_of(" \t", at));
        step->text.erase(step->text.find_last_not_of(" \t\r") + 1);
        return true;
    }
    if (verb == "wait") {
        if (!arguments(1, 1, "wait <seconds>")) return false;
        step->kind = SessionStep::Kind::Wait;
        // Zero is allowed and draws no frame.
        if (!toNumber(w[1], &step->seconds) || step->seconds < 0) {
            *reason = "wait: \"" + w[1] + "\" is not a number of seconds";
            return false;
        }
        return true;
    }
    if (verb == "until") {
        if (!arguments(1, 5, "until lobby | tab N | popup N | no-popup | battle-end | idle [timeout=S] [optional [skip=N]]"))
            return false;
        step->kind = SessionStep::Kind::Until;
        // Set before the options are read, so a timeout=S overwrites it.
        step->seconds = SessionPlayer::kDefaultTimeout;
        // Index of the first option: 2, or 3 when the condition brings a number. In "until tab 3
        // timeout=20" the 3 is w[2] and the options begin at w[3].
        std::size_t next = 2;
        if (w[1] == "lobby") {
            step->condition = SessionStep::Condition::Lobby;
        } else if (w[1] == "no-popup") {
            step->condition = SessionStep::Condition::NoPopup;
        } else if (w[1] == "battle-end") {
            step->condition = SessionStep::Condition::BattleEnd;
        } else if (w[1] == "idle") {
            step->condition = SessionStep::Condition::Idle;
        } else if (w[1] == "tab" || w[1] == "popup") {
            step->condition = w[1] == "tab" ? SessionStep::Condition::Tab : SessionStep::Condition::Popup;
            if (w.size() < 3) {
                *reason = "until " + w[1] + ": missing argument (the number)";
                return false;
            }
            if (!toInt(w[2], &step->value) || step->value < 0) {
                *reason = "until " + w[1] + ": \"" + w[2] + "\" is not a number from 0";
                return false;
            }
            next = 3;
        } else {
            *reason = "until: unknown condition \"" + w[1] + "\" (lobby, tab N, popup N, no-popup, battle-end or idle)";
            return false;
        }
        // The timeout is tried last: if option fails there, the word is none of the known ones,
        // and if it succeeds, v is filled for the branch that reads the number.
        for (std::size_t i = next; i < w.size(); ++i) {
            std::string v;
            if (w[i] == "optional") {
                step->optional = true;
            } else if (option(w[i], "skip", &v)) {
                if (!toInt(v, &step->skip) || step->skip < 1) {
                    *reason = "until: skip=\"" + v + "\" is not a number from 1";
                    return false;
                }
            } else if (!option(w[i], "timeout", &v)) {
                *reason = "until: unexpected \"" + w[i] + "\" (timeout=S, optional or skip=N)";
                return false;
            } else if (!toNumber(v, &step->seconds) || step->seconds <= 0) {
                *reason = "until: timeout=\"" + v + "\" is not a number of seconds";
                return false;
            }
        }
        if (step->skip && !step->optional) {
            *reason = "until: skip=N needs optional";
            return false;
        }
        return true;
    }
    if (verb == "enter-tab") {
        if (!arguments(1, 1, "enter-tab N")) return false;
        step->kind = SessionStep::Kind::EnterTab;
        if (!toInt(w[1], &step->value) || step->value < 0 || step->value > SessionPlayer::kLastTab) {
            *reason = "enter-tab: \"" + w[1] + "\" is not a lobby tab (0 to " +
                      std::to_string(SessionPlayer::kLastTab) + ")";
            return false;
        }
        return true;
    }
    if (verb == "open-mail") {
        if (!arguments(0, 0, "open-mail")) return false;
        step->kind = SessionStep::Kind::OpenMail;
        return true;
    }
    if (verb == "capture") {
        if (!arguments(1, 1, "capture <name>")) return false;
        step->kind = SessionStep::Kind::Capture;
        step->text = w[1];
        // A picture name, never a path: it lands in the picture folder.
        if (step->text.find('/') != std::string::npos || step->text.find("..") != std::string::npos) {
            *reason = "capture: \"" + step->text + "\" is a path, not a name";
            return false;
        }
        return true;
    }
    if (verb == "clock") {
        if (!arguments(1, 2, "clock +<duration> [server]")) return false;
        step->kind = SessionStep::Kind::Clock;
        if (!SessionPlayer::parseDuration(w[1], &step->seconds)) {
            *reason = "clock: \"" + w[1] + "\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)";
            return false;
        }
        if (w.size() == 3 && w[2] != "server") {
            *reason = "clock: unknown option \"" + w[2] + "\" (server)";
            return false;
        }
        // The check before has refused any third word but "server", so the number of words is
        // enough to decide.
        step->serverClock = w.size() == 3;
        return true;
    }
    if (verb == "checkpoint" || verb == "section") {
        if (!arguments(1, 1, verb == "section" ? "section <name>" : "checkpoint <name>")) return false;
        step->kind = verb == "section" ? SessionStep::Kind::Section : SessionStep::Kind::Checkpoint;
        step->text = w[1];
        if (step->text.find('/') != std::string::npos || step->text.find("..") != std::string::npos) {
            *reason = verb + ": \"" + step->text + "\" is a path, not a name";
            return false;
        }
        return true;
    }
    if (verb == "done") {
        if (!arguments(0, 1, "done [TAG | spent=ID]")) return false;
        step->kind = SessionStep::Kind::Done;
        if (w.size() > 1) step->text = w[1];
        // A "spent=" without a usable id is refused here, because effects would take it for a
        // reward tag and look for grants under that name.
        if (step->text.rfind(kSpent, 0) == 0 && !spentCounter(step->text)) {
            *reason = "done: \"" + step->text + "\" names no counter id (spent=ID)";
            return false;
        }
        return true;
    }
    if (verb == "restart") {
        if (!arguments(0, 0, "restart")) return false;
        step->kind = SessionStep::Kind::Restart;
        return true;
    }
    if (verb == "faults") {
        if (!arguments(1, 1, "faults off")) return false;
        if (w[1] != "off") {
            *reason = "faults: \"" + w[1] + "\" is not \"off\" (faults off)";
            return false;
        }
        step->kind = SessionStep::Kind::FaultsOff;
        return true;
    }
    *reason = "unknown step \"" + verb + "\"";
    return false;
}

// Searches depth first, testing a child before the nodes below it, so the first visible field in
// tree order is returned. A null node is allowed: play passes the running scene without testing
// it.
platform::TextField* shownTextField(platform::Node* node) {
    if (!node) return nullptr;
    for (const std::shared_ptr<platform::Node>& child : node->getChildren()) {
        if (auto* field = dynamic_cast<platform::TextField*>(child.get()); field && field->isVisible()) return field;
        if (platform::TextField* found = shownTextField(child.get())) return found;
    }
    return nullptr;
}

}  // namespace

// Stops at the first bad line. The steps read before it stay in *steps, so the list is to be used
// only when this returns true; error may be null. Blank and comment lines count in the line
// numbers, which therefore match the script as written and are what run's afterLine refers to.
bool parseSessionScript(const std::string& text, std::vector<SessionStep>* steps, std::string* error) {
    steps->clear();
    std::istringstream in(text);
    int number = 0;
    std::string section;
    // Names must be unique over the whole script: sectionStart finds a section by its name and
    // m_done is keyed by it, so a second section of the same name would be taken for the first.
    std::set<std::string> sections, checkpoints;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The cut comes before any parsing and knows no quoting, so the text of type, expect or
        // tap-label ends at a # as well.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (words(line).empty()) continue;
        SessionStep step;
        std::string reason;
        bool ok = parseLine(line, number, &step, &reason);
        if (ok && step.kind == SessionStep::Kind::Section) {
            // "end" is not put in the set of names, so it may close any number of sections.
            // Opening a new section also closes the one before it, as only one name is held.
            if (step.text == "end") {
                section.clear();
            } else if (!sections.insert(step.text).second) {
                reason = "section: \"" + step.text + "\" is used already";
                ok = false;
            } else {
                section = step.text;
            }
        } else if (ok && step.kind == SessionStep::Kind::Checkpoint && !checkpoints.insert(step.text).second) {
            reason = "checkpoint: \"" + step.text + "\" is used already";
            ok = false;
        } else if (ok && step.kind == SessionStep::Kind::Done && section.empty()) {
            reason = "done: outside every section";
            ok = false;
        } else if (ok && step.kind == SessionStep::Kind::Restart && !section.empty()) {
            // A replay of the section would have to cross the process the restart ends.
            reason = "restart: inside the section \"" + section + "\" (end it with \"section end\" first)";
            ok = false;
        }
        if (!ok) {
            if (error) *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        // A section step carries the name it opens, so it belongs to its own section and a failure
        // in it leads back to itself.
        step.section = step.kind == SessionStep::Kind::Section ? step.text : section;
        // The closing step belongs to no section. The loop in run that leaves out a finished
        // section stops in front of it for that reason.
        if (step.section == "end") step.section.clear();
        steps->push_back(step);
    }
    return true;
}

// Reads a plus sign and then pairs of digits and a unit, added up in whatever order they come:
// "+1h30m" is 3600 + 1800 = 5400 seconds. *seconds is written only on success.
bool SessionPlayer::parseDuration(const std::string& text, double* seconds) {
    // The shortest valid text has three characters, such as "+5s".
    if (text.size() < 3 || text[0] != '+') return false;
    double total = 0;
    std::size_t at = 1;
    while (at < text.size()) {
        std::size_t digits = at;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        // Refuses a unit without digits, digits without a unit ("+15") and runs of more than seven
        // digits. What is left for stod is one to seven plain digits, which it can always convert.
        if (digits == at || digits == text.size() || digits - at > 7) return false;
        const double amount = std::stod(text.substr(at, digits - at));
        switch (text[digits]) {
            case 's':
                total += amount;
                break;
            case 'm':
                total += amount * 60;
                break;
            case 'h':
                total += amount * 3600;
                break;
            case 'd':
                total += amount * 86400;
                break;
            default:
                return false;
        }
        at = digits + 1;
    }
    // "+0s" has the right form but moves nothing, and is refused.
    if (total <= 0) return false;
    *seconds = total;
    return true;
}

// The file is read in binary, so carriage returns reach the parser, which treats them as white
// space. Errors carry the path in front of the parser's "line N: reason"; a file that can't be
// opened leaves *steps as it was.
bool loadSessionScript(const std::string& path, std::vector<SessionStep>* steps, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!parseSessionScript(text.str(), steps, &reason)) {
        if (error) *error = path + ": " + reason;
        return false;
    }
    return true;
}

// Tells whether the condition is true at this moment, without drawing a frame; play asks again
// after each one. Each condition needs the main lobby to be standing, so none holds during the
// boot or a loading screen.
bool SessionPlayer::holds(SessionStep::Condition condition, int value) {
    LobbyManager* lobby = LobbyManager::existing();
    if (!lobby) return false;
    LobbyMain* main = lobby->lobbyMain;
    // The lobby's own state is not enough: while the battle manager is still loading, the lobby
    // does not count as shown.
    const bool inLobby = lobby->state == LobbyManager::kStateMain && main &&
                         GameManager::Instance()->state != GameManager::kStateLoading;
    switch (condition) {
        case SessionStep::Condition::Lobby:
            return inLobby;
        case SessionStep::Condition::Tab:
            return inLobby && main->state == value;
        case SessionStep::Condition::Popup: {
            if (!inLobby) return false;
            if (main->drawState == value) return true;
            // The hero screen's own popups (skill detail, level-up, job reset).
            return main->state == LobbyMain::kTabHero && lobby->lobbyHero && lobby->lobbyHero->drawState == value;
        }
        case SessionStep::Condition::NoPopup:
            // Four things can stand over the lobby: a draw state of its own, an open popup of the
            // PopupManager, pending buyRewards, and the hero screen's draw state, which is asked
            // for only while the hero tab is the one shown.
            return inLobby && main->drawState == 0 && !PopupManager::Instance()->isOpen &&
                   !lobby->buyRewards.pending && !(main->state == LobbyMain::kTabHero && lobby->lobbyHero &&
                                                   lobby->lobbyHero->drawState != 0);
        case SessionStep::Condition::BattleEnd:
            // The mode's battle and its result are over: the normal stage runs under the lobby.
            return inLobby && GameManager::Instance()->stageInfo.battleMode == 0;
        case SessionStep::Condition::Idle:
            return inLobby && idle();
    }
    return false;
}

// Requests run in two places, the shared HttpRequestInfo and the user's HttpManager, and either
// one is enough. Objects that do not exist yet count as not running.
bool SessionPlayer::requestRunning() {
    if (HttpRequestInfo* client = HttpRequestInfo::pInstance; client && client->busy) return true;
    UserDataManager* user = UserDataManager::existing();
    HttpManager* requests = user ? user->getHttpManager() : nullptr;
    return requests && requests->running;
}

bool SessionPlayer::finishWorkers(std::chrono::milliseconds limit) {
    // Every worker of the process (requests, synchronisation, downloads, the battle-info and
    // ranking requests), then the platform stand-ins' threads (the Java side with its ads and
    // chat, the account and store SDK). One may hand work to another (an SDK answer starting
    // a request), so the wait ends only once all of them are quiet at the same moment.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The three waits share one deadline. Of a limit of 5000 ms, a first wait that took 3000
    // leaves 2000 for the next; once the time is used up the rest is 0, never negative.
    auto left = [&] {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                        std::chrono::milliseconds(0));
    };
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    platform::AccountSdk* sdk = platform::AccountSdk::getInstance();
    for (;;) {
        if (!RXThread::waitEveryWorker(left()) || !java->waitForJavaThread(left()) || !sdk->waitIdle(left()))
            return false;
        // The waits above end one after another, so the first group may be busy again by the time
        // the last is quiet. Asking all three once more with no waiting time catches that, and the
        // loop starts over if one has new work.
        const std::chrono::milliseconds now(0);
        if (RXThread::waitEveryWorker(now) && java->waitForJavaThread(now) && sdk->waitIdle(now)) return true;
    }
}

namespace {

// Raised on the thread that makes the attempt and read from others, hence atomic. It only goes up,
// since a held transfer is not let go.
std::atomic<int> g_heldTransfers{0};

}  // namespace

// Replaces NetDataManager's transfer attempt with one that counts itself and then blocks its
// thread for good; the Failed after the wait is never reached. finishWorkers waits for every
// worker, so once a transfer is held, finishCopyWorkers is the wait that can still succeed.
void SessionPlayer::holdSynchronisation() {
    NetDataManager::Instance()->setAttempt(
        [](const NetDataManager::AttemptRequest&, std::string*, double*, std::string*) {
            ++g_heldTransfers;
            // Never woken: the copy ends with the transfer still held (and the gate with it).
            static std::mutex mutex;
            static std::condition_variable never;
            // The wait gives the mutex back while it sleeps, so a second attempt can get in and be
            // held beside the first. The predicate stays false, which sends a spurious wake-up
            // back to sleep.
            std::unique_lock<std::mutex> lock(mutex);
            never.wait(lock, [] { return false; });
            return NetDataManager::AttemptResult::Failed;
        });
}

int SessionPlayer::heldTransfers() { return g_heldTransfers.load(); }

bool SessionPlayer::finishCopyWorkers(std::chrono::milliseconds limit, std::string* still) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // A held transfer keeps the gate for good, so the workers queued at it never run; with
        // none held, one queued there runs as soon as the one before it is done.
        const int held = g_heldTransfers.load();
        const int queued = held > 0 ? TransferGate::Instance().waiting() : 0;
        const int running = RXThread::runningWorkers();
        // With 1 transfer held and 2 workers queued behind it, 3 running workers count as quiet,
        // while a fourth is still at work. The three numbers are read one after another and may
        // shift in between, so fewer than expected is accepted too.
        if (running <= held + queued) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            if (still)
                *still = std::to_string(running - held - queued) + " of " + std::to_string(running) +
                         " workers still running after " + std::to_string(limit.count()) + " ms (" +
                         std::to_string(held) + " synchronisation transfers held, " + std::to_string(queued) +
                         " workers queued behind them)";
            return false;
        }
        // Only a short pause between two looks: the result is not used, because the counts are
        // read afresh at the top of the loop.
        RXThread::waitEveryWorker(std::chrono::milliseconds(1));
    }
}

// True when nothing is left to send or to answer. Unsent save data, assets and board scores count
// as work even with no transfer running, and so does a call waiting in the scheduler, as it may
// start something in a later frame.
bool SessionPlayer::idle() {
    NetDataManager* net = NetDataManager::Instance();
    if (net->busy || net->hasCarryOver() || !net->pendingSaveData().empty() || !net->pendingAssets().empty() ||
        !net->owedBoardScores().empty())
        return false;
    return !requestRunning() && platform::Scheduler::getInstance()->pendingCount() == 0;
}

// The text goes into the error of a failed tap or until, so that a script's author can pick the
// right sheet, row and frame from it. A line is cut at 159 characters by snprintf.
std::string SessionPlayer::listButtons() {
    RXGraphics* g = RXGraphics::Instance();
    std::string out;
    for (int i = 0; i < g->buttonCount; ++i) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
        char line[160];
        std::snprintf(line, sizeof line, "  %s %d frame=%d at %d,%d %dx%d%s%s\n",
                      b.anim ? b.anim->name.c_str() : "(no sheet)", b.row, b.frame, b.x, b.y, b.w, b.h,
                      b.active ? "" : " (off)", b.outside ? " (outside)" : "");
        out += line;
    }
    return out.empty() ? "  (none)\n" : out;
}

// Gives a step back in the form of the script. play depends on the verb standing in front: it cuts
// off four characters ("tap ") or six ("until ") to use the rest in its errors, so a change of
// these forms has to be made there too.
std::string SessionPlayer::describe(const SessionStep& step) {
    switch (step.kind) {
        case SessionStep::Kind::Tap:
            return "tap " + step.sheet + " " + std::to_string(step.row) +
                   (step.frame >= 0 ? " frame=" + std::to_string(step.frame) : "") +
                   (step.nth ? " nth=" + std::to_string(step.nth) : "") + (step.optional ? " optional" : "") +
                   (step.skip ? " skip=" + std::to_string(step.skip) : "");
        case SessionStep::Kind::TapLabel:
            return "tap-label " + step.text + (step.optional ? " optional" : "") +
                   (step.skip ? " skip=" + std::to_string(step.skip) : "");
        case SessionStep::Kind::TapAt: {
            char text[64];
            std::snprintf(text, sizeof text, "tap-at %.0f %.0f", step.x, step.y);
            return text;
        }
        case SessionStep::Kind::Drag: {
            char text[96];
            std::snprintf(text, sizeof text, "drag %.0f %.0f %.0f %.0f", step.x, step.y, step.toX, step.toY);
            return text;
        }
        case SessionStep::Kind::Back:
            return "back";
        case SessionStep::Kind::Type:
            return "type " + step.text;
        case SessionStep::Kind::Wait: {
            char text[64];
            std::snprintf(text, sizeof text, "wait %g", step.seconds);
            return text;
        }
        case SessionStep::Kind::Until: {
            // Indexed by the value of the enum, so this order must follow the declaration of
            // SessionStep::Condition. A condition added there needs its name here at the same
            // place.
            static const char* names[] = {"lobby", "tab", "popup", "no-popup", "battle-end", "idle"};
            std::string text = std::string("until ") + names[static_cast<int>(step.condition)];
            if (step.condition == SessionStep::Condition::Tab || step.condition == SessionStep::Condition::Popup)
                text += " " + std::to_string(step.value);
            return text + (step.optional ? " optional" : "") + (step.skip ? " skip=" + std::to_string(step.skip) : "");
        }
        case SessionStep::Kind::Capture:
            return "capture " + step.text;
        case SessionStep::Kind::EnterTab:
            return "enter-tab " + std::to_string(step.value);
        case SessionStep::Kind::Expect:
            return "expect " + step.text;
        case SessionStep::Kind::Clock: {
            // The duration is kept in seconds only, so "+1h30m" is shown as "clock +5400s".
            char text[64];
            std::snprintf(text, sizeof text, "clock +%gs", step.seconds);
            return text + std::string(step.serverClock ? " server" : "");
        }
        case SessionStep::Kind::Checkpoint:
            return "checkpoint " + step.text;
        case SessionStep::Kind::Section:
            return "section " + step.text;
        case SessionStep::Kind::Restart:
            return "restart";
        case SessionStep::Kind::FaultsOff:
            return "faults off";
        case SessionStep::Kind::OpenMail:
            return "open-mail";
        case SessionStep::Kind::Done:
            return step.text.empty() ? "done" : "done " + step.text;
    }
    return "";
}

// Reads the draw list of the last frame. Something changed since then shows up only after another
// frame, and a scene that has drawn no text gives an empty list.
std::vector<std::string> SessionPlayer::shownTexts() {
    std::vector<std::string> out;
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (!scene) return out;
    for (const platform::DrawCommand& c : scene->lastDrawList())
        if (c.kind == platform::DrawCommand::Kind::Label && !c.text.empty()) out.push_back(c.text);
    return out;
}

// Searches the buttons as they are registered now and returns null when none fits. The pointer
// leads into RXGraphics' own list, so it is to be used before the next frame is drawn; play looks
// the button up again each time and keeps only copies of its place and size.
const RXBUTTON* SessionPlayer::findButton(const SessionStep& step) {
    RXGraphics* g = RXGraphics::Instance();
    if (step.kind == SessionStep::Kind::TapLabel) {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (const platform::DrawCommand& c : scene->lastDrawList()) {
            // The first label with exactly this text decides. If no button lies under its centre,
            // or the one there is off, the search ends with null and a later label with the same
            // text is not tried.
            if (c.kind != platform::DrawCommand::Kind::Label || c.text != step.text) continue;
            const float x = c.screenRect.origin.x + c.screenRect.size.width / 2.0f;
            const float y = c.screenRect.origin.y + c.screenRect.size.height / 2.0f;
            // The last button registered at the point is the one a touch there reaches.
            for (int i = g->buttonCount - 1; i >= 0; --i) {
                const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
                // The left and top edges belong to a button, the right and bottom ones do not: at
                // x 10 with a width of 20 it takes points from 10 up to, but not including, 30.
                // Buttons side by side thus never share a point.
                if (b.w <= 0 || b.h <= 0 || x < b.x || x >= b.x + b.w || y < b.y || y >= b.y + b.h) continue;
                return b.active ? &b : nullptr;
            }
            return nullptr;
        }
        return nullptr;
    }
    int seen = 0;
    for (int i = 0; i < g->buttonCount; ++i) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
        if (!b.active || !b.anim || b.anim->name != step.sheet || b.row != step.row) continue;
        // A negative frame means that the script named none, and lets every frame of the row
        // through.
        if (step.frame >= 0 && b.frame != step.frame) continue;
        if (b.w <= 0 || b.h <= 0) continue;
        // seen goes up only for buttons that passed all the tests above, so nth=0 is the first
        // usable match and nth=1 the second; buttons that are off or empty are not counted.
        if (seen++ == step.nth) return &b;
    }
    return nullptr;
}

bool SessionPlayer::drag(const SessionStep& step, std::string* error) {
    // A steady first finger: pressed, moved in even parts over the frames of a third of a
    // second, lifted where it ends, so a list follows it and settles rather than flings, and
    // the block game reads one swipe.
    using Finger = SessionTarget::Finger;
    if (!m_target->finger(Finger::Down, step.x, step.y, error)) return false;
    frame();
    // At 0.05 s a frame, a third of a second makes 6 parts. The floor under the step keeps the
    // division away from zero, and long frames still get two moves, so the drag never jumps to its
    // end in one.
    const int parts = std::max(2, static_cast<int>(kDragSeconds / std::max(1e-3, m_target->step())));
    for (int i = 1; i <= parts; ++i) {
        // Runs from 1/parts to 1, so the last move has brought the finger to the end point before
        // it is lifted.
        const float t = static_cast<float>(i) / static_cast<float>(parts);
        if (!m_target->finger(Finger::Move, step.x + (step.toX - step.x) * t, step.y + (step.toY - step.y) * t,
                              error)) {
            // A finger left down would spoil the steps that follow, so it is lifted at its
            // starting point. The lift writes to a string of its own to keep the move's error as
            // the one reported.
            std::string ignored;
            m_target->finger(Finger::Up, step.x, step.y, &ignored);
            frame();
            return false;
        }
        frame();
    }
    // One more frame with the finger at rest on the end point separates the last move from the
    // lift.
    frame();
    if (!m_target->finger(Finger::Up, step.toX, step.toY, error)) return false;
    frame();
    return true;
}

// Press and release each get a frame of their own, so the game meets the finger down in one frame
// and up in the next.
void SessionPlayer::tapAt(float x, float y) {
    m_target->press(x, y);
    frame();
    m_target->release(x, y);
    frame();
}

// Gives a number that grows when the section's purpose is met, so the callers can compare two
// readings without knowing which kind it is. A counter that begins at 30 reads -30; after 10 are
// spent it reads -20, ten more. If 5 are then given back, the lowest value is still 20 and the
// reading stays at -20.
int SessionPlayer::effects(const std::string& what, const std::string& section) const {
    // Spending counts up as the counter goes down, from the lowest it stood at since the
    // section first began: a die that a double gives back does not undo its roll.
    if (const int id = spentCounter(what)) {
        const auto lowest = m_lowest.find(section);
        const int now = m_target->amount(id);
        return -(lowest == m_lowest.end() ? now : std::min(lowest->second, now));
    }
    return m_target->granted(what);
}

// The steps draw their frames through here and not straight from the target, because the watched
// counter has to be looked at after each one. A value that drops and rises again between two steps
// would otherwise be missed.
void SessionPlayer::frame() {
    m_target->frame();
    if (m_watchedCounter == 0) return;
    if (auto lowest = m_lowest.find(m_watchedSection); lowest != m_lowest.end())
        lowest->second = std::min(lowest->second, m_target->amount(m_watchedCounter));
}

std::string SessionPlayer::describeEffect(const std::string& what) {
    if (const int id = spentCounter(what)) return "spending of counter " + std::to_string(id);
    return "grant under " + what;
}

// The text of the section's first done. It is empty for a done without a tag, for a section
// without a done and outside every section; the callers treat these alike, as nothing that can be
// counted.
std::string SessionPlayer::doneTag(const std::vector<SessionStep>& steps, const std::string& section) {
    if (section.empty()) return {};
    for (const SessionStep& s : steps)
        if (s.kind == SessionStep::Kind::Done && s.section == section) return s.text;
    return {};
}

// The index from which to play again after the step at failed. If the section step is at 2 and the
// step at 4 fails, the result is 2.
std::size_t SessionPlayer::sectionStart(const std::vector<SessionStep>& steps, std::size_t failed) {
    if (failed >= steps.size()) return 0;
    // Outside every section only the step itself is played again: what came before it is
    // done, and a replay from the top would play every section again.
    if (steps[failed].section.empty()) return failed;
    const std::string& name = steps[failed].section;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == SessionStep::Kind::Section && steps[i].text == name) return i;
    return 0;
}

int SessionPlayer::replayAfterLine(const std::vector<SessionStep>& steps, const std::string& failedError) {
    int line = 0;
    if (std::sscanf(failedError.c_str(), "line %d", &line) != 1) return 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].line == line) return steps[sectionStart(steps, i)].line - 1;
    return 0;
}

// True for the steps that give the game input; run does not play these once the game has gone back
// to the title within a section. Waits, checks and bookkeeping are still played then. A new kind
// of step that touches the game has to be added here, or the default lets it through.
bool SessionPlayer::actsOnTheGame(const SessionStep& step) {
    switch (step.kind) {
        case SessionStep::Kind::Tap:
        case SessionStep::Kind::TapLabel:
        case SessionStep::Kind::TapAt:
        case SessionStep::Kind::Drag:
        case SessionStep::Kind::Back:
        case SessionStep::Kind::Type:
        case SessionStep::Kind::EnterTab:
        case SessionStep::Kind::OpenMail:
            return true;
        default:
            return false;
    }
}

// Plays the steps behind afterLine. True means that the script reached its end or a restart step,
// told apart by m_restartLine, which is 0 at the end. On false the error begins with "line N", the
// form replayAfterLine reads. m_done, m_grantBaseline and m_lowest are not cleared here, so what
// an earlier run on the same player learned about its sections still counts.
bool SessionPlayer::run(const std::vector<SessionStep>& steps, std::string* error, int afterLine) {
    m_restartLine = 0;
    m_skip = 0;
    m_returnsAtSection = m_target->returnsToTitle();
    // A section reached again (by a replay, or first by a fresh host going on after a line)
    // whose "done" was played is left out whole.
    bool replaying = afterLine > 0;
    // A fresh host's boot may bring what its last host's section was for (a mail claim left
    // unanswered there is answered by the boot's first upload): the first section it reaches
    // counts the grants from the start of this process, its boot included.
    bool freshSection = afterLine > 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SessionStep& step = steps[i];
        if (step.line <= afterLine) continue;
        const bool fresh = freshSection && step.kind == SessionStep::Kind::Section;
        if (step.kind == SessionStep::Kind::Section) freshSection = false;
        if (replaying && step.kind == SessionStep::Kind::Section && m_done.count(step.text)) {
            if (m_print) m_print("line " + std::to_string(step.line) + ": " + describe(step) + ": done already, left out");
            while (i + 1 < steps.size() && steps[i + 1].section == step.text) ++i;
            replaying = false;
            continue;
        }
        // Only the first step after a jump is tested against m_done. Sections met from there on
        // are played in the normal way.
        replaying = false;
        if (step.kind == SessionStep::Kind::Section) {
            // The grants the section's done asks about are counted from where it first began
            // in this process, so that a replay still sees a grant an earlier try brought.
            m_grantsAtSection = 0;
            // These lines run before the skip and before the step is played, so the baseline is
            // taken before anything in the section can change it.
            const std::string tag = doneTag(steps, step.text);
            m_watchedCounter = spentCounter(tag);
            m_watchedSection = step.text;
            // emplace keeps the entry of an earlier try, so a replay goes on from the lowest value
            // seen so far.
            if (m_watchedCounter) m_lowest.emplace(step.text, m_target->amount(m_watchedCounter));
            if (!tag.empty()) {
                // The 0 for a fresh host suits grants only. A spending reading is the negative of
                // the counter, -30 for one at 30, so a baseline of 0 would differ from it before
                // anything was spent and the done would pass at once.
                const int before = fresh && !m_watchedCounter ? 0 : effects(tag, step.text);
                // On a replay emplace returns the value stored the first time. If the section
                // began with 2 grants and a third came before the failure, the replay still
                // compares 3 with 2 and its done is met.
                m_grantsAtSection = m_grantBaseline.emplace(step.text, before).first->second;
            }
        }
        if (m_skip > 0) {
            // What an optional tap that found nothing would have led to.
            --m_skip;
            if (m_print) m_print("line " + std::to_string(step.line) + ": " + describe(step) + ": skipped");
            continue;
        }
        if (m_print) m_print("line " + std::to_string(step.line) + ": " + describe(step));
        std::string reason;
        if (step.kind == SessionStep::Kind::Restart) {
            if (!m_target->restart(&reason)) {
                if (error) *error = "line " + std::to_string(step.line) + ": " + reason;
                return false;
            }
            // As the afterLine of the next run, this number makes it begin with the step behind
            // the restart.
            m_restartLine = step.line;
            return true;
        }
        // Taken anew each time the section begins. A replay passes here again, so a return to the
        // title that its recovery caused is not held against it.
        if (step.kind == SessionStep::Kind::Section) m_returnsAtSection = m_target->returnsToTitle();
        // With no m_recover set, the test below is off and the step is played as written, since
        // nothing could take the run back to the section's start.
        bool played = true;
        if (m_recover && actsOnTheGame(step) && m_target->returnsToTitle() != m_returnsAtSection) {
            // Written for the lobby the section began in: not played blind on what came after.
            played = false;
            reason = "the game went back to the title since the section began";
        }
        if (played) played = play(step, &reason);
        if (!played) {
            // A fault after the section's grant came (a fight paid, then its upload failed):
            // what the section is for took effect, and playing it again would pay it again
            // (or find its tickets gone). It counts as done, here and for a fresh host.
            if (const std::string tag = doneTag(steps, step.section);
                !tag.empty() && !m_done.count(step.section) && effects(tag, step.section) > m_grantsAtSection) {
                // Must be in m_done before the jump below: the loop then lands on the section
                // step, finds it done and leaves the whole section out.
                m_done.insert(step.section);
                if (m_print)
                    m_print("line " + std::to_string(step.line) + ": a " + describeEffect(tag) + " came in the section \"" +
                            step.section + "\" already: done");
            }
            // Recovery plays the step's section again from its first line (the boot first).
            if (m_recover && m_recover(step, reason)) {
                const std::size_t start = sectionStart(steps, i);
                // The loop has no limit of its own on replays. It goes on for as long as m_recover
                // returns true, so that function has to refuse at some point.
                ++m_replays;
                if (m_print)
                    m_print("recovery: line " + std::to_string(step.line) + " failed (" +
                            reason.substr(0, reason.find('\n')) + "); again from line " +
                            std::to_string(steps[start].line));
                m_skip = 0;
                replaying = true;
                i = start - 1;  // the loop's ++ lands on the section's first step
                // For start 0 the subtraction has already wrapped to the largest std::size_t, the
                // value written here; the loop's ++ wraps it back to 0.
                if (start == 0) i = static_cast<std::size_t>(-1);
                continue;
            }
            if (error) *error = "line " + std::to_string(step.line) + ": " + reason;
            return false;
        }
    }
    return true;
}

// Plays one step to its end. True lets run go on, also when an optional step found nothing; m_skip
// then says how many of the following steps fall away. On false *error holds the reason without
// the line number. error must not be null, and the target's step, the seconds of one frame, must
// be above zero because times are divided by it.
bool SessionPlayer::play(const SessionStep& step, std::string* error) {
    const double dt = m_target->step();
    switch (step.kind) {
        case SessionStep::Kind::Tap:
        case SessionStep::Kind::TapLabel: {
            // A button still moving (a popup growing in) is waited for, as a player would: it
            // is pressed once it stands where it stood the frame before, within kTapWait.
            const int frames = static_cast<int>(std::ceil(kTapWait / dt));
            // Two looks in a row must find the same rectangle. A button that appears at look 5,
            // grows at 6 and is unchanged at 7 is pressed at 7; a look without it starts the
            // comparison over.
            bool seen = false;
            int lastX = 0, lastY = 0, lastW = 0, lastH = 0;
            // While a request runs the screens take no input: the player waits for it (up to
            // the default time-out) before the second of looking starts.
            const int busyFrames = static_cast<int>(std::ceil(kDefaultTimeout / dt));
            // Ends early when the button is there, even with the request still running, so a
            // screen that shows its button during a request costs no waiting.
            for (int waited = 0; waited < busyFrames && requestRunning() && !findButton(step); ++waited)
                frame();
            // Makes frames + 1 looks with a frame drawn between each two. The last look draws none
            // after it, as nobody would see the result.
            for (int i = 0; i <= frames; ++i) {
                if (const RXBUTTON* b = findButton(step)) {
                    // One that keeps moving (a flying gift) is pressed where it is at the end.
                    const bool still = seen && b->x == lastX && b->y == lastY && b->w == lastW && b->h == lastH;
                    if (still || i == frames) {
                        // The middle of the rectangle. For an outside button y is replaced: with
                        // its top at 200 the tap goes to 100, halfway to the screen's edge; with
                        // its top at 10 or less there is no room on that side, and the tap goes 5
                        // below it, to 85 for a top at 0 and a height of 80.
                        float x = b->x + b->w / 2.0f, y = b->y + b->h / 2.0f;
                        // A button that fires outside its rectangle is tapped beside it.
                        if (b->outside) y = b->y > 10 ? b->y / 2.0f : static_cast<float>(b->y + b->h + 5);
                        tapAt(x, y);
                        return true;
                    }
                    seen = true;
                    lastX = b->x, lastY = b->y, lastW = b->w, lastH = b->h;
                } else {
                    seen = false;
                }
                if (i < frames) frame();
            }
            if (step.optional) {
                if (m_print) m_print("line " + std::to_string(step.line) + ": " + describe(step) + ": not there");
                // run counts this down over the next steps, the ones that only make sense if the
                // button had been there.
                m_skip = step.skip;
                return true;
            }
            *error = (step.kind == SessionStep::Kind::TapLabel ? "no button under a label \"" + step.text + "\""
                                                                : "no button of " + describe(step).substr(4)) +
                     " in this frame; its buttons:\n" + listButtons();
            return false;
        }
        case SessionStep::Kind::TapAt:
            tapAt(step.x, step.y);
            return true;
        case SessionStep::Kind::Drag:
            return drag(step, error);
        case SessionStep::Kind::Back:
            m_target->back();
            frame();
            return true;
        case SessionStep::Kind::Type: {
            platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
            platform::TextField* field = shownTextField(scene);
            if (!field) {
                *error = "no text field is shown";
                return false;
            }
            // The order is that of a player: the touch opens the field, the text goes in, and
            // closing the keyboard ends the entry before the frame is drawn.
            field->touchDownAction();
            field->keyboardType(step.text);
            field->keyboardClose();
            frame();
            return true;
        }
        case SessionStep::Kind::Wait: {
            // The small subtraction keeps rounding from adding a frame: a quotient of
            // 60.0000000000001 would otherwise be rounded up to 61.
            const int frames = static_cast<int>(std::ceil(step.seconds / dt - 1e-9));
            for (int i = 0; i < frames; ++i) frame();
            return true;
        }
        case SessionStep::Kind::Until: {
            const int frames = static_cast<int>(std::ceil(step.seconds / dt));
            // The lobby counts once it has stood a moment: its first frames still fade in over
            // the battle's loading screen.
            const int settle =
                step.condition == SessionStep::Condition::Lobby ? static_cast<int>(std::ceil(kLobbySettle / dt)) : 0;
            // Looks in a row at which the condition was true; one miss sets it back to 0. With a
            // settle of 0 the first hit is enough, with 30 it takes 31 in a row.
            int held = 0;
            // Frames spent on a request in flight do not count: the host runs unpaced, so a
            // request's wall time is many game seconds (up to ten times the time-out more).
            int waitedOnRequests = 0;
            for (int i = 0; i <= frames; ++i) {
                // The --i takes back the loop's ++, so a frame drawn during a request costs none
                // of the time-out. After 10 * frames of them the allowance is used up, which
                // bounds the loop even if a request never ends. The condition is still tested in
                // these frames and may end the wait.
                if (requestRunning() && waitedOnRequests < 10 * frames) {
                    ++waitedOnRequests;
                    --i;
                }
                held = holds(step.condition, step.value) ? held + 1 : 0;
                if (held > settle) {
                    // A boot's failures come before what its section is for.
                    if (step.condition == SessionStep::Condition::Lobby) m_failuresAtSection = m_target->failuresShown();
                    // A change made by the last frame's touch shows from the next frame on: that
                    // frame's picture and buttons are the ones the next step meets.
                    frame();
                    return true;
                }
                frame();
            }
            if (step.optional) {
                if (m_print) m_print("line " + std::to_string(step.line) + ": " + describe(step) + ": not met");
                m_skip = step.skip;
                return true;
            }
            char text[96];
            std::snprintf(text, sizeof text, "%s not met within %g s; the buttons of the last frame:\n",
                          describe(step).c_str() + 6, step.seconds);
            *error = text + listButtons();
            return false;
        }
        case SessionStep::Kind::EnterTab:
        case SessionStep::Kind::OpenMail: {
            // As the bottom bar: only from the lobby standing over its battle, with no popup of
            // its own open (the bar's buttons are off under one). The mailbox has no control in
            // the lobby: its refresh request opens it as a button would.
            if (!holds(SessionStep::Condition::Lobby, 0)) {
                *error = "the main lobby is not shown";
                return false;
            }
            // holds has just found the lobby standing, so neither the manager nor its main screen
            // can be null here.
            LobbyMain* main = LobbyManager::existing()->lobbyMain;
            if (main->drawState != 0 || PopupManager::Instance()->isOpen) {
                *error = "a popup is open over the lobby; its buttons:\n" + listButtons();
                return false;
            }
            // The mailbox and the guild tab have entry calls of their own; the other tabs are set
            // directly. parseLine has kept the number between 0 and kLastTab.
            if (step.kind == SessionStep::Kind::OpenMail)
                main->doRequestRefreshMail();
            else if (step.value == LobbyMain::kTabGuild)
                main->doEnterGuild();
            else
                main->setState(step.value);
            frame();
            return true;
        }
        case SessionStep::Kind::Expect: {
            // Judges the last frame as it stands, without drawing or waiting. The text may be any
            // part of a label but has to lie within a single one: words spread over two labels are
            // not found.
            const std::vector<std::string> texts = shownTexts();
            for (const std::string& t : texts)
                if (t.find(step.text) != std::string::npos) return true;
            *error = "no label shows \"" + step.text + "\"; the texts of the last frame:";
            for (const std::string& t : texts) *error += "\n  " + t;
            if (texts.empty()) *error += "\n  (none)";
            return false;
        }
        case SessionStep::Kind::Clock:
            // The server's clock is moved only when the script asks for it, and only after the
            // first move succeeded; a failure there leaves it where it was.
            return m_target->advanceClock(step.seconds, error) &&
                   (!step.serverClock || m_target->advanceServerClock(step.seconds, error));
        case SessionStep::Kind::Section:
            // Failures shown before the section began are not its own. A done without a tag
            // compares against this mark, which an until lobby inside the section moves on.
            m_failuresAtSection = m_target->failuresShown();
            return true;
        case SessionStep::Kind::Done: {
            // The effect's reply first (its request may start a frame or two after the tap): a
            // request that fails shows it.
            const int settle = static_cast<int>(std::ceil(kDoneSettle / dt));
            const int busyFrames = static_cast<int>(std::ceil(kDefaultTimeout / dt));
            // Draws the settle frames in any case, so that a request started a little late is
            // noticed, and then goes on while one runs, up to busyFrames counted from the start.
            for (int waited = 0; waited < settle || (waited < busyFrames && requestRunning()); ++waited)
                frame();
            // run took m_grantsAtSection when the section first began. With a tag only the effect
            // counts: failures shown on the way don't matter if it came.
            if (!step.text.empty() && effects(step.text, step.section) == m_grantsAtSection) {
                // What the section is for did not happen (its request failed): the player
                // does it again.
                *error = "no " + describeEffect(step.text) + " came in the section";
                return false;
            }
            // Without a tag there is no effect to measure, so a new failure is the only sign. The
            // step still succeeds and the script goes on, but the section stays out of m_done, so
            // a replay that lands on it plays it again.
            if (step.text.empty() && m_target->failuresShown() != m_failuresAtSection) {
                if (m_print) m_print("line " + std::to_string(step.line) + ": done: not counted (a failure came)");
                return true;
            }
            // From here on a replay that lands on this section leaves it out.
            m_done.insert(step.section);
            return true;
        }
        case SessionStep::Kind::Restart:
            return true;  // run() ends the run there
        case SessionStep::Kind::FaultsOff:
            return m_target->switchFaultsOff(error);
        case SessionStep::Kind::Checkpoint: {
            std::string path;
            if (!m_target->checkpoint(step.text, writeSessionState(sessionState()), &path, error)) return false;
            // Gets an entry for each checkpoint the target accepted, with an empty path too, while
            // m_pictures below takes only paths that are not empty.
            m_checkpoints.push_back(path);
            if (m_print && !path.empty()) m_print("checkpoint " + path);
            return true;
        }
        case SessionStep::Kind::Capture: {
            std::string path;
            if (!m_target->capture(step.text, &path, error)) return false;
            if (!path.empty()) {
                m_pictures.push_back(path);
                if (m_print) m_print("picture " + path);
            }
            return true;
        }
    }
    return false;
}

// Makes the random draws behind these two sources repeat for the same seed.
void seedRandomness(unsigned int seed) {
    RXMath::Instance();
    RXRandomUtility::changeRandomSeed(seed);
    // The lambda shares ownership, so the generator lives as long as GuildInfo keeps the source.
    // Each call moves it on: guild seeds differ from one another, yet come in the same order in
    // each run with this seed.
    auto draws = std::make_shared<std::mt19937>(seed);
    GuildInfo::setSeedSource([draws] { return static_cast<unsigned int>((*draws)()); });
}

}  // namespace host
