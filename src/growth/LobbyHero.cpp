// LobbyHero: construction, tabs, the frame, the information tab with the hero figure, the job
// reset and the awakening upload chain.
#include "growth/LobbyHero.h"

#include <algorithm>
#include <array>

#include "battle/Player.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "growth/GrowthScreen.h"
#include "growth/HeroActions.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/BuffInfo.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 23: the hero information tab.
constexpr int kInfoRow = 23;
constexpr int kJobFrame = 0;  // objects 10 the job name, 14 its description
constexpr int kJobNameObject = 10;
constexpr int kJobDescObject = 14;
constexpr int kInfoBackFrame = 2;
constexpr int kExpFrame = 3;  // object 0 the fill, 1 the bar's frame and text; area 0 the fill's room
constexpr int kResetPressedFrame = 4;
constexpr int kChangeJobPressedFrame = 5;
constexpr int kTabInfoOn = 7, kTabInfoOff = 8, kTabSkillsOn = 9, kTabSkillsOff = 10;
constexpr int kPlacesFrame = 11;
constexpr int kResetFrame = 12;
constexpr int kChangeJobFrame = 13;
constexpr int kBackdropFrame = 14;
constexpr int kTabFrame = 15;
constexpr int kJobBackdropObject = 0;          // of the job frame: the tab's backdrop,
constexpr float kJobBackdropBottom = 1260.0f;  // which ends here below the origin
// The job panel's plate and its top edge hang under the experience bar, from the top; on a
// taller view the plate stretches down to the job buttons, while what it holds stays centred
// in it (drawn from the middle point).
constexpr int kJobPlateObject = 1;
constexpr int kJobEdgeObject = 2;
constexpr float kJobPlateBottom = 1150.0f;
// Objects of frame 11.
constexpr int kHeroNameObject = 19;
constexpr int kLevelObject = 20;
constexpr int kJobLineObject = 21;
constexpr int kFigureObject = 22;
constexpr int kPetObject = 23;
constexpr int kHeroSkillObject = 18;
constexpr int kFirstPassiveObject = 13;
constexpr int kPassivePlaces = 5;
constexpr int kGearPlaces = 9;
constexpr int kFirstOtherPlace = 9;  // rune, god weapon, wing, vehicle
// "velmarch_menu" row 18: the empty gear slots (frame = slot) and the other places' images.
constexpr int kEmptyRow = 18;
constexpr int kOtherPlaceFrames[4] = {9, 13, 14, 15};
constexpr int kPetPlaceFrame = 16;
// Row 3: frame 0 the skill button's area and the empty mark (object 1), frame 7 an empty place.
constexpr int kSkillPlateRow = 3;
constexpr int kEmptyPlaceFrame = 7;
constexpr int kEmptyMarkObject = 1;
// Row 2 frame 0: the area of a gear's button.
constexpr int kPlateRow = 2;
// "velmarch_menu1" row 2: the job-reset popup (frame 0), its confirm (1) and cancel (2) buttons.
constexpr int kResetPopupRow = 2;

constexpr int kTextLevelPrefix = 1631;
constexpr int kTextNextJob = 1264;
constexpr int kTextNoNextJob = 1266;
constexpr int kPetContent = 42;
constexpr int kContentOpenValue = 7;
constexpr float kFigureSize = 1.6f;
constexpr int kFigureOrderRaise = 20;
constexpr int kPopupOrderRaise = 1000;
constexpr float kPlaceSize = 0.8f;
// The hero's name label is a fixed text, number and all: it is the hero's name, not a lookup
// that found nothing.
constexpr const char* kHeroName = "Rozade 0123";
RX_LAYOUT_EXCEPTION("the hero's fixed name", "unknown name", "\"Rozade 0123\"",
                    "the hero's own fixed name, which carries a number; no table lookup shows it");

RXGraphics* heroGfx() { return RXGraphics::Instance(); }
UserDataManager* heroUser() { return UserDataManager::Instance(); }

}  // namespace

