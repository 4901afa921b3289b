// LobbyManager: the item and icon painters, the text look-ups behind them, the small
// information box's tips and camp mission, and the skill level-up preview.
//
// Index: look-ups; the dispatcher drawItemIcon; portraits; currencies and extra items;
// skills; graded records (gear, runes, gems); fixed-plate painters; costumes, relics and
// guild emblems; marks; tips, camp mission and the skill preview.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "battle/ArenaGearInfo.h"
#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GemInfo.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "player/BuffInfo.h"
#include "player/CostumeManager.h"
#include "player/GearInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RuneInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

// Data-id kinds (GameManager::getDataKind) the painters dispatch on.
enum Kind : int {
    KIND_HERO = 1,
    KIND_UNIT = 2,
    KIND_ENEMY = 3,
    KIND_VEHICLE = 4,
    KIND_SKILL = 8,
    KIND_GEM = 13,
    KIND_EXTRA = 20,
    KIND_CONTENT = 25,
    KIND_CURRENCY = 27,
    // Drawn by the same painter as KIND_EXTRA, but the look-ups leave it out: getIconIdx gives -1,
    // getItemGrade 0 and getItemDesc an empty string for this kind.
    KIND_EXTRA_400 = 28,
    KIND_COSTUME = 30,
    KIND_NO_ICON = 31,
    KIND_RELIC = 35
};

// Grade colours, grades 0 to 11 (7 repeats 6).
constexpr int kGradeColors[] = {0xe6e5e5, 0xabe5aa, 0x79d2e5, 0xb47ae5, 0xe6d68f, 0xe6a186,
                                0xe57778, 0xe57778, 0x2ea4e5, 0xe6e52f, 0xb2ebf4, 0xf361dc};
// Has to stay the last index of kGradeColors. clampGrade uses it as its upper limit, so a longer
// table needs a higher value here and a shorter one a lower value.
constexpr int kMaxGrade = 11;

// Rows and frames of the plates and marks.
constexpr int kPlateRow = 2;     // "velmarch_menu": the grade plates
constexpr int kPlatePlain = 40;  // frames 40 to 47: fixed plates
constexpr int kPlateSpecialWeapon = 41;
constexpr int kPlateSpecialWing = 42;
constexpr int kPlateSpecialVehicle = 43;
constexpr int kPlateGear10 = 44;
constexpr int kPlateGear11 = 45;
constexpr int kPlateVehicleType2 = 47;
constexpr int kSecondPlateRow = 58;  // "common_ui": the second plate row
constexpr int kHeroPlateFrame = 13;
constexpr int kCurrencyPlateFrame = 4;
constexpr int kTextSlotObject = 2;  // of row 58 frame 0
constexpr int kFaceRow = 2;         // "common_ui"
// Used together with the mirror switch in drawPlayerIconBase, so a flipped face comes from its own
// row and is drawn with aniFlip on.
constexpr int kFaceRowFlipped = 24;
constexpr int kEnemyFaceRow = 13;
constexpr int kGreyCoverRow = 65;
constexpr int kNoticeMarkRow = 53;
constexpr int kGradeIconRow = 11;
constexpr int kHeroStarRow = 36;
constexpr int kEnchantRow = 52;
constexpr int kExtraIconRow = 25;
constexpr int kTicketIconRow = 54;
constexpr int kRelicRow = 7;
constexpr int kClassRow = 60;
constexpr int kStoreLevelRow = 61;
constexpr int kContentPlateRow = 42;
constexpr int kContentFrontRow = 43;
constexpr int kLevelUpEffectRow = 34;  // "velmarch_menu1"
constexpr int kCurrencyPlateRow = 72;  // "velmarch_menu1"
constexpr int kInfoButtonRow = 80;     // the main lobby's "velmarch_menu"
constexpr int kInfoButtonFrame = 2;
constexpr int kSkillPlateRow = 3;  // the main lobby's "velmarch_menu"
constexpr int kPetPlateRow = 16;   // the main lobby's "velmarch_menu2"
constexpr int kPetPlateFrame = 40;
constexpr int kGemMarkRow = 7;  // "RuneIcon"
// The text put in front of a level number. Two painters do without it: drawPlayerStoreIcon writes
// "Lv" itself and drawGearIcon writes "Lv.".
constexpr int kTextLevelPrefix = 1631;
constexpr int kShaderNormal = 0;
constexpr int kShaderGrey = 1;

// Unit rows of "unitdata": column 0 id, 4 grade (the plate).
constexpr int kUnitGradeColumn = 4;
// Extra items: column 1 id, 3 grade, 6 icon frame.
constexpr int kExtraIdColumn = 1;
constexpr int kExtraGradeColumn = 3;
constexpr int kExtraIconColumn = 6;
// In the "relic" table this column holds the id of another record, and column 2 of that record is
// the icon frame; see drawRelicIcon.
constexpr int kRelicSkillColumn = 6;

// Content marks and their icon frames in "common_ui" row 25.
struct ContentIcon {
    int id;
    int frame;
};
// An id that is neither listed here nor inside the range below gets the content plate without an
// icon.
constexpr ContentIcon kContentIcons[] = {{100000, 111}, {110000, 115}, {125000, 112}, {130000, 113}, {140000, 173}};
// Both ends belong to the range, and every id in it shares one frame: 170001 and 179999 show frame
// 6, while 170000 falls outside.
constexpr int kContentRangeFirst = 170001, kContentRangeLast = 179999, kContentRangeFrame = 6;

// Puts the draw size back when a painter leaves, whatever the path.
class SizeKeeper {
public:
    // Reads the size on entry, so build it before the first setAniSize of a painter. size() then
    // stays the caller's value, and a painter multiplies it by its own scale: with 0.8 on entry
    // and a scale of 0.5 it draws at 0.4 and leaves 0.8 behind.
    explicit SizeKeeper(RXGraphics* g) : m_g(g), m_size(g->aniSize) {}
    ~SizeKeeper() { m_g->setAniSize(m_size); }
    // A copy would run the destructor a second time and could put back an old size in the middle
    // of another painter.
    SizeKeeper(const SizeKeeper&) = delete;
    SizeKeeper& operator=(const SizeKeeper&) = delete;
    float size() const { return m_size; }

private:
    RXGraphics* m_g;
    float m_size;
};

