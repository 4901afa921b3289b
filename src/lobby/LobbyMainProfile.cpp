// LobbyMain: another player's profile panel and its hand-over to the detail popups.
//
// The panel is no entry of the popup table: it has its own canvas (profileCanvas) and draws
// right after the popup, so it can lie over popup 35. Another player's data comes from the
// server: every index read from it is checked against the list or table it names before use,
// and an index outside its range shows the empty slot.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"

namespace {

// "velmarch_menu1" row 50: frame 46 the panel (area 0 the stat list's window; objects 15 the
// job face, 17-19 nickname, power and level, 24-36 the slots, 37 the job skill and 35 drawn
// over it, 38-42 the skills, 43-47 the units), frame 48 one stat row (texts 0 and 1; area 0
// its height). "velmarch_menu" row 18 the slot pictures, row 2 frame 0 the icons' touch area,
// row 79 frame 0 the close button; "common_ui" row 58 frame 0 object 2 the vehicle level.
constexpr int kProfileRow = 50;
constexpr int kPanel = 46;
constexpr int kProfileStatRow = 48;
constexpr int kSlotRow = 18;
constexpr int kProfileTouchRow = 2;
constexpr int kProfileCloseRow = 79;
constexpr int kLevelRow = 58;
constexpr int kLevelText = 2;
constexpr float kFigureRise = 120.0f;
constexpr float kFigureScale = 0.6f;
// The slot scales are factors on the panel's own opening scale, so the contents grow and shrink
// together with the panel.
constexpr float kSlotScale = 0.8f;
constexpr float kUnitScale = 0.9f;
constexpr float kSkillScale = 0.6f;
constexpr float kProfileCloseDrop = 620.0f;
constexpr float kVehicleLevelDrop = 10.0f;
constexpr float kProfileOverscroll = 100.0f;
constexpr int kProfileTextLevel = 1631;
// The highest gear grade accepted, itself included: 0 to 11 are drawn, anything else falls back to
// the empty slot.
constexpr int kTopGrade = 11;
constexpr const char* kNotFound = "Cannot find player info.";

// How profileStatText prints a raw stat value. Decimal divides by 10000, Percent by 100, and
// Reduction shows how far the value lies below 10000.
enum class StatForm { Integer, Decimal, Reduction, Percent };
// Joins the index of a stat in the player's hero stats with the row number getBuffName takes for
// its label and with the form of its value.
struct StatRow {
    int stat, nameRow;
    StatForm form;
};
// The hero-stat list without its fifth entry (stat 21).
constexpr StatRow kStats[] = {
    {71, 21, StatForm::Integer},   {38, 22, StatForm::Integer},   {73, 23, StatForm::Integer},
    {40, 35, StatForm::Decimal},   {15, 51, StatForm::Percent},   {41, 57, StatForm::Percent},
    {42, 56, StatForm::Percent},   {64, 55, StatForm::Percent},   {18, 54, StatForm::Percent},
    {54, 52, StatForm::Percent},   {43, 16, StatForm::Percent},   {44, 42, StatForm::Percent},
    {29, 36, StatForm::Percent},   {45, 17, StatForm::Percent},   {26, 31, StatForm::Percent},
    {46, 34, StatForm::Reduction}, {30, 37, StatForm::Percent},   {47, 14, StatForm::Reduction},
    {31, 32, StatForm::Percent},   {48, 15, StatForm::Reduction}, {49, 7, StatForm::Reduction},
    {50, 60, StatForm::Percent},   {32, 40, StatForm::Percent},   {28, 9, StatForm::Percent},
    {51, 10, StatForm::Reduction}, {35, 19, StatForm::Percent},   {52, 20, StatForm::Reduction},
    {33, 13, StatForm::Percent},   {53, 12, StatForm::Reduction}, {54, 52, StatForm::Percent},
    {34, 18, StatForm::Percent},   {66, 2, StatForm::Percent},    {67, 6, StatForm::Percent},
};
// Sizes both the scroll list and the drawing loop, so a row added to kStats appears without
// another change.
constexpr int kStatCount = static_cast<int>(std::size(kStats));

// The pattern must take exactly one double. Output beyond 63 characters is cut off rather than
// written past the buffer.
std::string format(const char* pattern, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// Refuses a negative index before the conversion to unsigned, where it would turn into a very
// large number.
bool inRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// A job the job table has no row for draws no face.
bool knownJob(int job) {
    const int rows = GameManager::Instance()->getTable("jobchangetable2").rowCount;
    return job >= 0 && job < rows;
}

}  // namespace

// Finds the stat's form in kStats and prints the value by it. Examples: Decimal 15000 gives "1.5",
// Percent 1250 gives "12.5%", Reduction 9250 gives "7.5%". A stat that is not in the list is
// printed as a percentage.
std::string LobbyMain::profileStatText(int stat, long long v) {
    for (const StatRow& row : kStats) {
        if (row.stat != stat) continue;
        switch (row.form) {
            case StatForm::Integer:
                return LobbyMain::displayText(RXInteger(v));
            case StatForm::Decimal:
                return format("%.1f", static_cast<double>(v) / 10000.0);
            case StatForm::Reduction:
                // A value above 10000 would make the reduction negative, so it is held at 0: 12000
                // prints "0.0%".
                return format("%.1f%%", static_cast<double>(std::max(10000 - v, 0LL)) / 100.0);
            case StatForm::Percent:
                // Percent has no return of its own. It leaves the switch and then the loop, and
                // shares the last line with stats that were not found.
                break;
        }
        break;
    }
    return format("%.1f%%", static_cast<double>(v) / 100.0);
}

// Copies the name without its colour tags: "<cff0000>Fox</c>" becomes "Fox". Opening and closing
// tags are removed independently, so an unpaired one goes too, and other text in angle brackets
// stays.
std::string LobbyMain::plainNickname(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, 4, "</c>") == 0) {
            i += 4;
            continue;
        }
        // An opening tag is exactly nine characters: "<c", six hex digits and ">". The length is
        // tested before name[i + 8] is read, so a name that ends inside a tag is not read past its
        // end.
        if (name.compare(i, 2, "<c") == 0 && i + 9 <= name.size() && name[i + 8] == '>') {
            bool tag = true;
            // All six characters must be hex digits. "<corange>" has the right length but fails
            // here and stays in the name.
            for (std::size_t k = i + 2; k < i + 8; ++k) tag = tag && hex(name[k]);
            if (tag) {
                i += 9;
                continue;
            }
        }
        // Anything not recognised as a tag is copied one byte at a time, so multi-byte characters
        // come through unchanged.
        out += name[i++];
    }
    return out;
}

