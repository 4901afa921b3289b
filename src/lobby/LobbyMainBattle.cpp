// LobbyMain: the battle controls over the running battle: damage meter, active-skill bar with the skill information popup, and the fly bonus.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/Buff.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "modes/InfinityTowerManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 71: 0 the fighter panel's head, 1 the skill panel's head, 2 a fighter
// row (object 0 the face's place, 1 the amount), 3 a skill row (the same).
constexpr int kMeterRow = 71;
constexpr int kFighterRow = 2;
constexpr int kSkillRowFrame = 3;
// Entries of the account profile's damageMeterValues.
constexpr int kHeroEntry = 5;
// Skill slot i uses entry 6 + i, so the slots sit between the hero's entry and the job skill's.
constexpr int kFirstSkillEntry = 6;
constexpr int kJobSkillEntry = 11;
// "velmarch_menu" row 0: frame 1 the bar's places (0 the switch, 1 the job skill, 2-6 the
// slots), 16 the meter button (object 1 the power), 17 its first-use hint.
constexpr int kPanelRow = 0;
constexpr int kBarPlaces = 1;
constexpr int kMeterButton = 16;
constexpr int kMeterHint = 17;
// "velmarch_menu" row 3: 0 a skill's touch area and texts, 1 the job skill's plate and
// marker, 3 the switch, 5 an empty slot, 7 a locked slot (7 + grade the grade markers), row 73
// the switch's running look. Row 13 the skill popup. "velmarch_menu1" row 46 the cast effect.
constexpr int kSkillRow = 3;
constexpr int kAutoFrame = 3;
constexpr int kEmptyFrame = 5;
constexpr int kLockedFrame = 7;
constexpr int kAutoRunningRow = 73;
constexpr float kLockTextWidth = 80.0f;
constexpr int kCastEffectRow = 46;
constexpr int kPopupRow = 13;
// Battle HUD row 36: the buff lines (frame 1 a lowering buff).
constexpr int kBuffRow = 36;
constexpr int kManaStoneMode = 19;
constexpr int kTowerMode = 21;
constexpr int kJobSkillKind = 9;
// "treasurebox" rows 79 (flying) and 81 (opening).
constexpr int kFlyRow = 79;
constexpr int kOpenRow = 81;
constexpr int kUiFlyBonusTitle = 1600;
constexpr int kUiLevel = 1631;
constexpr int kUiJobSkill = 1297;
constexpr int kUiSpecialSkill = 1296;
constexpr int kUiStatBonus = 1237;

UserDataManager* battlePlayer() { return UserDataManager::Instance(); }

// Returns null when there is no account profile; the callers here test for that before using it.
SkillBattleInfo* skillState() {
    PlayerBattleInfo* profile = battlePlayer()->getPlayerBattleInfo();
    return profile ? profile->getSkillBattleInfo() : nullptr;
}

// A negative total counts as 0; converted directly to unsigned it would become a huge number.
std::uint64_t total(long long v) { return v > 0 ? static_cast<std::uint64_t>(v) : 0; }