// Opens the clip to the whole screen and puts the previous one back.
class ClipOpener {
public:
    // The initialisers run before the body, so the old edges and the enabled flag are read before
    // setClip replaces them.
    explicit ClipOpener(RXGraphics* g)
        : m_g(g), m_l(g->clipLeft), m_t(g->clipTop), m_r(g->clipRight), m_b(g->clipBottom), m_enabled(g->clipEnabled) {
        // Copied before setClip too, so that the destructor can return the array exactly as it
        // stood on entry. m_saved has to be at least as long as savedClip, since std::copy does
        // not check the target.
        std::copy(std::begin(g->savedClip), std::end(g->savedClip), m_saved);
        g->setClip(0.0f, 0.0f, g->width, g->height, 0);
    }
    ~ClipOpener() {
        // setClip takes a position and a size without the clip factor, while the stored edges
        // include it, hence the division. With a factor of 2, a left edge of 100 and a right edge
        // of 300 go back as left 50 and width 100. A factor of 0 counts as 1 to avoid dividing by
        // zero.
        const float f = m_g->clipFactor != 0.0f ? m_g->clipFactor : 1.0f;
        m_g->setClip(m_l / f, m_t / f, (m_r - m_l) / f, (m_b - m_t) / f, 0);
        // The flag and the saved array are written after setClip, so these values stand whatever
        // that call does to them.
        m_g->clipEnabled = m_enabled;
        std::copy(std::begin(m_saved), std::end(m_saved), m_g->savedClip);
    }
    ClipOpener(const ClipOpener&) = delete;
    ClipOpener& operator=(const ClipOpener&) = delete;

private:
    RXGraphics* m_g;
    float m_l, m_t, m_r, m_b;
    bool m_enabled;
    float m_saved[4];
};

// Makes an int of whatever size usable as an index into the grade tables: -3 becomes 0 and 15
// becomes 11.
int clampGrade(int grade) { return std::clamp(grade, 0, kMaxGrade); }

RXAnimationInfo* commonUi() { return GameManager::Instance()->commonUIAni; }

// A value of a counter record as a plain int.
int valueOf(CryptoStat& record, int i) { return static_cast<int>(record.get(i).value.get()); }

// Pads to two digits and cuts nothing off: 7 gives "07", 12 gives "12" and 123 gives "123".
// Sixteen bytes hold the longest 32-bit number with its sign and terminator.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// --- Look-ups

int LobbyManager::getIconIdx(int id, int) {
    GameManager* gm = GameManager::Instance();
    // The icon frame sits in a different column for each kind: 2 for heroes and units, 6 for extra
    // items, 3 for currencies. The second argument is not used.
    switch (GameManager::getDataKind(id)) {
        case KIND_HERO:
        case KIND_UNIT:
            return gm->getData(id, 2);
        case KIND_EXTRA:
            return gm->getData(id, kExtraIconColumn);
        case KIND_CURRENCY:
            return gm->getData(id, 3);
        // Kinds whose painters find their frame in another way end here, so -1 does not mean that
        // the item has no picture: gems, costumes and relics also give -1.
        default:
            return -1;
    }
}

std::string LobbyManager::getItemName(int id) { return GameManager::Instance()->getName(id); }

std::string LobbyManager::getItemName(RXCryptoInteger const& id) {
    return GameManager::Instance()->getName(static_cast<int>(id.value.get()));
}

std::string LobbyManager::getItemDesc(int id, int) {
    const int kind = GameManager::getDataKind(id);
    // Other kinds get an empty string, so a caller can print the result without checking the kind
    // first.
    if (kind == KIND_EXTRA || kind == KIND_NO_ICON) return GameManager::Instance()->getDesc(id);
    return std::string();
}

std::string LobbyManager::getBuffName(int type) {
    // The table is chosen by language at each call: a language code of "en" reads
    // "string_bufftype_en". The type is the key inside that table.
    return GameManager::Instance()->getTable("string_bufftype_" + GameManager::languageCode()).getString(type);
}

int LobbyManager::getItemGrade(int id) {
    // Only KIND_EXTRA has its grade looked up here. Gear, runes and gems carry theirs in their own
    // records, which the painters read directly.
    if (GameManager::getDataKind(id) != KIND_EXTRA) return 0;
    return GameManager::Instance()->getData(id, kExtraGradeColumn);
}

// Takes any int because of the clamp: 2 gives 0x79d2e5, and 20 gives the colour of grade 11.
int LobbyManager::getGradeColor(int grade) { return kGradeColors[clampGrade(grade)]; }

std::string LobbyManager::getGradeColorString(int grade) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06x", getGradeColor(grade));
    return buf;
}

std::string LobbyManager::getGradeTitle(int grade) {
    return GameManager::Instance()
        ->getTable("string_geargrade_" + GameManager::languageCode())
        .getString(clampGrade(grade));
}

// --- The dispatcher

void LobbyManager::drawItemIcon(Vec2 pos, RXCryptoInteger id, float scale, unsigned char withFrame,
                                unsigned char withInfoButton, SCROLL* scroll) {
    // Opens the protected id once and hands the plain number to the overload that does the work.
    drawItemIcon(pos, static_cast<int>(id.value.get()), scale, withFrame, withInfoButton, scroll);
}

