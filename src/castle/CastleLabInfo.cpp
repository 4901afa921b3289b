/*
 * Keeps the laboratory's research lines, marks what needs attention and shortens running research
 * by ads or tickets. initLabs creates the lines from the table, load lays saved levels and finish
 * times over them, and checkUpgrade turns research whose time is up into finished. Both
 * accelerations come in two halves: a request that checks the conditions, and a completion that
 * checks again and moves the finish time. The line number, not a pointer, travels between the
 * halves, so the completion works on the record that exists by then.
 */
#include "castle/CastleLabInfo.h"

#include <string>

#include "battle/GameManager.h"
#include "castle/CastleManager.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {
// Ticks a research may still run and count as finished: just under one second.
constexpr long long kFinishedTicks = 9999999;

// Goes through the singletons on every call, so a callback that outlives one record reaches the
// current one.
CastleLabInfo* castleLabInfoLab() { return UserDataManager::Instance()->getCastleManager()->getLabInfo(); }

bool castleLabInfoTicketsHeld() { return UserDataManager::Instance()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET) > 0; }

// Digits only, so a sign or blank fails. The ten-character limit keeps the sum well inside long
// long until the INT32_MAX test: "2147483647" passes and "2147483648" does not.
bool parseId(const std::string& key, int* id) {
    if (key.empty() || key.size() > 10) return false;
    long long v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > INT32_MAX) return false;
    *id = static_cast<int>(v);
    return true;
}
}  // namespace

void CastleLabInfo::initLabs() {
    lines.clear();
    const RXExcel& table = GameManager::Instance()->getTable("labtable");
    for (int row = 0; row < table.rowCount; ++row) {
        auto line = std::make_unique<CastleOneLabInfo>();
        line->set(CastleOneLabInfo::ID, table.getInt(row, 0));
        line->set(CastleOneLabInfo::AVAILABLE, 0);
        line->set(CastleOneLabInfo::LEVEL, 0);
        line->calBaseStat();
        lines.push_back(std::move(line));
    }
}

// The list keeps ownership; a returned pointer is good only until initLabs runs again.
CastleOneLabInfo* CastleLabInfo::lineAt(int n) {
    if (n < 0 || n >= static_cast<int>(lines.size())) return nullptr;
    return lines[n].get();
}

int CastleLabInfo::lineValue(int n) {
    CastleOneLabInfo* line = lineAt(n);
    return line ? line->get(CastleOneLabInfo::VALUE).getInt() : 0;
}

int CastleLabInfo::lineLevel(int n) {
    CastleOneLabInfo* line = lineAt(n);
    return line ? line->get(CastleOneLabInfo::LEVEL).getInt() : 0;
}

bool CastleLabInfo::checkUpgrade() {
    labNotice = 0;
    if (!labOpen) return false;
    // Read once, so all lines are judged against the same moment.
    const long long now = static_cast<long long>(app::FT2ULL(app::FTGetNow()));
    for (auto& line : lines) {
        line->calBaseStat();
        line->lineNotice = 0;
        if (line->get(CastleOneLabInfo::AVAILABLE) == 0) continue;
        const int state = line->get(CastleOneLabInfo::STATE).getInt();
        if (state == CastleOneLabInfo::STATE_RESEARCHING) {
            // Signed, so a finish time already past gives a negative rest instead of a huge one.
            const long long left = static_cast<long long>(app::FT2ULL(line->finishTime)) - now;
            // At 10000000 ticks, one full second, the research still runs; at 9999999 it is
            // finished.
            if (left > kFinishedTicks) {
                // A running line is marked when it could be sped up, but labNotice is left alone,
                // so this does not flag the laboratory as a whole.
                line->lineNotice = (castleLabInfoTicketsHeld() || adUsesLeft > 0) ? 1 : 0;
            } else {
                line->set(CastleOneLabInfo::STATE, CastleOneLabInfo::STATE_FINISHED);
                line->lineNotice = 1;
                labNotice = 1;
            }
        } else if (state == CastleOneLabInfo::STATE_FINISHED || line->canLevelup()) {
            line->lineNotice = 1;
            labNotice = 1;
        }
    }
    return labNotice != 0;
}