std::string format1(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [SECTION] damage meter

std::uint64_t LobbyMain::easeDamageMeterValue(std::uint64_t shown, std::uint64_t total, float dt) {
    // The fraction of the remaining gap closed in this frame. At dt 0.016 it is 0.16, so a shown 0
    // moves towards 1000 as 160, then 294. The clamp makes a frame of 0.1 seconds or longer land
    // on the total instead of passing it.
    const double e = std::clamp(static_cast<double>(dt) * 10.0, 0.0, 1.0);
    // Doubles hold every total below 2^53 exactly, so a big total is approached as closely
    // as a small one; single precision stalled short of totals above 2^24.
    const double v = static_cast<double>(shown);
    const double next = (static_cast<double>(total) - v) * e + v;
    // The fraction is cut off. A total below the shown value eases downwards by the same formula,
    // for example 1000 to 840 when the total is back at 0.
    return next <= 0.0 ? 0 : static_cast<std::uint64_t>(next);
}

void LobbyMain::doShowDamageMeter() {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // Keeps drawDamageMeter working for one more second after the meter is switched off, so the
    // panels can be seen sliding out.
    damageMeterSlideTime = 1.0f;
    damageMeterShown = !damageMeterShown;
    // The first press stores that the meter has been used, and clearing the flag below removes the
    // hint from the button at once.
    battlePlayer()->setBoolForKey("FIRST_USE_DAMAGEMETER", 1);
    damageMeterFirstUse = false;
    if (damageMeterShown) {
        // Only targets are set here. The header parts leave the screen sideways while the two
        // panels come in, the fighter panel at x 0 and the skill panel at the screen width; the
        // other branch swaps them back.
        headerRightTarget.x = 2.0f * g->width;
        headerLeftTarget.x = -300.0f * s;
        damageMeterUnitTarget.x = 0.0f;
        damageMeterSkillTarget.x = g->width;
    } else {
        headerLeftTarget.x = 55.0f * s;
        headerRightTarget.x = g->width - 60.0f * s;
        damageMeterSkillTarget.x = 2.0f * g->width;
        damageMeterUnitTarget.x = -g->width;
    }
}

void LobbyMain::drawDamageMeter() {
    RXGraphics* g = RXGraphics::Instance();
    const float dt = g->frameTime;
    damageMeterSlideTime -= dt;
    // While the meter is shown it is drawn however far the timer has run down; once hidden, it is
    // drawn until the second set by the toggle is used up.
    if (damageMeterSlideTime < 0.0f && !damageMeterShown) return;
    if (!menu1Ani || !accountProfile) return;
    const float s = g->scale;
    // Panels close twice as fast as they open: at dt 0.02 they cover 10% of the remaining way when
    // opening and 20% when closing. The clamp keeps a long frame from overshooting the target.
    const float k = std::clamp(dt * (damageMeterShown ? 5.0f : 10.0f), 0.0f, 1.0f);
    damageMeterUnitPos.x += (damageMeterUnitTarget.x - damageMeterUnitPos.x) * k;
    damageMeterSkillPos.x += (damageMeterSkillTarget.x - damageMeterSkillPos.x) * k;

    const float h = 50.0f * s;
    GameManager* battle = GameManager::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    // Taken by reference because the eased amounts are written back to the profile, and the next
    // frame continues from them.
    auto& values = accountProfile->damageMeterValues;
    // One row: the eased amount, the row's frame and its face or icon drawn by place().
    auto row = [&](int frame, platform::Vec2 at, int entry, std::uint64_t totalDamage, auto&& place) {
        // The entry selects the stored amount and is independent of where the row is drawn, so a
        // row that moves up keeps its own running value.
        values[entry] = easeDamageMeterValue(values[entry], totalDamage, dt);
        // The amount's text lives in the shared row frame, so it must be set before that frame is
        // drawn for this row.
        g->setObjStr(menu1Ani, kMeterRow, frame, 1, RXUtil::addComma(static_cast<unsigned long long>(values[entry])));
        g->drawAniOneFrame(menu1Ani, at, kMeterRow, frame, nullptr);
        platform::Vec2 origin = at;
        place(g->getObjPos(menu1Ani, kMeterRow, frame, 0, &origin));
    };

    // Fighter panel.
    g->drawAniOneFrame(menu1Ani, damageMeterUnitPos, kMeterRow, 0, nullptr);
    // The first row starts 100 units below the panel's position, and each row drawn moves y on by
    // 50 units.
    float y = damageMeterUnitPos.y + 100.0f * s;
    const float ux = damageMeterUnitPos.x;
    Player* hero = battle->getHeroActor();
    if (hero) {
        const int job = static_cast<int>(accountProfile->get(PlayerBattleInfo::JOB_ID).get());
        row(kFighterRow, platform::Vec2(ux, y), kHeroEntry, total(hero->damageDealt),
            [&](platform::Vec2 p) { lobby->drawSmallJobFace(p, job, 0.5f); });
        y += h;
    }
    // The fighters under the hero depend on the battle mode: two fixed actors, the tower's two
    // units, or the deck. The three branches share the entries from 0 up, since one of them at
    // most runs in a frame.
    const int mode = battle->stageInfo.battleMode;
    NormalBattleInfo* deck = accountProfile->getNormalBattleInfo();
    if (mode == kManaStoneMode) {
        for (int i = 0; i < 2; ++i) {
            // If the first actor is missing, the second one takes the top row but still uses entry
            // 1.
            Player* actor = battle->getActor(PlayerManager::kManaStoneSlotA + i);
            if (!actor) continue;
            row(kFighterRow, platform::Vec2(ux, y), i, total(actor->damageDealt),
                [&](platform::Vec2 p) { lobby->drawSmallJobFace(p, actor->jobIndex, 0.5f); });
            y += h;
        }
    } else if (mode == kTowerMode) {
        InfinityTowerManager* tower = battlePlayer()->getInfinityTowerManager();
        for (int i = 0; i < 2 && tower && deck; ++i) {
            // The face comes from the tower's own unit list, while the damage comes from the actor
            // standing in the same position on the field; a row needs both.
            PlayerInfo* unit = accountProfile->findUnit(tower->towerUnits[static_cast<std::size_t>(i)], 0);
            Player* actor = deck->onField[static_cast<std::size_t>(i)];
            if (!unit || !actor) continue;
            row(kFighterRow, platform::Vec2(ux, y), i, total(actor->damageDealt),
                [&](platform::Vec2 p) { lobby->drawSmallFace(p, unit, 0.5f); });
            y += h;
        }
    } else if (deck) {
        // Capped at five because entry 5 belongs to the hero; a sixth slot would write over the
        // hero's amount.
        const int slots = std::min(deck->getSlotCount(), kHeroEntry);
        for (int i = 0; i < slots; ++i) {
            PlayerInfo* unit = deck->getSlot(i);
            Player* actor = deck->onField[static_cast<std::size_t>(i)];
            // A unit not yet on the field takes no row; the rows after it move up.
            if (!unit || !actor) continue;
            row(kFighterRow, platform::Vec2(ux, y), i, total(actor->damageDealt),
                [&](platform::Vec2 p) { lobby->drawSmallFace(p, unit, 0.5f); });
            y += h;
        }
    }

    // Skill panel.
    g->drawAniOneFrame(menu1Ani, damageMeterSkillPos, kMeterRow, 1, nullptr);
    // y is reused for the second panel. skillRow holds it by reference, so it starts from the
    // value set here and moves it on with each row.
    y = damageMeterSkillPos.y + 100.0f * s;
    const float sx = damageMeterSkillPos.x;
    auto skillRow = [&](SkillInfo* skill, int entry) {
        row(kSkillRowFrame, platform::Vec2(sx, y), entry, total(skill->damageTotal),
            [&](platform::Vec2 p) { lobby->drawSkillIcon(p, skill, 0.35f, 1, 0, 0, 0); });
        y += h;
    };
    if (SkillBattleInfo* skills = accountProfile->getSkillBattleInfo()) {
        // The job skill is drawn first although its entry is the last one. Empty slots take no
        // row, so the skills below them move up.
        if (skills->jobActiveSkill) skillRow(skills->jobActiveSkill, kJobSkillEntry);
        for (int i = 0; i < SkillBattleInfo::kSlots; ++i)
            if (SkillInfo* skill = skills->getSlot(i, -1)) skillRow(skill, kFirstSkillEntry + i);
    }

    // The hero's running buffs, none while it is dying.
    RXAnimationInfo* hud = InGameUI::Instance()->gameUiAni;
    if (hero && hud && hero->motion != Player::DIE) {
        // The drawing size is shared state: it is halved for the buff lines and has to be put back
        // afterwards, or what is drawn later would be half size too.
        g->setAniSize(0.5f);
        int n = 0;
        for (const auto& buff : hero->buffs) {
            if (!buff || !buff->active) continue;
            char text[160];
            // A text longer than the buffer is cut, not written past its end.
            std::snprintf(text, sizeof text, "%s(%.1fs)", buff->text.c_str(), static_cast<double>(buff->timeLeft));
            // Lines stack upwards from 710 units above the bottom edge, 30 units apart, so the
            // third active buff stands at 770. n counts drawn buffs and not list positions, so
            // inactive ones leave no gap.
            g->drawAniOneObjStr(hud, platform::Vec2(g->width, g->height - 710.0f * s - 30.0f * s * n), kBuffRow,
                                buff->debuff ? 1 : 0, 0, text, nullptr);
            ++n;
        }
        g->setAniSize(1.0f);
    }
}

void LobbyMain::drawDamageMeterButton(platform::Vec2 pos, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) return;
    const RXInteger& power = battlePlayer()->totalPower;
    g->setObjStr(menuAni, kPanelRow, kMeterButton, 1, totalPowerText.get([&] { return RXUtil::addComma(power); }, power));
    g->drawAniOneFrame(menuAni, pos, kPanelRow, kMeterButton, &damageMeterTicker);
    // The frame above is just the picture; the touch area is laid over it separately and toggles
    // the meter.
    g->drawEmptyButton(
        menuAni, kPanelRow, kMeterButton, 0, pos, [this](int) { doShowDamageMeter(); }, enabled != 0, nullptr, false,
        0, 0);
    // Shown until the first press, when doShowDamageMeter clears the flag.
    if (damageMeterFirstUse) g->drawAniOneFrame(menuAni, pos, kPanelRow, kMeterHint, nullptr);
}