// Works in two stages: the kind picks a painter, then, if asked for, an info button is laid over
// the same spot. The scale multiplies the draw size in force on entry, and that size is back in
// force on return.
void LobbyManager::drawItemIcon(Vec2 pos, int id, float scale, unsigned char withFrame, unsigned char withInfoButton,
                                SCROLL* scroll) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    const float s = keep.size();
    const int kind = GameManager::getDataKind(id);
    // Lives outside the switch because the info button further down needs the skill found by the
    // KIND_SKILL case.
    SkillInfo* skill = nullptr;
    switch (kind) {
        case KIND_HERO:
        case KIND_UNIT:
        case KIND_NO_ICON:
            // The last argument, plate frame 0, lets drawSmallFace take the plate from the unit's
            // grade.
            drawSmallFace(pos, id, scale, 0, 1, 0);
            break;
        case KIND_SKILL: {
            PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
            SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr;
            // The profile, its skill list and the skill may each be null. In that case nothing is
            // painted and no info button appears either.
            skill = skills ? skills->findSkill(id, false) : nullptr;
            if (skill) drawSkillIcon(pos, skill, scale * 0.6f, 1, 0, 0, 0);
            break;
        }
        case KIND_VEHICLE:
            // This case and KIND_CONTENT draw by themselves and so set the size here. The other
            // cases pass the scale on to a painter that multiplies it in; setting the size for
            // those as well would count the scale twice.
            g->setAniSize(s * scale);
            if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, kPlatePlain, 0, nullptr);
            // For a vehicle the id itself is the frame number in row 0, with no table in between.
            g->drawAniOneFrame(iconAnis[ANI_VEHICLE], pos, 0, id, nullptr);
            break;
        case KIND_GEM: {
            // The digits of the id describe the gem: hundreds and up are the grade, tens the mark,
            // units the type. 800523 leaves 523, so grade 5, type 3 and mark 2, which drawGemIcon
            // turns into row 4, frame 3 and mark frame 2.
            const int n = id - 800000;
            drawGemIcon(pos, n / 100, n % 10, (n % 100) / 10, scale, withFrame);
            break;
        }
        case KIND_EXTRA:
        case KIND_EXTRA_400:
            drawExtraItem(pos, id, scale, withFrame);
            break;
        case KIND_CONTENT: {
            g->setAniSize(s * scale);
            RXAnimationInfo* ui = commonUi();
            g->drawAniOneFrame(ui, pos, kContentPlateRow, 0, nullptr);
            // Stays -1 for an unknown id, which skips the icon but still leaves the plate and,
            // with withFrame, the front.
            int frame = -1;
            for (const ContentIcon& c : kContentIcons)
                if (c.id == id) frame = c.frame;
            if (id >= kContentRangeFirst && id <= kContentRangeLast) frame = kContentRangeFrame;
            if (frame >= 0) g->drawAniOneFrame(ui, pos, kExtraIconRow, frame, nullptr);
            // Drawn after the icon so that it lies over it.
            if (withFrame) g->drawAniOneFrame(ui, pos, kContentFrontRow, 0, nullptr);
            break;
        }
        case KIND_CURRENCY:
            drawMoneyItem(pos, id, scale, withFrame);
            break;
        case KIND_COSTUME:
            drawCostumeIcon(pos, id, scale, withFrame, 0);
            break;
        case KIND_RELIC:
            drawRelicIcon(pos, id, scale);
            break;
        default:
            break;
    }
    // The vehicle and content cases leave their own size set. The button below starts again from
    // the caller's size, and the early return leaves with it.
    g->setAniSize(s);
    if (!withInfoButton || !lobbyMain || !lobbyMain->menuAni) return;

    // Stays empty for kinds that have nothing to open, and for a unit or skill the player's
    // profile does not hold. An empty action means no button.
    std::function<void(int)> action;
    LobbyMain* main = lobbyMain;
    if (kind == KIND_UNIT) {
        PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
        PlayerInfo* unit = profile ? profile->findUnit(id, 0) : nullptr;
        // The action keeps plain pointers and runs later, when the button is pressed, so the lobby
        // and the unit must still exist by then. The same goes for the skill below.
        if (unit) action = [main, unit](int) { main->doButtonUnitInfoPopup(unit); };
    } else if (kind == KIND_SKILL) {
        if (skill) action = [main, skill](int) { main->doButtonShowSkillInfo(skill); };
    } else if (kind == KIND_CURRENCY || kind == KIND_COSTUME) {
        // Keeps the id by value instead of a record, so only the lobby has to outlive the button.
        action = [main, id](int) { main->doButtonShowItemInfoPopup(id); };
    }
    if (!action) return;
    // A negative product counts as 0; the button never grows past its own size.
    g->setAniSize(std::min(std::max(s * scale, 0.0f), 1.0f));
    g->drawButton(main->menuAni, kInfoButtonRow, kInfoButtonFrame, pos, action,
                  {.scroll = scroll, .pressOffset = false});
    g->setAniSize(s);
}

// --- Portraits

void LobbyManager::drawSmallFace(Vec2 pos, int id, float scale, int, unsigned char withFrame, int plateFrame) {
    // -1 stands for an empty slot and is turned away before the kind is worked out.
    if (id == -1) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    RXAnimationInfo* ui = commonUi();
    const int kind = GameManager::getDataKind(id);
    // A hero gets the two objects of the second plate row and no face frame, so without withFrame
    // nothing is drawn.
    if (kind == KIND_HERO) {
        if (withFrame) {
            g->drawAniOneObj(ui, pos, kSecondPlateRow, kHeroPlateFrame, 0, nullptr);
            g->drawAniOneObj(ui, pos, kSecondPlateRow, kHeroPlateFrame, 1, nullptr);
        }
        return;
    }
    if (kind != KIND_UNIT && kind != KIND_NO_ICON) return;
    int plate = plateFrame;
    // A plateFrame of 0 means "by grade" and is looked up for units only. Any other value from the
    // caller wins over the table.
    if (plate == 0 && kind == KIND_UNIT) {
        const RXExcel& units = GameManager::Instance()->getTable("unitdata");
        const int row = units.findRow(0, id);
        // A unit missing from the table, or a table too short to have the grade column, falls back
        // to plate 0.
        plate = row >= 0 && kUnitGradeColumn < units.columnCount ? units.getInt(row, kUnitGradeColumn) : 0;
    }
    // The order makes the layers: object 0 of the plate lies behind the face, object 1 over it.
    // Most framed painters here follow the same pattern.
    if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, plate, 0, nullptr);
    if (kind == KIND_UNIT) g->drawAniOneFrame(ui, pos, kFaceRow, getIconIdx(id), nullptr);
    if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, plate, 1, nullptr);
}

void LobbyManager::drawSmallFace(Vec2 pos, PlayerInfo* info, float scale) {
    if (!info) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    // Both rows are indexed by the same value 5 of the record; a KIND of 4 only changes the row
    // the face is taken from.
    const int row = info->getInt(PlayerInfo::KIND) == 4 ? kEnemyFaceRow : kFaceRow;
    g->drawAniOneFrame(commonUi(), pos, row, info->getInt(5), nullptr);
    if (info->getInt(PlayerInfo::OPENED) == 0) {
        g->setColor(255, 255, 255);
        g->setAlphaF(1.0f);
    }
}

void LobbyManager::drawSmallJobFace(Vec2 pos, int job, float scale) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    g->drawAniOneFrame(iconAnis[ANI_JOB], pos, 0, job, nullptr);
}