LobbyHero::LobbyHero() {
    RXGraphics* g = heroGfx();
    graphics = g;
    widthScale = g->width / 720.0f;
    menuUnitAni = g->findAnimation("menu_unit");
    armybaseAni = g->findAnimation("armybase");
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    treasureAni = g->loadAniData("treasurebox", g->scale, true, false, true);
    menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    etcFxAni = g->loadAniData("etc_fx", g->scale, true, false, true);
    tickers[2].reset(-1);
    drawState = kPopupNone;
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    origin = platform::Vec2(g->centerX, g->height - 1400.0f * g->scale);
}

void LobbyHero::init() {
    RXGraphics* g = heroGfx();
    resetUiCanvas();
    // The lobby may have been rebuilt since construction.
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    g->lobbyLayoutOrigin = origin;
    state = -1;
    setState(kTabInfo);
    selectedSkillFree = false;
    equipEffectOn.fill(false);
    setCostumeTotalBuffInfo();
}

void LobbyHero::setState(int tab) {
    if (tab == state) return;
    battleInfo = heroUser()->getPlayerBattleInfo();
    state = tab;
    stepTime = 0;
    stepSeconds = 0.0f;
    setScroll(tab);
}

std::vector<SkillInfo*> LobbyHero::activeSkillList() const {
    std::vector<SkillInfo*> out;
    PlayerBattleInfo* p = battleInfo ? battleInfo : heroUser()->getPlayerBattleInfo();
    // Only the skills a player collects: a job's own skill (value slot 8 not 0) comes with the
    // job, is shown with it on the information tab and never gets copies or a deck slot.
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr)
        for (const auto& s : skills->activeSkills)
            if (!s || s->getInt(SkillInfo::COLLECTABLE) == 0) out.push_back(s.get());
    return out;
}

// --- The frame

void LobbyHero::drawMain(unsigned char enabled) {
    RXGraphics* g = heroGfx();
    if (!battleInfo) battleInfo = heroUser()->getPlayerBattleInfo();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    // 1. The band above the layouts.
    growth::dimUnderHeader(origin.y);
    // 2. The backdrop, under the main header.
    growth::drawUnderHeader(menuAni, origin, kInfoRow, kBackdropFrame);
    // 3. The tab.
    const bool tabInput = drawState == kPopupNone && enabled != 0;
    switch (state) {
        case kTabInfo:
            drawHeroInfo(tabInput);
            break;
        case kTabSkills:
            drawSkillInfo(tabInput);
            break;
        case kTabDecks:
            drawSelectDeck(tabInput);
            break;
        default:
            break;
    }
    // 4.-5. The bottom bar and the back key, both the main lobby's.
    if (lobbyMain) {
        const bool mainFree = lobbyMain->drawState == 0;
        lobbyMain->drawMainMenu(mainFree ? 1 : 0);
        if (mainFree) {
            LobbyMain* m = lobbyMain;
            g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarHero); }, tabInput ? 1 : 0);
        }
    }
    // 6.-8. The dim and, above the tab, the open popup.
    drawFade();
    g->zNormal += kPopupOrderRaise;
    drawPopup();
}

void LobbyHero::drawPopup() {
    if (drawState == kPopupNone) return;
    RXGraphics* g = heroGfx();
    // Only the popup's own buttons (and no back action of the tab) react.
    g->resetButton();
    switch (drawState) {
        case kPopupSkillDetail:
            drawDetailSkillInfo(true);
            break;
        case kPopupLevelupResult:
            drawAllSkillLevelupPopup(true);
            return;  // it ends itself: its close also sets the list up again
        case kPopupResetJob:
            drawResetJobPopup(true);
            break;
        default:
            break;
    }
    if (getPopupScale()) drawState = kPopupNone;
}

float LobbyHero::topLift() const { return growth::TallBands{origin}.lift(); }

platform::Vec2 LobbyHero::topPoint() const { return growth::TallBands{origin}.top(); }

platform::Vec2 LobbyHero::middlePoint() const { return growth::TallBands{origin}.middle(); }