// ---------------------------------------------------------------------------------------
// [SECTION] active-skill bar

void LobbyMain::drawActiveSkills(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    SkillBattleInfo* skills = skillState();
    if (!menuAni || !skills) return;
    const float s = g->scale;
    const bool on = enabled != 0;
    // The bar hangs from the bottom centre of the screen, and the positions returned by place()
    // are worked out from this point.
    platform::Vec2 b(g->centerX, g->height);
    auto place = [&](int object) {
        platform::Vec2 origin = b;
        return g->getObjPos(menuAni, kPanelRow, kBarPlaces, object, &origin);
    };

    const platform::Vec2 a = place(0);
    g->drawButton(menuAni, kSkillRow, kAutoFrame, a, [this](int) { doButtonSkillAutoOnOff(); },
                  {.active = on, .pressOffset = false});
    // The running look is laid over the switch while automatic casting is on.
    if (skills->autoCast) g->drawAni(menuAni, a, kAutoRunningRow, &skillAutoTicker);

    // A bar skill takes a tap only while the battle can take a cast (playing, an enemy on the
    // field and alive: a wave whose last enemies are dying has none to cast at), and a slot's
    // skill only off its cooldown with automatic casting off: the pies and the running AUTO say
    // why; a tap then falls on the field beneath, which does nothing.
    GameManager* battle = GameManager::Instance();
    const PlayerManager* actors = battle->playerManager.get();
    // Starts true only if there are enemies, and the loop stops at the first one not dying. With
    // three enemies, two dying and one walking, it ends false and casting stays possible. An empty
    // entry also ends it as false.
    bool allDying = actors && actors->enemyCount > 0;
    for (int i = 0; allDying && i < actors->enemyCount; ++i) {
        const Player* e = actors->getEnemy(i);
        allDying = e && e->motion == Player::DIE;
    }
    const bool castable =
        on && battle->state == GameManager::kStatePlaying && actors && actors->enemyCount > 0 && !allDying;
    // An empty slot passes without a cooldown test because its tap opens the hero's skill page
    // instead of casting. For a skill the test matches the one in doButtonSelecteSkill, so an
    // active button is not refused there for its cooldown or automatic casting.
    auto takesCast = [&](const SkillInfo* skill) {
        return castable && (!skill || (skill->remainingCooldown == 0.0f && !skills->autoCast));
    };

    // Slot k sits at place k + 2, after the switch and the job skill, and is drawn with index k +
    // 1, since index 0 stands for the job skill.
    for (int k = 0; k < SkillBattleInfo::kSlots; ++k) {
        const platform::Vec2 p = place(k + 2);
        const bool open = skills->slotOpen[static_cast<std::size_t>(k)];
        if (open) {
            if (SkillInfo* skill = skills->getSlot(k, -1)) {
                drawOneActiveSkill(skill, p, k + 1, enabled);
            } else {
                g->drawAniOneFrame(menuAni, p, kSkillRow, kEmptyFrame, nullptr);
                if (unitAni) g->drawAniOneFrame(unitAni, p, 1, 16, &emptySlotTickers[k]);
            }
        } else {
            // A closed slot shows its lock data whatever skill it may hold; the slot's skill is
            // not drawn.
            const SkillBattleInfo::SlotLock& lock = skills->slotLocks[static_cast<std::size_t>(k)];
            g->drawAniOneFrame(menuAni, p, kSkillRow, kLockedFrame, nullptr);
            g->drawAniOneObj(menuAni, p, kSkillRow, 0, 1, nullptr);
            // The two short unlock texts, the lock caption over the opening level ("Lv.05"), wrap
            // within the slot; the content's long description is for the content hint, not here.
            g->fntSetLineWidth(kLockTextWidth * s);
            g->drawAniOneObjStr(menuAni, platform::Vec2(p.x, p.y + 30.0f * s), kSkillRow, 0, 2, lock.unlockText,
                                nullptr);
            g->drawAniOneObjStr(menuAni, platform::Vec2(p.x, p.y - 20.0f * s), kSkillRow, 0, 3, lock.caption, nullptr);
            // The wrap width is shared by later text, so it is taken off again once the two lock
            // texts are drawn.
            g->fntSetLineWidth(0.0f);
        }
        // The touch area is laid on closed slots as well but is inactive there, because the open
        // flag is tested first.
        g->drawEmptyButton(
            menuAni, kSkillRow, 0, 0, p, [this, k](int) { doButtonSelecteSkill(k); },
            open && takesCast(skills->getSlot(k, -1)), nullptr, false, 0, 0);
    }
    // The job skill has no empty look: without one, drawOneActiveSkill returns at once and the
    // button stays inactive. Position -1 tells the tap handler that the job skill is meant.
    const platform::Vec2 j = place(1);
    drawOneActiveSkill(skills->jobActiveSkill, j, 0, enabled);
    g->drawEmptyButton(
        menuAni, kSkillRow, 0, 0, j, [this](int) { doButtonSelecteSkill(-1); },
        skills->jobActiveSkill && takesCast(skills->jobActiveSkill), nullptr, false, 0, 0);
}