void LobbyManager::drawPlayerIconBase(Vec2 pos, int faceFrame, int plateFrame, int level, int, int, int, int,
                                      float scale, unsigned char, unsigned char grey, unsigned char flip,
                                      unsigned char heroPlate, unsigned char, int*, unsigned char withMark,
                                      unsigned char) {
    // The shared painter behind drawPlayerOnlyIcon and the drawPlayerIcon overloads. It draws from
    // back to front: plate, face, plate front or grey cover, level text, notice mark.
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    RXAnimationInfo* ui = commonUi();
    RXAnimationInfo* menu = iconAnis[ANI_MENU];
    // Plate frame 0 is measured whatever plate is drawn, so the mark keeps one place for all
    // grades. A width of 100 and a height of 80 move it by +50 and -40 from the centre.
    const float w = g->getAreaW(menu, kPlateRow, 0, 0);
    const float h = g->getAreaH(menu, kPlateRow, 0, 0);

    auto greyCover = [g, ui, pos] {
        // The cover is drawn with the normal shader even when the caller has set another one, and
        // the caller's shader is put back for the parts that follow.
        const int shader = g->shaderType;
        g->setAniShader(kShaderNormal);
        g->drawAniOneFrame(ui, pos, kGreyCoverRow, 0, nullptr);
        g->setAniShader(shader);
    };
    if (heroPlate)
        g->drawAniOneObj(ui, pos, kSecondPlateRow, kHeroPlateFrame, 0, nullptr);
    else
        g->drawAniOneObj(menu, pos, kPlateRow, plateFrame, 0, nullptr);
    // Only the face may be mirrored. Without flip the current setting stays in force, and in both
    // cases the old value is back before the plate front is drawn.
    const bool flipped = g->aniFlip;
    if (flip) g->setAniFlip(true);
    g->drawAniOneFrame(ui, pos, flip ? kFaceRowFlipped : kFaceRow, faceFrame, nullptr);
    g->setAniFlip(flipped);
    // With the hero plate the grey cover lies on top of the front object. With a grade plate the
    // cover takes the place of the front object, which is then not drawn.
    if (heroPlate) {
        g->drawAniOneObj(ui, pos, kSecondPlateRow, kHeroPlateFrame, 1, nullptr);
        if (grey) greyCover();
    } else if (grey) {
        greyCover();
    } else {
        g->drawAniOneObj(menu, pos, kPlateRow, plateFrame, 1, nullptr);
    }
    // A level below 1 draws no text; callers pass 0 to hide it. The number is not padded, so level
    // 5 shows as 5, not 05.
    if (level >= 1)
        g->drawAniOneObjStr(ui, pos, kSecondPlateRow, 0, kTextSlotObject,
                            RXStringTable::text(kTextLevelPrefix) + std::to_string(level), nullptr);
    if (withMark) g->drawAniOneFrame(ui, pos.x + w / 2.0f, pos.y - h / 2.0f, kNoticeMarkRow, 0, nullptr);
}

void LobbyManager::drawPlayerOnlyIcon(Vec2 pos, PlayerInfo* info, float scale, int, unsigned char withLevel,
                                      unsigned char withMark, unsigned char, unsigned char withLevelUpEffect) {
    if (!info) return;
    // Level 0 is how drawPlayerIconBase is told to leave the text out.
    const int level = withLevel ? static_cast<int>(info->level.value.get()) : 0;
    drawPlayerIconBase(pos, info->getInt(5), info->getInt(PlayerInfo::GRADE), level, 0, 0, 0, 0, scale, 0, 0, 0,
                       info->kind() == PlayerInfo::KIND_HERO ? 1 : 0, 0, nullptr, withMark && info->isNew ? 1 : 0, 0);
    if (withLevelUpEffect && info->levelupEffect) {
        RXGraphics* g = RXGraphics::Instance();
        // Opens the clip so that the effect is not cut off by the area the icon is drawn in. The
        // old clip returns at the end of this block. The effect plays at the caller's size, since
        // the base painter has already taken its scale back.
        ClipOpener open(g);
        // A true result ends the effect: the flag is cleared so that later frames skip it, and the
        // ticker is reset for the next level-up.
        if (g->drawAni(iconAnis[ANI_MENU1], pos, kLevelUpEffectRow, &info->effectTicker)) {
            info->levelupEffect = 0;
            info->effectTicker.reset(1);
        }
    }
}

void LobbyManager::drawPlayerIcon(Vec2 pos, Player* actor, float scale, unsigned char) {
    if (!actor) return;
    // The battle actor holds its level as a plain number, so nothing has to be unwrapped as it is
    // for PlayerInfo. Neither the grey cover nor the mark is used here.
    drawPlayerIconBase(pos, actor->getInt(Player::FACE), actor->getInt(PlayerInfo::GRADE), actor->level, 0, 0, 0, 0, scale, 0, 0, 0,
                       actor->kind() == PlayerInfo::KIND_HERO ? 1 : 0, 0, nullptr, 0, 0);
}

void LobbyManager::drawPlayerIcon(Vec2 pos, PlayerInfo* info, float scale, unsigned char, unsigned char,
                                  unsigned char grey) {
    if (!info) return;
    // The kind decides two things: an enemy hero's face is mirrored, and a hero gets the hero
    // plate in place of the one for its grade. The level is always passed on, so its text is
    // missing only below 1.
    drawPlayerIconBase(pos, info->getInt(5), info->getInt(PlayerInfo::GRADE), static_cast<int>(info->level.value.get()),
                       0, 0, 0, 0, scale, 0, grey, info->kind() == PlayerInfo::KIND_ENEMY_HERO ? 1 : 0,
                       info->kind() == PlayerInfo::KIND_HERO ? 1 : 0, 0, nullptr, 0, 0);
}

void LobbyManager::drawPlayerStoreIcon(Vec2 pos, PlayerInfo* info, float scale, unsigned char withFrame,
                                       unsigned char withLevel, RXTicker* effect) {
    if (!info) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    const float t = keep.size() * scale;
    g->setAniSize(t);
    RXAnimationInfo* ui = commonUi();
    const int plate = info->getInt(PlayerInfo::GRADE);
    if (withFrame) {
        g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, plate, 0, nullptr);
        g->drawAniOneFrame(ui, pos, kFaceRow, info->getInt(5), nullptr);
        g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, plate, 1, nullptr);
        // The effect needs the frame, a ticker and a grade above 0. Its row follows the grade:
        // grade 3 plays row 8.
        if (effect && plate > 0) {
            g->setAniSize(2.0f * t);
            g->drawAni(iconAnis[ANI_TREASURE], pos, plate + 5, effect);
            // Back to the normal size, because the level text is still to be drawn.
            g->setAniSize(t);
        }
    } else {
        g->drawAniOneFrame(ui, pos, kFaceRow, info->getInt(5), nullptr);
    }
    if (withLevel)
        g->drawAniOneObjStr(ui, pos, kStoreLevelRow, 1, 0, "Lv" + std::to_string(info->level.value.get()), nullptr);
}