// --- [SECTION] opening

void LobbyMain::doShowPlayerInfo(std::shared_ptr<ArenaPlayerInfo> player) {
    if (!player) return;
    // Battle data that is already loaded needs no request; the same handler runs directly, so both
    // ways open the panel alike.
    if (player->isBattleDataLoaded()) {
        doNetShowPlayerInfoOk(player);
        return;
    }
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    if (!http) return;
    // No error action: a failed request shows the runner's error popup and nothing else.
    http->resetAction();
    // Must come after resetAction, which would clear it, and before the request is sent. The
    // callback holds a shared pointer, so the player object lives until the reply, and the same
    // object is passed to the request.
    http->setOkAction([this, player] { doNetShowPlayerInfoOk(player); });
    http->doNetSendGetOnePlayerData(player->accountId, player);
}

void LobbyMain::doNetShowPlayerInfoOk(std::shared_ptr<ArenaPlayerInfo> player) {
    // Checked again although the request reported success, since a reply can arrive without battle
    // data. The player then sees a message and the profile held so far is not replaced.
    if (!player || !player->isBattleDataLoaded()) {
        PopupManager::Instance()->setPopup(0, 0, kNotFound, 0.0f);
        return;
    }
    // Keeps the player alive for as long as the panel needs it. The tap callbacks made while
    // drawing hold plain pointers to this player's units and skills.
    profilePlayer = std::move(player);
    doRestoreShowPlayerInfo();
}