int LobbyMain::cooldownPieEnd(float left, float full) {
    // The remaining share of the cooldown on a scale of 365, cut to a whole number: 5 of 10
    // seconds gives 182. A skill without a cooldown gives 0, which also avoids dividing by zero.
    return full > 0.0f ? RXGraphics::truncToInt(left / full * 365.0f) : 0;
}

void LobbyMain::drawOneActiveSkill(SkillInfo* skill, platform::Vec2 pos, int index, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    // The index picks the effect flag and ticker as well as the marker, so a value outside 0 to 5
    // must stop here.
    if (!skill || !menuAni || index < 0 || index > 5) return;
    SkillBattleInfo* skills = skillState();
    const float s = g->scale;
    g->drawAniOneObj(menuAni, pos, kSkillRow, 1, 1, nullptr);
    LobbyManager::Instance()->drawSkillIcon(pos, skill, 0.6f, 0, 0, 0, 0);
    // Held as a lambda because both paths need it at a different moment: after the pies, so that
    // it lies over them, or straight before the cast effect.
    auto marker = [&] {
        if (index == 0)
            g->drawAniOneObj(menuAni, pos, kSkillRow, 1, 0, nullptr);
        else
            g->drawAniOneObj(menuAni, pos, kSkillRow, kLockedFrame + skill->getInt(SkillInfo::GRADE), 1, nullptr);
    };
    // The cooldown pies and the cast effect exclude each other: while the effect runs, the branch
    // below draws it in place of the pies.
    if (!skillCastEffect[index]) {
        const float r = 35.0f * s;
        const int end = cooldownPieEnd(skill->remainingCooldown, skill->cooldownSeconds);
        g->setColor(0, 0, 0);
        // Colour and alpha stay set for later drawing, so alpha is put back to 1 after each pie;
        // otherwise the number and the marker would be see-through.
        g->setAlphaF(0.8f);
        if (end > 0) g->fillArc(pos.x, pos.y, 0, end, r, r);
        g->setAlphaF(1.0f);
        if (skill->remainingCooldown > 0.01f)
            g->drawAniOneObjStr(menuAni, pos, kSkillRow, 0, 2, format1("%.1f", skill->remainingCooldown), nullptr);
        // A second, white pie shows the wait between casts. The gap is used directly as the share
        // of a turn, so 0.5 draws an arc to 182 and 1.0 one to 365.
        if (skills && skills->castGap > 0.0f) {
            g->setColor(255, 255, 255);
            g->setAlphaF(0.8f);
            g->fillArc(pos.x, pos.y, 0, RXGraphics::truncToInt(skills->castGap * 365.0f), r, r);
            g->setAlphaF(1.0f);
        }
        marker();
        return;
    }
    marker();
    // Over the neighbouring skills.
    g->zNormal += 50;
    // A true result from drawAni ends the effect: the flag is cleared so the pies return next
    // frame, and the ticker is set back for the next cast.
    if (menu1Ani && g->drawAni(menu1Ani, pos, kCastEffectRow, &skillCastTickers[index])) {
        skillCastEffect[index] = false;
        skillCastTickers[index].reset(1);
    }
    // Undoes the raise above, so whatever is drawn next is back on its usual layer.
    g->zNormal -= 50;
}