void LobbyManager::drawPlayerClass(Vec2 pos, int cls, unsigned char shifted) {
    RXGraphics* g = RXGraphics::Instance();
    if (shifted) {
        // The offsets are for a scale of 1, so they grow with the screen scale and the current
        // draw size. With 1.5 and 0.8 the factor is 1.2, and the mark moves by -34.8 and +37.2.
        const float f = g->scale * g->aniSize;
        pos = Vec2(pos.x - 29.0f * f, pos.y + 31.0f * f);
    }
    // Classes count from 1 and frames from 0, so class 1 shows frame 0. The draw size is the
    // caller's, as there is no scale argument.
    g->drawAniOneFrame(commonUi(), pos, kClassRow, cls - 1, nullptr);
}

// --- Currencies and extra items

void LobbyManager::drawMoneyItem(Vec2 pos, int id, float scale, unsigned char withFrame) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    const int icon = GameManager::Instance()->getData(id, 3);
    RXAnimationInfo* items = iconAnis[ANI_ITEM];
    // This one currency has its own framed look: a grey plate around an icon in normal colours.
    // The shader therefore switches before each of the three layers. Without a frame it is drawn
    // like the others.
    if (id == 300300 && withFrame) {
        const int shader = g->shaderType;
        RXAnimationInfo* ui = commonUi();
        g->setAniShader(kShaderGrey);
        g->drawAniOneObj(ui, pos, kSecondPlateRow, kCurrencyPlateFrame, 0, nullptr);
        g->setAniShader(kShaderNormal);
        g->drawAniOneFrame(items, pos, 0, icon, nullptr);
        g->setAniShader(kShaderGrey);
        g->drawAniOneObj(ui, pos, kSecondPlateRow, kCurrencyPlateFrame, 1, nullptr);
        // Restored by hand, since SizeKeeper looks after the size only; it has to happen before
        // the early return.
        g->setAniShader(shader);
        return;
    }
    if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU1], pos, kCurrencyPlateRow, 0, 0, nullptr);
    g->drawAniOneFrame(items, pos, 0, icon, nullptr);
}

void LobbyManager::drawExtraItem(Vec2 pos, int id, float scale, unsigned char withFrame) {
    const RXExcel& items = GameManager::Instance()->getTable("extra_item");
    const int row = items.findRow(kExtraIdColumn, id);
    // An id that is not in the table draws nothing, not even the plate. This holds for the ids
    // from 400001 to 400004 as well, although their icon does not come from the table.
    if (row < 0) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    RXAnimationInfo* ui = commonUi();
    int plate = 0, iconRow = kExtraIconRow, icon = -1;
    // These four ids take their frame from the id itself: 400003 shows frame 2 of row 54. Their
    // plate stays 0.
    if (id >= 400001 && id <= 400004) {
        iconRow = kTicketIconRow;
        icon = id - 400001;
    } else {
        const int grade = kExtraGradeColumn < items.columnCount ? items.getInt(row, kExtraGradeColumn) : 0;
        // Shifts the grades up by one so that plate 0 is left for "no grade": -1 or lower gives
        // plate 0, grade 0 gives plate 1 and grade 3 gives plate 4.
        plate = std::max(grade, -1) + 1;
        icon = kExtraIconColumn < items.columnCount ? items.getInt(row, kExtraIconColumn) : -1;
    }
    if (withFrame) g->drawAniOneObj(ui, pos, kSecondPlateRow, plate, 0, nullptr);
    g->drawAniOneFrame(ui, pos, iconRow, icon, nullptr);
    if (withFrame) g->drawAniOneObj(ui, pos, kSecondPlateRow, plate, 1, nullptr);
}

// --- Skills

void LobbyManager::drawSkillIcon(Vec2 pos, SkillInfo* skill, float scale, unsigned char withFrame,
                                 unsigned char withLevel, unsigned char withMark, unsigned char withLevelUpEffect) {
    if (!skill) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    // The base for three sizes: 1.7 times for the art and frame, 1.2 for the level and 1.3 for the
    // mark. At a draw size of 1 the dispatcher's factor of 0.6 gives 1.02, 0.72 and 0.78.
    const float t = keep.size() * scale;
    g->setAniSize(t * 1.7f);
    // An ID of -1 marks an empty slot. It can still show its frame, but no art, level or mark.
    const bool owned = skill->getInt(SkillInfo::ID) != -1;
    if (owned) g->drawAniOneFrame(iconAnis[ANI_SKILL], pos, 0, skill->getInt(SkillInfo::ICON), nullptr);
    // The frame art belongs to the main lobby, so without a lobby the icon appears unframed. Grade
    // 2 uses frame 9, and only object 1 is drawn, over the art.
    if (withFrame && lobbyMain)
        g->drawAniOneObj(lobbyMain->menuAni, pos, kSkillPlateRow, skill->getInt(SkillInfo::GRADE) + 7, 1, nullptr);
    if (owned) {
        RXAnimationInfo* ui = commonUi();
        if (withLevel) {
            g->setAniSize(t * 1.2f);
            g->drawAniOneObjStr(
                ui, pos.x, pos.y + 10.0f * g->scale, kSecondPlateRow, 0, kTextSlotObject,
                RXStringTable::text(kTextLevelPrefix) + twoDigits(static_cast<int>(skill->level.value.get())), nullptr);
        }
        // Set outside the level branch, so the mark has the same size with or without a level. The
        // level-up effect below also plays at this size for an owned skill.
        g->setAniSize(t * 1.3f);
        if (withMark && skill->isNew) {
            RXAnimationInfo* menu = iconAnis[ANI_MENU];
            const float w = g->getAreaW(menu, kPlateRow, 0, 0), h = g->getAreaH(menu, kPlateRow, 0, 0);
            g->drawAniOneFrame(ui, pos.x + w / 2.0f, pos.y - h / 2.0f, kNoticeMarkRow, 0, nullptr);
        }
    }
    // The skill's first animation is the clock of the effect. When drawAni reports the end, the
    // flag is cleared; until then each call carries the effect on.
    if (withLevelUpEffect && skill->levelupEffect) {
        ClipOpener open(g);
        if (g->drawAni(iconAnis[ANI_MENU1], pos, kLevelUpEffectRow, &skill->animations[0])) skill->levelupEffect = 0;
    }
}