platform::Vec2 LobbyHero::tabAnchor() const { return growth::TallBands{origin}.tabAnchor(); }

void LobbyHero::drawStretchedObj(int row, int frame, int object, float designBottom) {
    growth::TallBands{origin}.drawStretched(
        designBottom, [&](platform::Vec2 at) { heroGfx()->drawAniOneObj(menuAni, at, row, frame, object, nullptr); });
}

void LobbyHero::drawTap(platform::Vec2 anchor, bool enabled) {
    RXGraphics* g = heroGfx();
    if (!menuAni) return;
    g->drawAniOneFrame(menuAni, anchor, kInfoRow, state == kTabInfo ? kTabInfoOn : kTabInfoOff, nullptr);
    g->drawAniOneFrame(menuAni, anchor, kInfoRow, state == kTabSkills ? kTabSkillsOn : kTabSkillsOff, nullptr);
    g->drawEmptyButton(
        menuAni, kInfoRow, kTabInfoOn, 0, anchor, [this](int) { doButtonTap(kTabInfo); }, enabled, nullptr, false, 0,
        0);
    UserDataManager* u = heroUser();
    g->drawEmptyButton(
        menuAni, kInfoRow, kTabSkillsOn, 0, anchor, [this](int) { doButtonTap(kTabSkills); }, enabled, nullptr,
        u->skillLevelupBadge || u->skillSlotBadge, 0, 0);
    g->drawAniOneFrame(menuAni, anchor, kInfoRow, kTabFrame, nullptr);
}

void LobbyHero::doButtonTap(int tab) {
    if (tab == kTabCostume) {
        LobbyManager::Instance()->doShowUnderConstructionPopup();
        return;
    }
    if (tab == state) return;
    setState(tab);
}

void LobbyHero::doButtonHidePopup() {
    const bool wasResult = drawState == kPopupLevelupResult;
    hidePopup(-1, 1, 0);
    if (!wasResult) return;
    for (SkillInfo* skill : activeSkillList()) skill->animations[1].reset(-1);
}

// --- The information tab