void LobbyMain::doButtonSkillAutoOnOff() {
    // A tap is ignored while there is no skill state to switch.
    if (SkillBattleInfo* skills = skillState()) skills->doSkillAutoOnOff();
}

void LobbyMain::doButtonSelecteSkill(int pos) {
    GameManager* battle = GameManager::Instance();
    const int enemies = battle->playerManager ? battle->playerManager->enemyCount : 0;
    // Checked again at the tap itself, since the battle may have moved on. Dying enemies still
    // count here; it is drawActiveSkills that turns the buttons off when all of them are dying.
    if (battle->state != GameManager::kStatePlaying || enemies < 1) return;
    SkillBattleInfo* skills = skillState();
    if (!skills) return;
    if (pos == -1) {
        SkillInfo* job = skills->jobActiveSkill;
        // Any remaining cooldown refuses the cast, and so does automatic casting.
        if (job && job->remainingCooldown == 0.0f && !skills->autoCast) {
            // The stored first-use flag is set by a job skill cast; casts from the slots below
            // leave it alone.
            battlePlayer()->setBoolForKey("FIRST_USE_SKILL", 1);
            skills->doSkill(job);
        }
        return;
    }
    // The range is tested before the slot flag is read, so a bad position cannot index outside the
    // array.
    if (pos < 0 || pos >= SkillBattleInfo::kSlots || !skills->slotOpen[static_cast<std::size_t>(pos)]) return;
    SkillInfo* skill = skills->getSlot(pos, -1);
    // An open slot without a skill leads to the hero's skill page, where the other taps would
    // cast.
    if (!skill) {
        doButtonOpenHeroSkills();
        return;
    }
    if (skill->remainingCooldown == 0.0f && !skills->autoCast) skills->doSkill(skill);
}