void LobbyManager::drawPetSkillIcon(Vec2 pos, BuffInfo* ability, float scale, unsigned char withFrame,
                                    unsigned char withMark) {
    if (!ability) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    // A TYPE of -1 is an empty slot: both plate layers are still drawn, but the art and the mark
    // are left out.
    const bool filled = ability->getInt(BuffInfo::TYPE) != -1;
    if (withFrame && lobbyMain) g->drawAniOneObj(lobbyMain->menu2Ani, pos, kPetPlateRow, kPetPlateFrame, 0, nullptr);
    // Pet abilities share the skill art; the EXTRA value of the ability is the frame in it.
    if (filled) g->drawAniOneFrame(iconAnis[ANI_SKILL], pos, 0, ability->getInt(BuffInfo::EXTRA), nullptr);
    if (withFrame && lobbyMain) g->drawAniOneObj(lobbyMain->menuAni, pos, kSkillPlateRow, 11, 1, nullptr);
    if (filled && withMark) {
        RXAnimationInfo* menu = iconAnis[ANI_MENU];
        const float w = g->getAreaW(menu, kPlateRow, 0, 0), h = g->getAreaH(menu, kPlateRow, 0, 0);
        g->drawAniOneFrame(commonUi(), pos.x + w / 2.0f, pos.y - h / 2.0f, kNoticeMarkRow, 0, nullptr);
    }
}

// --- Graded records

namespace {
// The plate of a graded record: grades 10 and 11 have their own frames.
int gradedPlate(int grade) { return grade == 10 ? kPlateGear10 : grade == 11 ? kPlateGear11 : grade; }
// Called only for grades of 1 and above. Grades 1 to 9 use rows 25 to 33, grade 10 row 94 and
// grade 11 row 95.
int gradeGlowRow(int grade) { return grade == 10 ? 94 : grade == 11 ? 95 : grade + 24; }
}  // namespace

void LobbyManager::drawGearIcon(Vec2 pos, GearInfo* gear, float scale, unsigned char withFrame,
                                unsigned char withLevel) {
    if (!gear) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    const int grade = valueOf(*gear, GearInfo::GRADE);
    const int row = valueOf(*gear, GearInfo::ICON_ROW), frame = valueOf(*gear, GearInfo::ICON_FRAME);
    RXAnimationInfo* menu = iconAnis[ANI_MENU];
    if (withFrame) {
        const int plate = gradedPlate(grade);
        g->drawAniOneObj(menu, pos, kPlateRow, plate, 0, nullptr);
        g->drawAniOneFrame(iconAnis[ANI_GEAR], pos, row, frame, nullptr);
        g->drawAniOneObj(menu, pos, kPlateRow, plate, 1, nullptr);
        // Drawn last, over the plate front. The ticker belongs to the gear record, so each piece
        // keeps its own place in the animation from one frame to the next.
        if (grade >= 1) g->drawAni(menu, pos, gradeGlowRow(grade), &gear->glowTicker);
    } else {
        g->drawAniOneFrame(iconAnis[ANI_GEAR], pos, row, frame, nullptr);
    }
    if (withLevel) {
        // "Lv.%02d", without a formatter pass for every icon of every frame.
        const int level = valueOf(*gear, GearInfo::SHOWN_LEVEL) + 1;
        // The text starts with a ready-made zero. A level from 0 to 9 is written behind it and any
        // other number over it: 7 gives "Lv.07" and 12 gives "Lv.12".
        char buf[32] = "Lv.0";
        // to_chars writes no terminator, so its limit is one byte short of the buffer and the zero
        // byte goes where it stopped.
        char* from = level >= 0 && level < 10 ? buf + 4 : buf + 3;
        *std::to_chars(from, buf + sizeof buf - 1, level).ptr = '\0';
        g->drawAniOneObjStr(commonUi(), pos, kSecondPlateRow, 0, kTextSlotObject, buf, nullptr);
    }
}

void LobbyManager::drawArenaGearIcon(Vec2 pos, ArenaGearInfo* gear, float scale, unsigned char withFrame,
                                     unsigned char withLevel) {
    if (!gear) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    RXAnimationInfo* menu = iconAnis[ANI_MENU];
    if (withFrame) {
        // The same layers and glow as drawGearIcon, but this record holds plain fields, so nothing
        // goes through valueOf.
        const int plate = gradedPlate(gear->grade);
        g->drawAniOneObj(menu, pos, kPlateRow, plate, 0, nullptr);
        g->drawAniOneFrame(iconAnis[ANI_GEAR], pos, gear->iconRow, gear->iconFrame, nullptr);
        g->drawAniOneObj(menu, pos, kPlateRow, plate, 1, nullptr);
        if (gear->grade >= 1) g->drawAni(menu, pos, gradeGlowRow(gear->grade), &gear->glowTicker);
    } else {
        g->drawAniOneFrame(iconAnis[ANI_GEAR], pos, gear->iconRow, gear->iconFrame, nullptr);
    }
    // Levels are stored from 0 and shown from 1: a stored 0 appears as 01 after the prefix.
    if (withLevel)
        g->drawAniOneObjStr(commonUi(), pos, kSecondPlateRow, 0, kTextSlotObject,
                            RXStringTable::text(kTextLevelPrefix) + twoDigits(gear->level + 1), nullptr);
}

void LobbyManager::drawRuneIcon(Vec2 pos, RuneInfo* rune, float scale, unsigned char withFrame,
                                unsigned char withLevel) {
    if (!rune) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    const float t = keep.size() * scale;
    g->setAniSize(t);
    // Runes use the plain plate whatever their values, and only its back object, so nothing covers
    // the icon.
    if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU], pos, kPlateRow, kPlatePlain, 0, nullptr);
    g->drawAniOneFrame(iconAnis[ANI_RUNE], pos, 0, valueOf(*rune, RuneInfo::ICON), nullptr);
    const int level = valueOf(*rune, RuneInfo::LEVEL);
    // A rune of level 0 shows no number even when the caller asks for one. The text is drawn at
    // half the size of the icon.
    if (withLevel && level > 0) {
        g->setAniSize(t * 0.5f);
        g->drawAniOneObjStr(commonUi(), pos, kSecondPlateRow, 0, kTextSlotObject,
                            RXStringTable::text(kTextLevelPrefix) + twoDigits(level), nullptr);
    }
}

void LobbyManager::drawGemIcon(Vec2 pos, GemInfo* gem, float scale, unsigned char withFrame, unsigned char withLevel) {
    if (!gem) return;
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    const int grade = valueOf(*gem, GemInfo::GRADE);
    RXAnimationInfo* menu = iconAnis[ANI_MENU];
    RXAnimationInfo* runes = iconAnis[ANI_RUNE];
    if (withFrame) g->drawAniOneObj(menu, pos, kPlateRow, grade, 0, nullptr);
    // The slot picks the row and the grade the frame: slot 0 and grade 2 give row 1, frame 0. Row
    // 0 holds the rune icons and row 7 the marks, so only slots 0 to 5 have rows of their own.
    g->drawAniOneFrame(runes, pos, valueOf(*gem, GemInfo::SLOT) + 1, grade - 2, nullptr);
    g->drawAniOneFrame(runes, pos, kGemMarkRow, valueOf(*gem, GemInfo::KIND), nullptr);
    if (withFrame) g->drawAniOneObj(menu, pos, kPlateRow, grade, 1, nullptr);
    if (withLevel)
        g->drawAniOneObjStr(commonUi(), pos, kSecondPlateRow, 0, kTextSlotObject,
                            RXStringTable::text(kTextLevelPrefix) + twoDigits(valueOf(*gem, GemInfo::LEVEL)), nullptr);
}