// Opens the panel for the player held in profilePlayer. It takes no argument, so it serves a first
// opening as well as a return from a detail popup, and without a held player it does nothing.
void LobbyMain::doRestoreShowPlayerInfo() {
    if (!profilePlayer) return;
    RXGraphics* g = RXGraphics::Instance();
    // Has to run before the rectangles below are looked up in menu1Ani.
    loadMenuAnimations();
    profileOpen = true;
    profileCanvas.graphics = g;
    profileCanvas.showPopup(0, 0);
    for (int i = 0; i < 3; ++i) profileTickers[i].reset(-1);
    // When the animation or an area is missing, the list falls back to a window 300 high that
    // starts at the screen centre and rows 50 high, both scaled.
    AREARECT* window = menu1Ani ? g->getHitRect(menu1Ani, kProfileRow, kPanel, 0, 0) : nullptr;
    AREARECT* item = menu1Ani ? g->getHitRect(menu1Ani, kProfileRow, kProfileStatRow, 0, 0) : nullptr;
    const float top = window ? g->centerY + window->y : g->centerY;
    const float height = window ? window->height : 300.0f * g->scale;
    profileListRect = platform::Rect(0.0f, top, g->width, height);
    // The overscroll follows the screen width against a base of 720: on a width of 1080 the factor
    // is 1.5 and 100 becomes 150.
    const float widthScale = g->width / 720.0f;
    // The list starts at 0 and not at the window's top, so its scroll position is relative to the
    // window. drawPlayerInfo adds the origin itself.
    g->setScroll(&profileList, kStatCount, 0, static_cast<int>(item ? item->height : 50.0f * g->scale), 0,
                 static_cast<int>(kProfileOverscroll * widthScale), static_cast<int>(height), 0, 10, false, 0, 1.0f);
    // Puts the shown position on the target at once, so the list does not glide into place on
    // opening.
    profileList.shown = profileList.target;
    profileList.windowX = 0.0f;
    profileList.windowY = top;
    profileList.windowW = g->width;
    profileList.windowH = height;
    g->setScrollRect(0.0f, top, g->width, height);
}

// Opens nothing yet. It stores the skill and starts the close with the popup's number as the
// result; drawPlayerInfo opens the skill popup when the close is finished. profileRestore notes
// that the profile should come back afterwards.
void LobbyMain::doHideShowArenaSkillInfo(SkillInfo* skill) {
    pendingSkill = skill;
    profileCanvas.hidePopup(kPopupSkillInfo, 1, 0);
    profileRestore = true;
}

// --- [SECTION] drawing