// ---------------------------------------------------------------------------------------
// [SECTION] skill information popup (popup 3)

void LobbyMain::doButtonShowSkillInfo(SkillInfo* skill) {
    // Without a skill no popup opens and the previous popup state stays as it is.
    if (!skill) return;
    showPopup(0, 0);
    drawState = kPopupSkillInfo;
    // The popup keeps this pointer and reads the skill through it on each frame, so the skill must
    // live as long as the popup is open.
    skillInfoSkill = skill;
    skillInfoOtherPlayer = false;
}

void LobbyMain::doButtonShowArenaSkillInfo(SkillInfo* skill) {
    doButtonShowSkillInfo(skill);
    // Has to follow the call above, which sets the flag to false. A null skill leaves it false.
    skillInfoOtherPlayer = skill != nullptr;
}

// Popup 3 draws at paint step 13 (paintSkillInfoPopup), over the reward overlays.
void LobbyMain::drawSkillInfoPopup(unsigned char) {}

void LobbyMain::paintSkillInfoPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 c(g->centerX, g->centerY);
    const bool on = enabled != 0;
    g->resetButton();
    // Laid down even when there is no skill to show, so a tap can still close the popup.
    g->drawEmptyButton(
        menuAni, kPopupRow, 0, 0, c, [this](int) { doButtonHideGearInfoPopup(); }, on, nullptr, false, 0, 1);
    SkillInfo* skill = skillInfoSkill;
    if (skill && menuAni) {
        const float s = g->scale;
        // Size and alpha both follow popupScale, so the box grows and fades in together. Both are
        // put back to 1 at the end of this block.
        g->setAniSize(popupScale);
        g->setAlphaF(popupScale);
        // Job skills and those marked collectable are shown without copies, level or stat bonus;
        // their level text is replaced by a caption.
        const bool special = skill->getInt(SkillInfo::KIND) == kJobSkillKind || skill->getInt(SkillInfo::COLLECTABLE) == 1;
        // For another player's skill the copies are hidden, while its level and stat bonus stay
        // visible.
        const bool copiesShown = !special && !skillInfoOtherPlayer;
        g->drawAniOneFrame(menuAni, c, kPopupRow, special ? 7 : 5, nullptr);
        platform::Vec2 origin = c;
        LobbyManager::Instance()->drawSkillIcon(g->getObjPos(menuAni, kPopupRow, 4, 0, &origin), skill, 0.7f, 1, 0, 0,
                                                0);
        const int need = skill->getInt(SkillInfo::LEVELUP_COPIES);
        const long long copies = skill->copies.get().get();
        if (copiesShown) {
            if (AREARECT* bar = g->getHitRectByIdx(menuAni, kPopupRow, 1, 0, 0)) {
                // A level that needs no copies shows a full bar.
                const float part = need > 0 ? std::clamp(static_cast<float>(copies) / need, 0.0f, 1.0f) : 1.0f;
                // The full bar is drawn but clipped to the part reached: 30 of 40 copies show
                // three quarters of its width. The area does not include the popup's scale, so
                // position and size are multiplied by it here.
                g->setClip(c.x + bar->x * popupScale, c.y + bar->y * popupScale, bar->width * popupScale * part,
                           bar->height * popupScale, 0);
                g->drawAniOneObj(menuAni, c, kPopupRow, 1, 0, nullptr);
                g->reSetClip();
            }
        }
        LobbyManager* lobby = LobbyManager::Instance();
        const int grade = skill->getInt(SkillInfo::GRADE);
        g->setObjStr(menuAni, kPopupRow, 4, 2, skill->name);
        g->setObjStr(menuAni, kPopupRow, 4, 3,
                     "<c" + lobby->getGradeColorString(grade) + ">" + lobby->getGradeTitle(grade) + "</c>");
        // Overwritten just below for special skills, where a caption takes the place of the level.
        std::string levelText = RXStringTable::text(kUiLevel) + skill->level.get().str();
        if (special)
            levelText = RXStringTable::text(skill->getInt(SkillInfo::KIND) == kJobSkillKind ? kUiJobSkill : kUiSpecialSkill);
        g->setObjStr(menuAni, kPopupRow, 4, 4, levelText);
        // The copies line and the stat bonus only where they mean something.
        g->setObjStr(menuAni, kPopupRow, 4, 5, copiesShown ? std::to_string(copies) + " / " + std::to_string(need) : "");
        g->setObjStr(menuAni, kPopupRow, 4, 6, skill->desc);
        // Milliseconds become whole seconds by integer division, so 12500 is shown as 12 seconds.
        g->setObjStr(menuAni, kPopupRow, 4, 8, RXUtil::TimeToString3(skill->getInt(SkillInfo::COOLDOWN_MS) / 1000));
        // The bonus is kept in hundredths of a percent: a value of 250 is shown as +2.50%.
        g->setObjStr(menuAni, kPopupRow, 4, 9,
                     special ? "" : RXStringTable::text(kUiStatBonus) +
                                        format1("  +%02.2f%%", skill->getInt(SkillInfo::STAT_BONUS) / 100.0));
        // The wrap width shrinks with the popup's scale, as the text does, and is removed right
        // after the frame so later texts do not wrap.
        g->fntSetLineWidth(540.0f * s * popupScale);
        g->drawAniOneFrame(menuAni, c, kPopupRow, 4, nullptr);
        g->fntSetLineWidth(0.0f);
        // For special skills the close button's frame is drawn 120 units higher.
        const platform::Vec2 close(c.x, special ? c.y - 120.0f * s : c.y);
        g->drawButton(menuAni, kPopupRow, 6, close, [this](int) { doButtonHideGearInfoPopup(); },
                      {.active = on, .pressOffset = false});
        g->setAniSize(1.0f);
        g->setAlphaF(1.0f);
    }
    g->setBackButtonAction([this](int) { doButtonHideGearInfoPopup(); }, enabled);
    // Asked after drawing, so the box is still painted in the frame in which it finishes closing.
    // Until then drawState stays set and the popup keeps being drawn.
    if (!getPopupScale()) return;
    if (profileRestore) {
        // Opened from another player's profile: the profile comes back over the closed box.
        profileRestore = false;
        // Cleared before the profile is restored, and the return skips the reset below, so a state
        // set by the restore is not wiped.
        drawState = 0;
        doRestoreShowPlayerInfo();
        return;
    }
    drawState = 0;
}