// For a gem known only by its id, as in drawItemIcon: the same picture as the overload above, from
// plain numbers and without a level text.
void LobbyManager::drawGemIcon(Vec2 pos, int grade, int type, int mark, float scale, unsigned char withFrame) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    RXAnimationInfo* menu = iconAnis[ANI_MENU];
    RXAnimationInfo* runes = iconAnis[ANI_RUNE];
    if (withFrame) g->drawAniOneObj(menu, pos, kPlateRow, grade, 0, nullptr);
    g->drawAniOneFrame(runes, pos, type + 1, grade - 2, nullptr);
    g->drawAniOneFrame(runes, pos, kGemMarkRow, mark, nullptr);
    if (withFrame) g->drawAniOneObj(menu, pos, kPlateRow, grade, 1, nullptr);
}

// --- Fixed-plate painters

namespace {
// One rule for five members: the plate behind, then the icon in row 1 (special) or row 0.
void drawFixedPlate(RXAnimationInfo* menu, RXAnimationInfo* icons, LobbyManager::Vec2 pos, int icon, float scale,
                    unsigned char withFrame, int plate, int iconRow, float iconFactor) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    const float t = keep.size() * scale;
    g->setAniSize(t);
    if (withFrame) g->drawAniOneObj(menu, pos, kPlateRow, plate, 0, nullptr);
    // The factor applies to the icon alone, so the plates keep one size while the art on them may
    // be larger or smaller.
    g->setAniSize(t * iconFactor);
    g->drawAniOneFrame(icons, pos, iconRow, icon, nullptr);
}
}  // namespace

void LobbyManager::drawGodWeaponIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                                     unsigned char) {
    // The special flag changes the plate and the icon row together, so the same icon number means
    // a different picture in each case. The wing and vehicle painters below work the same way.
    drawFixedPlate(iconAnis[ANI_MENU], iconAnis[ANI_GOD_WEAPON], pos, icon, scale, withFrame,
                   special ? kPlateSpecialWeapon : kPlatePlain, special ? 1 : 0, 1.0f);
}

void LobbyManager::drawWingIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                                unsigned char) {
    drawFixedPlate(iconAnis[ANI_MENU], iconAnis[ANI_WING], pos, icon, scale, withFrame,
                   special ? kPlateSpecialWing : kPlatePlain, special ? 1 : 0, 1.0f);
}

void LobbyManager::drawVehicleIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                                   unsigned char) {
    drawFixedPlate(iconAnis[ANI_MENU], iconAnis[ANI_VEHICLE], pos, icon, scale, withFrame,
                   special ? kPlateSpecialVehicle : kPlatePlain, special ? 1 : 0, 1.0f);
}

void LobbyManager::drawDragonIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                                  unsigned char) {
    // The special dragon shares the special vehicle plate. Ordinary dragon art is drawn 1.2 times
    // as large as its plate, special art at the plate's size.
    drawFixedPlate(iconAnis[ANI_MENU], iconAnis[ANI_PET], pos, icon, scale, withFrame,
                   special ? kPlateSpecialVehicle : kPlatePlain, special ? 1 : 0, special ? 1.0f : 1.2f);
}

void LobbyManager::drawVehicleIcon(Vec2 pos, VehicleInfo* vehicle, float scale, unsigned char withFrame, int type,
                                   unsigned char) {
    if (!vehicle) return;
    // Any type other than 1 and 2 counts as ordinary. Types 1 and 2 share icon row 1 but have
    // different plates, and only type 2 draws its art at full size; the others use 0.8.
    const int plate = type == 2 ? kPlateVehicleType2 : type == 1 ? kPlateSpecialVehicle : kPlatePlain;
    drawFixedPlate(iconAnis[ANI_MENU], iconAnis[ANI_VEHICLE], pos, valueOf(*vehicle, VehicleInfo::ICON), scale,
                   withFrame, plate, type == 1 || type == 2 ? 1 : 0, type == 2 ? 1.0f : 0.8f);
}

// --- Costumes, relics and guild emblems

void LobbyManager::drawCostumeIcon(Vec2 pos, int id, float scale, unsigned char withFrame, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    // This size is for the plate; the art gets a further scale * 0.8. With a draw size of 1 and a
    // scale of 0.5 the plate is drawn at 0.5 and the costume at 0.2.
    const float t = keep.size() * scale;
    g->setAniSize(t);
    if (withFrame) g->drawAniOneObj(iconAnis[ANI_MENU1], pos, kCurrencyPlateRow, 0, 0, nullptr);
    // The scale counts twice here: the costume art was drawn for it.
    g->setAniSize(t * scale * 0.8f);
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    CostumeManager* costumes = profile ? profile->getCostumeManager() : nullptr;
    // Without a profile, a costume manager or a matching costume only the plate is shown.
    if (CostumeInfo* costume = costumes ? costumes->findCostumeInfo(id) : nullptr)
        g->drawAniOneFrame(iconAnis[ANI_COSTUME], pos, 0, costume->column6, nullptr);
}

void LobbyManager::drawRelicIcon(Vec2 pos, int id, float scale, unsigned char, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    GameManager* gm = GameManager::Instance();
    // The frame is found in two steps: the relic's row gives the id of another record, and that
    // record's column 2 gives the frame in row 7.
    const RXExcel& relics = gm->getTable("relic");
    const int row = relics.findRow(0, id);
    // An unknown relic draws nothing; the column check keeps the read inside a table that has
    // fewer columns.
    if (row < 0 || kRelicSkillColumn >= relics.columnCount) return;
    g->drawAniOneFrame(commonUi(), pos, kRelicRow, gm->getData(relics.getInt(row, kRelicSkillColumn), 2), nullptr);
}