void CastleLabInfo::save() {
    Json::Value document(Json::objectValue);
    document["ADT"] = static_cast<int>(adUsesLeft);
    Json::Value& saved = document["LAB"] = Json::Value(Json::objectValue);
    for (auto& line : lines) {
        const int state = line->get(CastleOneLabInfo::STATE).getInt();
        // A line with nothing to remember is left out of the document; initLabs already creates it
        // unavailable and at level 0.
        if (line->get(CastleOneLabInfo::AVAILABLE) == 0 && line->get(CastleOneLabInfo::LEVEL) <= 0 && state <= 0)
            continue;
        Json::Value entry(Json::arrayValue);
        entry.append(line->get(CastleOneLabInfo::LEVEL).getInt());
        entry.append(state);
        const Json::UInt64 ticks =
            state == CastleOneLabInfo::STATE_RESEARCHING ? static_cast<Json::UInt64>(app::FT2ULL(line->finishTime)) : 0;
        entry.append(ticks);
        saved[line->get(CastleOneLabInfo::ID).str()] = entry;
    }
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleLabInfo, document);
}

bool CastleLabInfo::load(Json::Value& document) {
    const int uses = jsonread::toInt(jsonread::member(document, "ADT"), adUsesLeft);
    // Limited as an int before the cast: 300 cast directly to unsigned char would become 44, and
    // -1 would become 255. Without "ADT" the current allowance is kept.
    adUsesLeft = static_cast<unsigned char>(uses < 0 ? 0 : (uses > adUsesMax ? adUsesMax : uses));
    const Json::Value& saved = jsonread::member(document, "LAB");
    if (saved.isObject()) {
        for (const std::string& key : saved.getMemberNames()) {
            int id = 0;
            if (!parseId(key, &id)) continue;
            CastleOneLabInfo* line = nullptr;
            for (auto& l : lines) {
                if (l->get(CastleOneLabInfo::ID) == id) {
                    line = l.get();
                    break;
                }
            }
            if (!line) continue;
            const Json::Value& entry = saved[key];
            const int level = jsonread::toInt(jsonread::element(entry, 0), 0);
            int state = jsonread::toInt(jsonread::element(entry, 1), 0);
            if (state < CastleOneLabInfo::STATE_IDLE || state > CastleOneLabInfo::STATE_FINISHED)
                state = CastleOneLabInfo::STATE_IDLE;
            line->set(CastleOneLabInfo::LEVEL, level < 0 ? 0 : level);
            line->set(CastleOneLabInfo::STATE, state);
            // Missing ticks read as 0, a time long past, so the next check finishes such research
            // if the laboratory is open and the line available.
            line->finishTime = state == CastleOneLabInfo::STATE_RESEARCHING
                                   ? app::ULL2FT(jsonread::toUInt64(jsonread::element(entry, 2), 0))
                                   : _FILETIME{};
            line->calBaseStat();
        }
    }
    checkUpgrade();
    return true;
}

void CastleLabInfo::doAdAcceleration(int line) {
    // Refused before the ad is shown, so no ad runs without a use left to spend.
    if (adUsesLeft == 0 || !lineAt(line)) return;
    // Looked up when the ad completes: the player state may have been rebuilt meanwhile.
    RXShell::get().showAd([line] { castleLabInfoLab()->adAccelerationDone(line); }, kAdName);
}

void CastleLabInfo::adAccelerationDone(int line) {
    CastleOneLabInfo* research = lineAt(line);
    if (adUsesLeft == 0 || !research) return;
    HivePlugin::Instance()->sendEvent(kAdEvent);
    // The negative amount moves the finish 30 minutes earlier, possibly into the past. The state
    // is not touched here; checkUpgrade is what turns the line to finished.
    research->finishTime = app::FTAddMin(research->finishTime, -kAdCutMinutes);
    --adUsesLeft;
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

void CastleLabInfo::doTicketAcceleration(int line) {
    CastleOneLabInfo* research = lineAt(line);
    RXShell& shell = RXShell::get();
    if (!research || !shell.lobbyShown() || !castleLabInfoTicketsHeld()) return;
    shell.useReduceTimeTickets(research->finishTime, kTicketTag,
                               [line](int tickets) { castleLabInfoLab()->ticketAccelerationDone(line, tickets); });
}

// Zero tickets change nothing. Each one counts for 300 seconds, so 3 tickets take off 900.
void CastleLabInfo::ticketAccelerationDone(int line, int tickets) {
    CastleOneLabInfo* research = lineAt(line);
    if (!research || tickets <= 0) return;
    research->reduceTime(kTicketSeconds * tickets);
    save();
    UserDataManager::Instance()->checkUpgrade();
}