// ---------------------------------------------------------------------------------------
// [SECTION] fly bonus and the stage shortcuts

long long LobbyMain::flyBonusAmount(long long base, long long perLevelTenths, long long cap, long long level) {
    // The growth is given in tenths per level above the first, and the division drops the
    // remainder. With base 100 and 25 tenths, level 1 gives 100, level 2 gives 102 and level 5
    // gives 110, unless the cap is lower.
    const long long amount = base + ((level - 1) * perLevelTenths) / 10;
    return amount > cap ? cap : amount;
}

void LobbyMain::setFlyBonusDestRandPos() {
    // Picks a point inside flyBonusArea, held as left, top, right, bottom. The area must be filled
    // first, which drawFlyBonus does when a gift appears.
    std::mt19937& random = RXRandomUtility::m_randomEngine;
    flyBonusDest.x = RXRandomUtility::getRandomFloatValue(flyBonusArea[0], flyBonusArea[2], random);
    flyBonusDest.y = RXRandomUtility::getRandomFloatValue(flyBonusArea[1], flyBonusArea[3], random);
    flyBonusArrived = false;
}

void LobbyMain::drawFlyBonus(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // In the tutorial this returns before the timer is touched, so the wait for the next gift
    // stands still as well.
    if (g->tutorialMode || !treasureAni) return;
    const float dt = g->frameTime;
    const float s = g->scale;
    // The timer also tells the phases apart: at 0 or above the gift is awaited, below 0 it is on
    // the screen. The frame that crosses 0 sets up the area, position and target, and drawing
    // starts with the next one.
    if (flyBonusTimer >= 0.0f) {
        flyBonusTimer -= dt;
        if (flyBonusTimer >= 0.0f) return;
        flyBonusArea[0] = 100.0f * s;
        flyBonusArea[1] = 100.0f * s;
        flyBonusArea[2] = g->width - 100.0f * s;
        flyBonusArea[3] = 600.0f * s;
        std::mt19937& random = RXRandomUtility::m_randomEngine;
        flyBonusPos.x = RXRandomUtility::getRandomFloatValue(flyBonusArea[0], flyBonusArea[2], random);
        flyBonusPos.y = RXRandomUtility::getRandomFloatValue(flyBonusArea[1], flyBonusArea[3], random);
        setFlyBonusDestRandPos();
        flyBonusClaimed = false;
        flyBonusTicker.reset(-1);
        return;
    }
    // The frame after an arrival only picks a new target; the gift moves again from the following
    // frame.
    if (flyBonusArrived) {
        setFlyBonusDestRandPos();
    } else {
        // Moves the gift by a share of the remaining distance, 1% at dt 0.02, so it slows down as
        // it gets near. It would hardly ever hit the target exactly, which is why being within 10
        // on both axes counts as arrived.
        const float f = dt * 0.5f;
        flyBonusPos.x = flyBonusPos.x * (1.0f - f) + flyBonusDest.x * f;
        flyBonusPos.y = flyBonusPos.y * (1.0f - f) + flyBonusDest.y * f;
        if (std::abs(flyBonusPos.x - flyBonusDest.x) < 10.0f && std::abs(flyBonusPos.y - flyBonusDest.y) < 10.0f)
            flyBonusArrived = true;
    }
    g->setAniSize(0.7f);
    if (!flyBonusClaimed) {
        // The touch area is placed at the gift's current position in each frame, so it travels
        // with it.
        g->drawAni(treasureAni, flyBonusPos, kFlyRow, &flyBonusTicker);
        g->drawEmptyButton(
            treasureAni, kFlyRow, 0, 0, flyBonusPos, [this](int) { doButtonGetFlyBonus(); }, enabled != 0, nullptr,
            false, 0, 0);
    } else if (g->drawAni(treasureAni, flyBonusPos, kOpenRow, &flyBonusTicker)) {
        // When the opening animation ends, the timer goes back above 0, which hides the gift and
        // starts the next wait.
        flyBonusTimer = kFlyBonusSeconds;
        flyBonusTicker.reset(-1);
    }
    g->setAniSize(1.0f);
}