void LobbyManager::drawGuildIcon(Vec2 pos, int background, int emblem, float scale) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    // Each step multiplies the size it has just set: the parts follow scale squared and cubed.
    const float back = keep.size() * scale * scale * 0.6f;
    g->setAniSize(back);
    // Five backgrounds exist, objects 0 to 4, and a number outside that range takes the nearest: 7
    // draws object 4. The emblem is drawn after it and so lies on top.
    g->drawAniOneObj(iconAnis[ANI_ITEM], pos, 1, 0, std::clamp(background, 0, 4), nullptr);
    // With a draw size of 1 and a scale of 0.5 the background is drawn at 0.15 and the emblem at
    // 0.075.
    g->setAniSize(back * scale);
    g->drawAniOneObj(iconAnis[ANI_ITEM], pos, 2, 0, emblem, nullptr);
}

// --- Marks

void LobbyManager::drawGradeIcon(Vec2 pos, int grade, float scale) {
    RXGraphics* g = RXGraphics::Instance();
    SizeKeeper keep(g);
    g->setAniSize(keep.size() * scale);
    g->drawAniOneFrame(commonUi(), pos, kGradeIconRow, grade, nullptr);
}

void LobbyManager::drawCanUpgradeMark(Vec2 pos) {
    // Has no scale of its own: the mark follows the draw size the caller has set.
    RXGraphics::Instance()->drawAniOneFrame(commonUi(), pos, kNoticeMarkRow, 0, nullptr);
}

void LobbyManager::drawHeroStar(Vec2 pos, int stars) {
    // Stars count from 1, so one star is frame 0.
    RXGraphics::Instance()->drawAniOneFrame(commonUi(), pos, kHeroStarRow, stars - 1, nullptr);
}

void LobbyManager::drawHeroEnchantLevel(Vec2 pos, int grade, int level) {
    // Only levels 1 to 3 have a picture, in frames 0 to 2. Others leave before the colour is
    // touched.
    if (level <= 0 || level > 3) return;
    RXGraphics* g = RXGraphics::Instance();
    g->setAniColor(getGradeColor(grade));
    g->drawAniOneFrame(commonUi(), pos, kEnchantRow, level - 1, nullptr);
    // Without this the grade colour would tint whatever is drawn next. It goes back to white, not
    // to an earlier colour, so a caller with its own tint has to set it again.
    g->setAniColor(255, 255, 255);
}

// --- Tips, camp mission and the skill preview

// By name: a return to the title may have emptied the cache the kept pointer was in.
void LobbyManager::freeTip() {
    GameManager* gm = GameManager::Instance();
    RXGraphics* g = RXGraphics::Instance();
    // A negative number means that no tip has been shown. If the name is no longer loaded there is
    // nothing to free, and the kept pointer is cleared in either case.
    if (gm->tipNumber >= 0)
        if (RXAnimationInfo* old = g->findAnimation("tip" + std::to_string(gm->tipNumber))) g->freeAniData(old, true);
    gm->tipAni = nullptr;
}

void LobbyManager::doShowTip(int tip, unsigned char keepState) {
    GameManager* gm = GameManager::Instance();
    RXGraphics* g = RXGraphics::Instance();
    // Has to come before the new number is stored: freeTip builds the name from tipNumber, so with
    // the order reversed it would look for the new tip and leave the old one loaded.
    freeTip();
    gm->tipNumber = tip;
    gm->tipAni = g->loadAniData("tip" + std::to_string(tip), g->scale, true, false, true);
    infoCanvas.resetUiCanvas();
    infoCanvas.showPopup(0, 0);
    // Remembers where to return when the tip closes. A caller that is already showing a tip should
    // pass 0, otherwise the tip state itself would be stored and closing would lead back to it.
    if (keepState) previousState = state;
    setState(kStateTip, 0);
}

void LobbyManager::drawShowTip() {
    RXGraphics* g = RXGraphics::Instance();
    GameManager* gm = GameManager::Instance();
    if (lobbyMain) {
        // The hold covers only the painting of the lobby behind the tip. It has to end before the
        // tip's own close button is drawn below.
        g->buttonHold(true);
        lobbyMain->paint();
        g->buttonHold(false);
    }
    infoCanvas.drawFade();
    // Also moves the popup's scale on, so it comes before popupScale is used. The answer is kept
    // until the end because this frame still draws the tip.
    const bool closed = infoCanvas.getPopupScale();
    PopupManager* popup = PopupManager::Instance();
    SizeKeeper keep(g);
    g->setAniSize(infoCanvas.popupScale);
    g->drawAniOneFrame(popup->popupAni, g->centerX, g->centerY, 6, 0, nullptr);
    g->drawAniOneFrame(gm->tipAni, g->centerX, g->centerY, 0, 0, nullptr);
    g->drawButton(popup->popupAni, 5, 1, Vec2(g->centerX, g->centerY), [this](int) { doButtonHideInfo(); },
                  {.pressOffset = false});
    // The back button does the same as the close button.
    g->setBackButtonAction([this](int) { doButtonHideInfo(); }, 1);
    // The tip's art is freed only here, after the last draw call that uses tipAni, and once the
    // state to return to has been set.
    if (closed) {
        setState(previousState, 0);
        freeTip();
    }
}

void LobbyManager::doShowCampMission() {
    // A second call while the mission is already open leaves the state as it is.
    if (state == kStateCampMission) return;
    setState(kStateCampMission, 0);
}

void LobbyManager::initSkillInfo(SkillInfo* skill, std::function<void(int)> levelUp) {
    previewSkill = skill;
    // The preview skill is created once and then reused, so later calls overwrite the same object.
    if (!previewSkillNext) previewSkillNext = std::make_unique<SkillInfo>();
    if (skill) previewSkillNext->paste(skill);
    // Has to follow paste, which brings in the current level, and come before calBaseStat, which
    // works out the stats for the raised one: a skill at level 4 gives a preview of level 5.
    previewSkillNext->level += 1;
    previewSkillNext->calBaseStat();
    previewLevelUp = std::move(levelUp);
    // Clears the effect so that opening the preview does not play it; doButtonSkillLevelup
    // switches it on.
    previewSkillNext->levelupEffect = 0;
    previewSkillNext->animations[0].reset(-1);
}

void LobbyManager::doButtonSkillLevelup() {
    // Does nothing until initSkillInfo has run with a callback that is not empty.
    if (!previewLevelUp || !previewSkillNext) return;
    previewLevelUp(0);
    // The preview stays one level ahead: after the callback it moves up too, for example from 5 to
    // 6, and its stats are worked out again for the new level.
    previewSkillNext->level += 1;
    previewSkillNext->calBaseStat();
    // drawSkillIcon plays the effect when called with withLevelUpEffect for this skill, and clears
    // the flag at the end. Resetting the animation makes another press start it afresh.
    previewSkillNext->levelupEffect = 1;
    previewSkillNext->animations[0].reset(1);
}