void LobbyMain::drawPlayerInfo(unsigned char enabled) {
    // Draws the panel for one frame and, once the closing motion has ended, hands over to the
    // popup named by the result. The detail slots close the panel with such a number, while a
    // plain close uses 0.
    if (!profileOpen) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    profileCanvas.graphics = g;
    profileCanvas.drawFade();
    g->resetButton();
    const float scale = profileCanvas.popupScale;
    g->setAniSize(scale);
    g->setAlphaF(scale);
    auto close = [this](int) { profileCanvas.hidePopup(0, 1, 0); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled != 0, nullptr, 0, 0);
    ArenaPlayerInfo* p = profilePlayer.get();
    // With no player or no animations the contents are left out, but the outside tap, the back key
    // and the close handling below still work, so the panel can be left.
    if (p && menu1Ani && menuAni) {
        LobbyManager* lobby = LobbyManager::Instance();
        platform::Vec2 centre(g->centerX, g->centerY);
        g->setObjStr(menu1Ani, kProfileRow, kPanel, 17, plainNickname(p->nickname));
        g->setObjStr(menu1Ani, kProfileRow, kPanel, 18, LobbyMain::displayText(p->power));
        g->setObjStr(menu1Ani, kProfileRow, kPanel, 19,
                     RXStringTable::text(kProfileTextLevel) + LobbyMain::displayText(RXInteger(static_cast<long long>(p->level))));
        g->drawAniOneFrameCenter(menu1Ani, kProfileRow, kPanel, nullptr);
        if (knownJob(p->job)) lobby->drawSmallJobFace(g->getObjPos(menu1Ani, kProfileRow, kPanel, 15, &centre), p->job, 1.0f);
        if (ArenaManager* arena = UserDataManager::Instance()->getArenaManager())
            arena->drawPlayer(profilePlayer, platform::Vec2(g->centerX, g->centerY - kFigureRise * s),
                              scale * kFigureScale, &profileTickers[0], &profileTickers[1], &profileTickers[2],
                              &profileTickers[3]);

        // Turns a panel object's number into its screen position, so the slots follow the layout
        // and not fixed coordinates.
        auto slotAt = [&](int object) { return g->getObjPos(menu1Ani, kProfileRow, kPanel, object, &centre); };
        // Draws a slot's base picture at its smaller size, then puts the panel's scale back for
        // the draws that follow.
        auto slotPicture = [&](platform::Vec2 at, int frame) {
            g->setAniSize(scale * kSlotScale);
            g->drawAniOneFrame(menuAni, at, kSlotRow, frame, nullptr);
            g->setAniSize(scale);
        };
        // Piece k sits at object 24 + k, and frame k of the slot row is its picture when empty.
        for (int k = 0; k < ArenaPlayerInfo::kGearPieces; ++k) {
            const platform::Vec2 at = slotAt(24 + k);
            ArenaGearInfo& gear = p->getGear(k);
            // A piece whose grade or picture numbers the game has none for is an empty slot.
            const bool known = gear.grade >= 0 && gear.grade <= kTopGrade && gear.iconRow >= 0 && gear.iconFrame >= 0;
            if (gear.present < 1 || !known)
                slotPicture(at, k);
            else
                lobby->drawArenaGearIcon(at, &gear, scale * kSlotScale, 1, 0);
        }
        slotPicture(slotAt(33), 9);
        PlayerBattleInfo* own = accountProfile;
        // God weapon, wing and vehicle: the player's index into the reader's own lists.
        {
            const platform::Vec2 at = slotAt(34);
            slotPicture(at, 13);
            GodWeaponManager* gods = own ? own->getGodWeaponManager() : nullptr;
            // The index comes from the other player but points into the reader's own list. A
            // reader with a shorter list, or with no entry at that place, sees the base picture
            // and gets no touch area.
            if (gods && inRange(p->godWeaponIndex, gods->godWeapons.size())) {
                PlayerInfo* god = gods->godWeapons[static_cast<std::size_t>(p->godWeaponIndex)].get();
                if (god) {
                    lobby->drawGodWeaponIcon(at, god->getInt(5), scale, 1, 0, 0);
                    // The tap callback keeps the ID by value, so it does not depend on the list
                    // entry when it runs.
                    const int id = god->getInt(PlayerInfo::DATA_ID);
                    g->drawEmptyButton(
                        menuAni, kProfileTouchRow, 0, 0, at, [this, id](int) { doHideShowGodWeaponInfoPopup(id); },
                        enabled != 0, nullptr, false, 0, 0);
                }
            }
        }
        {
            const platform::Vec2 at = slotAt(35);
            slotPicture(at, 14);
            // Same rule as for the god weapon: the icon and the tap need a profile of the reader's
            // own and an index inside its list.
            if (own && inRange(p->wing, own->getWingList().size())) {
                WingInfo* wing = own->getWingList()[static_cast<std::size_t>(p->wing)].get();
                if (wing) {
                    lobby->drawWingIcon(at, static_cast<int>(wing->get(WingInfo::ICON).get().get()), scale, 1, 0, 0);
                    const int id = static_cast<int>(wing->get(WingInfo::ID).get().get());
                    g->drawEmptyButton(
                        menuAni, kProfileTouchRow, 0, 0, at, [this, id](int) { doHideShowWingInfoPopup(id); }, enabled != 0,
                        nullptr, false, 0, 0);
                }
            }
        }
        {
            const platform::Vec2 at = slotAt(36);
            slotPicture(at, 15);
            VehicleManager* vehicles = own ? own->getVehicleManager() : nullptr;
            if (vehicles && inRange(p->vehicleIndex, vehicles->vehicles.size())) {
                VehicleInfo* vehicle = vehicles->vehicles[static_cast<std::size_t>(p->vehicleIndex)].get();
                if (vehicle) {
                    lobby->drawVehicleIcon(at, vehicle, scale, 1, 0, 0);
                    const int id = static_cast<int>(vehicle->get(VehicleInfo::DATA_ID).get().get());
                    g->drawEmptyButton(
                        menuAni, kProfileTouchRow, 0, 0, at, [this, id](int) { doHideShowVehicleInfoPopup(id); },
                        enabled != 0, nullptr, false, 0, 0);
                    // A level below 1 prints nothing. The number has at least two digits, so 7 is
                    // shown as "07" behind the level text.
                    if (p->vehicleLevel >= 1) {
                        char level[16];
                        std::snprintf(level, sizeof level, "%02d", p->vehicleLevel);
                        g->drawAniOneObjStr(GameManager::Instance()->commonUIAni, platform::Vec2(at.x, at.y + kVehicleLevelDrop * s),
                                            kLevelRow, 0, kLevelText, RXStringTable::text(kProfileTextLevel) + level,
                                            nullptr);
                    }
                }
            }
        }
        // Unit u sits at object 43 + u. An unused place is skipped, with neither icon nor touch
        // area.
        for (int u = 0; u < ArenaPlayerInfo::kUnitSlots; ++u) {
            PlayerInfo* unit = p->getUnitInfo(u);
            if (!unit) continue;
            const platform::Vec2 at = slotAt(43 + u);
            lobby->drawPlayerOnlyIcon(at, unit, scale * kUnitScale, 0, 1, 0, 0, 0);
            g->drawEmptyButton(
                menuAni, kProfileTouchRow, 0, 0, at, [this, unit](int) { doHideShowUnitInfoPopup(unit); }, enabled != 0,
                nullptr, false, 0, 0);
        }
        // Draws one skill with its touch area. A null skill and one whose ID is -1 both count as
        // an empty slot.
        auto skillSlot = [&](SkillInfo* skill, int object) {
            if (!skill || skill->getInt(SkillInfo::ID) == -1) return;
            const platform::Vec2 at = slotAt(object);
            lobby->drawSkillIcon(at, skill, scale * kSkillScale, 1, 0, 0, 0);
            g->drawEmptyButton(
                menuAni, kProfileTouchRow, 0, 0, at, [this, skill](int) { doHideShowArenaSkillInfo(skill); }, enabled != 0,
                nullptr, false, 0, 0);
        };
        for (int j = 0; j < ArenaPlayerInfo::kUnitSlots; ++j) skillSlot(p->getSlotSkill(j), 38 + j);
        // Repeats the empty test of skillSlot because object 35 is drawn over the icon and must
        // not appear above an empty slot. For the same reason it comes after the icon.
        if (SkillInfo* job = p->getJobActiveSkill(); job && job->getInt(SkillInfo::ID) != -1) {
            skillSlot(job, 37);
            g->drawAniOneObjCenter(menu1Ani, kProfileRow, kPanel, 35, nullptr);
        }

        g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kProfileCloseRow, 0,
                            platform::Vec2(g->centerX, g->centerY + kProfileCloseDrop * s), close, {.active = enabled});

        const platform::Rect& r = profileListRect;
        g->setClip(r.origin.x, r.origin.y, r.size.width, r.size.height, 0);
        g->setScrollRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
        const int at = g->getScrollPos(&profileList, enabled, 0);
        // Without hero stats the rows are still listed, with their texts made from a value of 0.
        Stat* stats = p->getHeroStats();
        const float pitch = static_cast<float>(profileList.itemSize);
        for (int i = 0; i < kStatCount; ++i) {
            // Gives the row's centre: origin 200, scroll -30, pitch 50 and row 1 give 200 - 30 +
            // 75 = 245.
            const float y = r.origin.y + static_cast<float>(at) + pitch * (static_cast<float>(i) + 0.5f);
            // A row is passed over once its centre is above the window. The centres grow with i,
            // so the first one more than a row height below the window ends the loop.
            if (y < r.origin.y) continue;
            if (y > r.origin.y + r.size.height + pitch) break;
            const StatRow& row = kStats[i];
            const long long v = stats ? stats->get(row.stat).get() : 0;
            // The rows share a single frame, so both texts are replaced before each draw.
            g->setObjStr(menu1Ani, kProfileRow, kProfileStatRow, 0, lobby->getBuffName(row.nameRow));
            g->setObjStr(menu1Ani, kProfileRow, kProfileStatRow, 1, profileStatText(row.stat, v));
            g->drawAniOneFrame(menu1Ani, g->centerX, y, kProfileRow, kProfileStatRow, nullptr);
        }
        g->reSetClip();
    }
    g->setBackButtonAction(close, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Until the close is complete the method ends here. The code below runs after size and alpha
    // are back at 1, so a popup opened from it starts from a normal drawing state.
    if (!profileCanvas.getPopupScale()) return;

    profileOpen = false;
    // Empties the scroll touch area that the stat list set, so it does not outlive the panel.
    g->setScrollRect(0.0f, 0.0f, 0.0f, 0.0f);
    const int result = profileCanvas.popupResult;
    // A detail popup the profile lay over is closed already; the next one replaces it.
    drawState = 0;
    switch (result) {
        case kPopupUnitInfo:
            doButtonUnitInfoPopup(infoUnit);
            break;
        case kPopupSkillInfo:
            // With no stored skill nothing opens, drawState stays 0, and the case ends like a
            // plain close.
            if (!pendingSkill) break;
            graphics = g;
            doButtonShowArenaSkillInfo(pendingSkill);
            break;
        case kPopupVehicleInfo:
            doShowVehicleInfoPopup(pendingVehicleId);
            break;
        case kPopupGodWeaponInfo:
            doShowGodWeaponInfoPopup(pendingGodWeaponId);
            break;
        case kPopupWingInfo:
            doShowWingInfoPopup(pendingWingId);
            break;
        default:
            break;
    }
    // An opener that succeeds leaves its popup's number in drawState. profileRestore then keeps
    // its value, so that popup can bring the profile back.
    if (drawState != 0) return;
    // No detail popup opened (a plain close, or a record the reader does not have): nothing
    // is to bring the profile back later.
    profileRestore = false;
    // The panel may have been opened over the top three ranking, which is shown again after a
    // plain close.
    if (top3Open)
        doShowRestoreTop3Ranking();
    else
        drawState = 0;
}