void LobbyMain::doButtonGetFlyBonus() {
    RXExcel table;
    table.load("flygifttable", 0);
    // Column 1 holds the rows' chances out of 10000, added up as the loop goes. With chances of
    // 5000 and 3000, a roll of 6200 passes the first row and takes the second, since 6200 is below
    // 8000. If the chances add up to less than 10000, the highest rolls win nothing.
    const int roll = RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine);
    long long sum = 0;
    for (int row = 0; row < table.rowCount; ++row) {
        sum += table.getInt(row, 1);
        if (roll >= sum) continue;
        // Without a profile the level counts as 1, which leaves the row's base amount, still
        // limited by its cap.
        const long long level = accountProfile ? accountProfile->getAccountLevel().get() : 1;
        const long long amount =
            flyBonusAmount(table.getInt(row, 2), table.getInt(row, 3), table.getInt(row, 4), level);
        REWARD_INFO reward;
        reward.itemId = RXCryptoInteger(table.getInt(row, 0));
        reward.amount = RXCryptoInteger(amount);
        claimFlyBonus(reward, RXStringTable::text(kUiFlyBonusTitle));
        // Ends the search at the first matching row; without it the rows after it would pay out
        // too, as the sum only has to exceed the roll.
        break;
    }
    // Drawn or not, the gift opens.
    flyBonusTicker.reset(1);
    // Switches drawFlyBonus from the flying gift with its button to the opening animation, so the
    // same gift cannot be tapped again.
    flyBonusClaimed = true;
}

void LobbyMain::doButtonShowStageRanking() {
    // The under-construction popup reports that it showed: the stage ranking behind it is
    // not offered.
    LobbyManager::Instance()->doShowUnderConstructionPopup();
}

void LobbyMain::doButtonGoNextBattle() {
    if (!accountProfile) return;
    GameManager* battle = GameManager::Instance();
    // Remembered before the stage data is loaded, because the comparison below needs the theme of
    // the battle just left.
    const int theme = battle->stageInfo.mapTheme;
    // The stage number has to go up before loadCurrentStageData, so that the data loaded is that
    // of the next stage.
    accountProfile->add(PlayerBattleInfo::STAGE, 1);
    battle->loadCurrentStageData();
    // The map is loaded again only when the theme has changed; stages sharing a theme keep the one
    // in place.
    if (battle->stageInfo.mapTheme != theme && battle->mapManager)
        battle->mapManager->loadMap("MAP_" + std::to_string(battle->stageInfo.mapTheme));
    // Comes last, so the new stage starts with its data and map already in place.
    battle->initNewStage();
}