void LobbyHero::drawHeroInfo(bool enabled) {
    RXGraphics* g = heroGfx();
    if (!menuAni || !battleInfo) return;
    LobbyManager* lobby = LobbyManager::Instance();
    // The figure, its gear and places, the name and the experience from the top point; the job
    // panel with its skills from the middle one.
    platform::Vec2 at = topPoint();
    platform::Vec2 mid = middlePoint();
    const platform::Vec2 high = topPoint();
    const platform::Vec2 bottom(g->centerX, g->height);
    const long long level = battleInfo->getAccountLevel().get();
    const long long exp = battleInfo->getAccountExp().get();
    const long long needed = battleInfo->expNeeded.get();

    // 1. Texts, then the job panel.
    g->setObjStr(menuAni, kInfoRow, kPlacesFrame, kHeroNameObject, kHeroName);
    g->setObjStr(menuAni, kInfoRow, kPlacesFrame, kLevelObject,
                 RXStringTable::text(kTextLevelPrefix) + std::to_string(level));
    g->setObjStr(menuAni, kInfoRow, kExpFrame, 1, std::to_string(exp) + "/" + std::to_string(needed));
    g->setObjStr(menuAni, kInfoRow, kJobFrame, kJobNameObject, battleInfo->jobName);
    g->setObjStr(menuAni, kInfoRow, kJobFrame, kJobDescObject, battleInfo->jobDesc);
    if (RXAniFrame* job = menuAni->frameAt(kInfoRow, kJobFrame))
        for (int k = 0; k < static_cast<int>(job->objects.size()); ++k) {
            if (k == kJobBackdropObject)
                drawStretchedObj(kInfoRow, kJobFrame, k, kJobBackdropBottom);
            else if (k == kJobPlateObject)
                drawStretchedObj(kInfoRow, kJobFrame, k, kJobPlateBottom);
            else
                g->drawAniOneObj(menuAni, k == 3 || k == 4 || k == kJobEdgeObject ? high : mid, kInfoRow, kJobFrame, k,
                                 nullptr);
        }
    // 2. The figure, in its battle pose, while the battle has the hero.
    if (battleInfo->heroActor)
        drawHero(g->getObjPos(menuAni, kInfoRow, kPlacesFrame, kFigureObject, &at), false);
    // 3.-4. The experience bar: at the top level nothing more is needed and the bar is full.
    g->drawAniOneFrame(menuAni, high, kInfoRow, kInfoBackFrame, nullptr);
    if (AREARECT* r = g->getHitRectByIdx(menuAni, kInfoRow, kExpFrame, 0, 0)) {
        const float share = countShare(exp, needed);
        g->setClip(high.x + r->x, high.y + r->y, r->width * share, r->height, 1);
        g->drawAniOneObj(menuAni, high, kInfoRow, kExpFrame, 0, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObj(menuAni, high, kInfoRow, kExpFrame, 1, nullptr);
    // 5. The job line.
    const long long nextLevel = battleInfo->get(PlayerBattleInfo::NEXT_JOB_LEVEL).get();
    std::string jobLine = RXStringTable::text(kTextNoNextJob);
    if (nextLevel > 0) {
        const std::string n = std::to_string(nextLevel);
        jobLine = RXUtil::replaceString(RXStringTable::text(kTextNextJob), "[num]", n) + " (" + std::to_string(level) +
                  "/" + n + ")";
    }
    g->setObjStr(menuAni, kInfoRow, kPlacesFrame, kJobLineObject, jobLine);
    // 6. The pet place shows only once pets are open.
    ContentsOpenInfo* pets = heroUser()->getContentsOpenManager()->getContentsOpenInfo(kPetContent);
    const bool petOpen = pets && pets->get(kContentOpenValue) > 0;
    if (RXAniFrame* places = menuAni->frameAt(kInfoRow, kPlacesFrame);
        places && kPetObject < static_cast<int>(places->objects.size()))
        places->objects[kPetObject].visible = petOpen;
    if (RXAniFrame* places = menuAni->frameAt(kInfoRow, kPlacesFrame))
        for (int k = 0; k < static_cast<int>(places->objects.size()); ++k) {
            const bool onPanel = (k >= kFirstPassiveObject && k <= kHeroSkillObject) || k == kJobLineObject;
            g->drawAniOneObj(menuAni, onPanel ? mid : high, kInfoRow, kPlacesFrame, k, nullptr);
        }
    // 7. The job's hero skill.
    SkillBattleInfo* skills = battleInfo->getSkillBattleInfo();
    LobbyMain* m = lobbyMain;
    if (skills && skills->jobActiveSkill) {
        SkillInfo* skill = skills->jobActiveSkill;
        const platform::Vec2 p = g->getObjPos(menuAni, kInfoRow, kPlacesFrame, kHeroSkillObject, &mid);
        lobby->drawSkillIcon(p, skill, 0.7f, 0, 0, 0, 0);
        g->drawEmptyButton(
            menuAni, kSkillPlateRow, 0, 0, p, [m, skill](int) { if (m) m->doButtonShowSkillInfo(skill); }, enabled,
            nullptr, false, 0, 0);
    }
    // 8. The job's passive skills, empty marks on the places left.
    for (int i = 0; i < kPassivePlaces; ++i) {
        const platform::Vec2 p = g->getObjPos(menuAni, kInfoRow, kPlacesFrame, kFirstPassiveObject + i, &mid);
        SkillInfo* skill = skills && i < static_cast<int>(skills->jobPassiveSkills.size())
                               ? skills->jobPassiveSkills[static_cast<std::size_t>(i)]
                               : nullptr;
        if (skill) {
            lobby->drawSkillIcon(p, skill, 0.6f, 1, 0, 0, 0);
            g->drawEmptyButton(
                menuAni, kSkillPlateRow, 0, 0, p, [m, skill](int) { if (m) m->doButtonShowSkillInfo(skill); },
                enabled, nullptr, false, 0, 0);
        } else {
            g->drawAniOneFrame(menuAni, p, kSkillPlateRow, kEmptyPlaceFrame, nullptr);
            g->drawAniOneObj(menuAni, p, kSkillPlateRow, 0, kEmptyMarkObject, nullptr);
        }
    }
    // 9.-10. The nine gear slots, then the rune, god-weapon, wing and vehicle places (their
    // images only), at 0.8 times the draw size; places are read at the full size.
    std::array<platform::Vec2, kGearPlaces + 4> placeAt;
    for (int i = 0; i < kGearPlaces + 4; ++i)
        placeAt[static_cast<std::size_t>(i)] = g->getObjPos(menuAni, kInfoRow, kPlacesFrame, i, &at);
    g->setAniSize(kPlaceSize);
    for (int i = 0; i < kGearPlaces; ++i) {
        const platform::Vec2 p = placeAt[static_cast<std::size_t>(i)];
        GearInfo* gear = &battleInfo->getGear(i);
        if (gear->get(GearInfo::PRESENCE) >= 1) {
            lobby->drawGearIcon(p, gear, 1.0f, 1, 1);
            g->drawEmptyButton(
                menuAni, kPlateRow, 0, 0, p, [m, gear](int) { if (m) m->doButtonShowGearInfoEnchantPopup(gear); },
                enabled, nullptr, battleInfo->getGearSlot(i).badge != 0, 0, 0);
        } else {
            g->drawAniOneFrame(menuAni, p, kEmptyRow, i, nullptr);
        }
    }
    for (int i = 0; i < 4; ++i)
        g->drawAniOneFrame(menuAni, placeAt[static_cast<std::size_t>(kFirstOtherPlace + i)], kEmptyRow,
                           kOtherPlaceFrames[i], nullptr);
    g->setAniSize(1.0f);
    // --- rune and wing screens: their places open them (the back key returns here).
    if (m) {
        g->drawEmptyButton(
            menuAni, kPlateRow, 0, 0, placeAt[kFirstOtherPlace], [m](int) { m->doButtonShowRuneMenu(0); }, enabled,
            nullptr, false, 0, 0);
        g->drawEmptyButton(
            menuAni, kPlateRow, 0, 0, placeAt[kFirstOtherPlace + 2], [m](int) { m->doButtonShowWingInfoPopup(0); },
            enabled, nullptr, false, 0, 0);
    }
    // 11.-13. The tabs, the job reset and, while a change lies ahead, the job change.
    drawTap(tabAnchor(), enabled);
    g->drawButton(menuAni, kInfoRow, kResetFrame, bottom, [this](int) { doButtonHeroShowResetJobPopup(); },
                  {.active = enabled, .pressedFrame = kResetPressedFrame});
    if (nextLevel > 0)
        g->drawButton(menuAni, kInfoRow, kChangeJobFrame, bottom, [this](int) { doButtonHeroShowChangeJobPopup(); },
                      {.active = enabled, .dot = battleInfo->jobChangeBadge, .pressedFrame = kChangeJobPressedFrame});
    // 14. The pet place's image.
    if (petOpen) {
        const platform::Vec2 p = g->getObjPos(menuAni, kInfoRow, kPlacesFrame, kPetObject, &at);
        g->setAniSize(kPlaceSize);
        g->drawAniOneFrame(menuAni, p, kEmptyRow, kPetPlaceFrame, nullptr);
        g->setAniSize(1.0f);
    }
}

void LobbyHero::drawHero(platform::Vec2 position, bool menuFigure) {
    RXGraphics* g = heroGfx();
    if (!battleInfo) return;
    CostumeManager* costumes = battleInfo->getCostumeManager();
    auto look = [costumes](int slot, int fallback) {
        CostumeInfo* c = costumes ? costumes->getEquipCostumeInfo(slot) : nullptr;
        return c ? static_cast<int>(c->look) : fallback;
    };
    RXAnimationInfo* ani = nullptr;
    if (menuFigure)
        ani = g->findAnimation("hero1");
    else if (battleInfo->heroActor)
        ani = battleInfo->heroActor->animation;
    if (!ani) return;
    g->setAniSize(kFigureSize);
    g->setCostumeCapIdx(look(0, battleInfo->jobSnapshotBytes[0]));
    g->setCostumeWeapon(look(1, battleInfo->jobSnapshotBytes[1]));
    g->setCostumeAccessory(look(2, 0));
    g->setAniCostume(look(3, battleInfo->jobLook));
    g->setWingIdx(battleInfo->equippedWing);
    g->zNormal += kFigureOrderRaise;
    g->drawAni(ani, position, 0, &tickers[0], true);
    g->zNormal -= kFigureOrderRaise;
    g->setAniCostume(0);
    g->setAniSize(1.0f);
    g->setCostumeCapIdx(0);
    g->setCostumeWeapon(0);
    g->setCostumeAccessory(0);
    g->setWingIdx(-1);
}

void LobbyHero::setCostumeTotalBuffInfo() {
    PlayerBattleInfo* p = battleInfo ? battleInfo : heroUser()->getPlayerBattleInfo();
    CostumeManager* costumes = p ? p->getCostumeManager() : nullptr;
    if (!costumes) return;
    auto& total = costumes->totalBuffList;
    total.clear();
    for (int i = 0; i < costumes->getCount(); ++i) {
        CostumeInfo* c = costumes->at(i);
        if (!c || c->owned != 1) continue;
        for (BuffInfo& ability : c->abilities) {
            const int type = ability.getInt(BuffInfo::TYPE);
            if (type == -1) continue;
            auto same = std::find_if(total.begin(), total.end(),
                                     [type](const auto& b) { return b->getInt(BuffInfo::TYPE) == type; });
            if (same != total.end()) {
                (*same)->add(BuffInfo::VALUE, ability.getInt(BuffInfo::VALUE));
                (*same)->add(BuffInfo::DISPLAY, ability.getInt(BuffInfo::DISPLAY));
                (*same)->setDesc();
            } else {
                auto copy = std::make_unique<BuffInfo>();
                ability.copyTo(copy.get());
                total.push_back(std::move(copy));
            }
        }
    }
}

// --- The job reset

void LobbyHero::doButtonHeroShowResetJobPopup() {
    drawState = kPopupResetJob;
    showPopup(0, 0);
}

void LobbyHero::doButtonHeroShowChangeJobPopup() { LobbyManager::Instance()->doShowUnderConstructionPopup(); }

void LobbyHero::doButtonResetJob() {
    const ActionResult result = resetJob();
    // Short of the price the question closes for the message; refused otherwise it stays.
    if (result.applied || result.refusalText != 0) doButtonHidePopup();
    LobbyManager::Instance()->showResult(result);
}

void LobbyHero::drawResetJobPopup(bool enabled) {
    RXGraphics* g = heroGfx();
    if (!menu1Ani) return;
    const platform::Vec2 c(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    g->drawAniOneFrame(menu1Ani, c, kResetPopupRow, 0, nullptr);
    g->drawButton(menu1Ani, kResetPopupRow, 1, c, [this](int) { doButtonResetJob(); }, {.active = enabled});
    g->drawButton(menu1Ani, kResetPopupRow, 2, c, [this](int) { doButtonHidePopup(); }, {.active = enabled});
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, enabled ? 1 : 0);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

// --- The awakening reset's uploads

void LobbyHero::awakeningForcingAssetSave() {
    HttpManager* http = heroUser()->getHttpManager();
    http->setOkAction([this] { awakeningForcingSave(); });
    http->doNetSendUpdateAsset();
}

void LobbyHero::awakeningForcingSave() {
    HttpManager* http = heroUser()->getHttpManager();
    http->setOkAction([this] { awakeningForcingSaveOk(); });
    http->doNetSendUpdateSaveData();
}

void LobbyHero::awakeningForcingSaveOk() { popupChoice = 0; }
