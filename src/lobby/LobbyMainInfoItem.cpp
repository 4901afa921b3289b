// LobbyMain: the item panel, the vehicle, god-weapon and wing popups (30 to 32) and the growth screens' shortcuts.
#include <string>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyArena.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"

namespace {

// Data kinds the entry dispatches on.
constexpr int kKindVehicle = 4;
constexpr int kKindWing = 11;
constexpr int kKindGodWeapon = 12;
constexpr int kKindAsset = 27;
constexpr int kKindCostume = 30;
// Assets never looked up as one kind's material (they level more than one thing).
constexpr int kNotGodWeaponMaterial = 300020;
constexpr int kNotVehicleMaterial = 300015;
constexpr int kNotWingMaterial = ItemInfo::WING_MATERIAL;
// Values of the vehicle records read here.
constexpr int kVehicleSpecial = 1;
constexpr int kVehicleLevelupItem = 5;
constexpr int kVehicleOpenItem = 9;
constexpr int kVehiclesLevelupItem = 3;
// UI texts.
constexpr int kTextPemberloPaid = 1926;
constexpr int kTextPemberloFree = 432;
constexpr int kTextCostumeDesc = 1640;

// "velmarch_menu" row 36: the item panel (frame 2 name 1, amount 2, icon 9; frame 4 the
// description in object 0; frame 1 close).
constexpr int kItemRow = 36;
constexpr int kItemPanel = 2;
constexpr int kItemDesc = 4;
constexpr int kItemClose = 1;
constexpr float kItemWrap = 380.0f;

// "velmarch_menu" row 93: frames 0 and 3 the panel (object 5 over the figure), 2 the two
// lines, 4/5/6 the vehicle, god-weapon and wing figures with the name in object 0, 7 the
// material (0 name, 1 amount, 2 description, 4 icon), 1 close. "velmarch_menu1" row 48 frame 5
// is the lobby popups' touch area.
constexpr int kRecordRow = 93;
constexpr int kRecordLines = 2;
constexpr int kRecordMaterial = 7;
constexpr int kRecordClose = 1;
constexpr int kTouchRow = 48;
constexpr int kTouchFrame = 5;

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

// Shared by the item panel and the record popups. Without item info the amount reads "0" instead
// of reading through a null pointer.
std::string infoItemAmountText(int id) {
    ItemInfo* i = items();
    return i ? LobbyMain::displayText(i->get(static_cast<ItemInfo::ETYPE>(id))) : std::string("0");
}

}  // namespace

// --- [SECTION] the entry of every item icon

void LobbyMain::doButtonShowItemInfoPopup(int id) {
    // Stored before the routing below, because drawItemInfoPopup takes the panel's icon from this
    // id while the texts are copied into their own fields.
    itemInfoId = id;
    // A growth material opens the popup of the record it levels. On the three growth tabs, or
    // without a profile, this search is skipped and the id goes straight to the switch on its
    // kind. The search order is god weapons, vehicles, wings, and the first match ends it, so an
    // item shared by several records leads to the first of them.
    if (state != kTabGodWeapon && state != kTabWing && state != kTabVehicle && accountProfile) {
        if (id != kNotGodWeaponMaterial) {
            if (GodWeaponManager* gods = accountProfile->getGodWeaponManager()) {
                for (auto& god : gods->godWeapons) {
                    if (god && god->levelupItem.get() == id) {
                        // The match is made on the material's id, but the popup is opened with the
                        // record's own id, which is what the show method looks up.
                        doShowGodWeaponInfoPopup(god->getInt(PlayerInfo::DATA_ID));
                        return;
                    }
                }
            }
        }
        // Only the wing material itself turns this off. Id 300015 skips the vehicle loop and
        // leaves it true, so wings are still searched. WING_MATERIAL goes through the vehicles
        // first and then skips the wings.
        bool wingTest = true;
        if (id != kNotVehicleMaterial) {
            if (VehicleManager* vehicles = accountProfile->getVehicleManager()) {
                for (auto& v : vehicles->vehicles) {
                    if (v && v->get(kVehicleLevelupItem).get() == id) {
                        doShowVehicleInfoPopup(static_cast<int>(v->get(VehicleInfo::DATA_ID).get().get()));
                        return;
                    }
                }
            }
            wingTest = id != kNotWingMaterial;
        }
        if (wingTest) {
            for (auto& wing : accountProfile->getWingList()) {
                if (wing && wing->get(WingInfo::LEVELUP_ITEM).get() == id) {
                    doShowWingInfoPopup(static_cast<int>(wing->get(WingInfo::ID).get().get()));
                    return;
                }
            }
        }
    }
    // Reached when no record is levelled by the item. Vehicles, wings and god weapons open their
    // record popup, assets and costumes fill the plain panel, and an id of another kind opens
    // nothing.
    switch (GameManager::getDataKind(id)) {
        case kKindVehicle:
            doShowVehicleInfoPopup(id);
            return;
        case kKindWing:
            doShowWingInfoPopup(id);
            return;
        case kKindGodWeapon:
            doShowGodWeaponInfoPopup(id);
            return;
        case kKindAsset: {
            // The panel has its own canvas and open flag and leaves drawState alone, so it can lie
            // over a popup that is already showing.
            itemInfoCanvas.graphics = RXGraphics::Instance();
            itemInfoOpen = true;
            itemInfoCanvas.showPopup(0, 0);
            std::string name = LobbyManager::Instance()->getItemName(id);
            // The free and paid counters get a word in front of the item name so that the player
            // can tell which of the two is meant.
            if (id == ItemInfo::PEMBERLO_FREE) name = RXStringTable::text(kTextPemberloFree) + " " + name;
            if (id == ItemInfo::PEMBERLO) name = RXStringTable::text(kTextPemberloPaid) + " " + name;
            itemInfoName = name;
            itemInfoAmount = infoItemAmountText(id);
            itemInfoDesc = GameManager::Instance()->getDesc(id);
            return;
        }
        case kKindCostume: {
            itemInfoCanvas.graphics = RXGraphics::Instance();
            itemInfoOpen = true;
            itemInfoCanvas.showPopup(0, 0);
            CostumeManager* costumes = accountProfile ? accountProfile->getCostumeManager() : nullptr;
            if (CostumeInfo* costume = costumes ? costumes->findCostumeInfo(id) : nullptr) {
                itemInfoName = costume->name;
                // A costume is either owned or not, so the amount is "1" or "0" and not a counter
                // from the item info.
                itemInfoAmount = costume->owned.get() > 0 ? "1" : "0";
            }
            itemInfoDesc = RXStringTable::text(kTextCostumeDesc);
            return;
        }
        default:
            return;
    }
}

// Looks for a god weapon levelled by the item whatever tab is showing, which the ordinary entry
// does not do on the growth tabs. A god-weapon material pressed on the wing tab, for example,
// opens the weapon's popup from here. When nothing matches, the id takes the ordinary route.
void LobbyMain::doButtonShowPackageItemInfoPopup(int id) {
    if (id != kNotGodWeaponMaterial && accountProfile) {
        if (GodWeaponManager* gods = accountProfile->getGodWeaponManager()) {
            for (auto& god : gods->godWeapons) {
                if (god && god->levelupItem.get() == id) {
                    doShowGodWeaponInfoPopup(god->getInt(PlayerInfo::DATA_ID));
                    return;
                }
            }
        }
    }
    doButtonShowItemInfoPopup(id);
}

// Only asks the canvas to close. itemInfoOpen stays set so that the panel keeps being drawn, and
// drawItemInfoPopup clears it once getPopupScale() returns true.
void LobbyMain::doButtonHideItemInfoPopup() { itemInfoCanvas.hidePopup(-1, 1, 0); }

void LobbyMain::drawItemInfoPopup(unsigned char enabled) {
    // The unit popup and the skill box draw at this step too, over the reward overlays.
    drawUnitInfoOverRewards(popupInput ? 1 : 0);
    if (drawState == kPopupSkillInfo) paintSkillInfoPopup(popupInput ? 1 : 0);
    // This test has to follow the two draws above, which must run while the item panel is closed.
    // The panel is painted after them and so lies on top.
    if (!itemInfoOpen) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    itemInfoCanvas.graphics = g;
    itemInfoCanvas.drawFade();
    g->resetButton();
    auto close = [this](int) { doButtonHideItemInfoPopup(); };
    // The button covers the whole screen, so a tap beside the panel closes it too.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled != 0, nullptr, 0, 0);
    const float scale = itemInfoCanvas.popupScale;
    if (menuAni) {
        // One value drives both size and opacity, so the panel grows and fades together. Both are
        // set on the shared graphics object and are put back to 1 below, or later draws would take
        // them over.
        g->setAniSize(scale);
        g->setAlphaF(scale);
        g->setObjStr(menuAni, kItemRow, kItemPanel, 1, itemInfoName);
        g->setObjStr(menuAni, kItemRow, kItemPanel, 2, itemInfoAmount);
        g->drawAniOneFrameCenter(menuAni, kItemRow, kItemPanel, nullptr);
        // The wrap width follows the popup's current size. With a screen scale of 2 and the popup
        // at half size it is 380 * 2 * 0.5 = 380. It applies to the description alone and is set
        // back to 0 right after.
        g->fntSetLineWidth(kItemWrap * s * scale);
        g->setObjStr(menuAni, kItemRow, kItemDesc, 0, itemInfoDesc);
        g->drawAniOneFrameCenter(menuAni, kItemRow, kItemDesc, nullptr);
        g->fntSetLineWidth(0.0f);
        platform::Vec2 centre(g->centerX, g->centerY);
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(menuAni, kItemRow, kItemPanel, 9, &centre), itemInfoId,
                                               1.0f, 1, 0, nullptr);
        g->drawButton(menuAni, kItemRow, kItemClose, centre, close, {});
    }
    // Registered outside the menuAni test, so the back button can close the panel even when the
    // animation is not loaded.
    g->setBackButtonAction(close, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (itemInfoCanvas.getPopupScale()) itemInfoOpen = false;
}

// --- [SECTION] vehicle, god-weapon and wing popups

namespace {

// Fills the material texts once when a record popup opens, so the amount shown is the one held at
// that moment. An id below 1 means the record has no material: the texts become a single space,
// and drawRecordPopup leaves out the icon because infoMaterial is not above 0.
void writeMaterial(LobbyMain* m, int material) {
    m->infoMaterial = material;
    if (material < 1) {
        m->infoMaterialName = m->infoMaterialAmount = m->infoMaterialDesc = " ";
        return;
    }
    GameManager* game = GameManager::Instance();
    m->infoMaterialName = game->getName(material);
    m->infoMaterialAmount = infoItemAmountText(material);
    m->infoMaterialDesc = game->getDesc(material);
}

}  // namespace

// Takes a vehicle id or the id of the asset that opens a vehicle. For an asset the list is
// searched for the first vehicle with that open item. If nothing is found the method returns
// before touching any state, so a popup already showing stays as it is.
void LobbyMain::doShowVehicleInfoPopup(int id) {
    VehicleManager* vehicles = accountProfile ? accountProfile->getVehicleManager() : nullptr;
    VehicleInfo* found = nullptr;
    if (vehicles) {
        const int kind = GameManager::getDataKind(id);
        if (kind == kKindVehicle) found = vehicles->find(id);
        if (kind == kKindAsset) {
            for (auto& v : vehicles->vehicles) {
                if (v && v->get(kVehicleOpenItem).get() == id) {
                    found = v.get();
                    break;
                }
            }
        }
    }
    if (!found) return;
    infoVehicle = found;
    graphics = RXGraphics::Instance();
    showPopup(0, 0);
    drawState = kPopupVehicleInfo;
    infoFigureTicker.reset(-1);
    const bool special = found->get(kVehicleSpecial).get() != 0;
    // A special vehicle has a levelup item of its own, while the others share the one kept by the
    // vehicle manager.
    writeMaterial(this, static_cast<int>(special ? found->get(kVehicleLevelupItem).get().get()
                                                 : vehicles->get(kVehiclesLevelupItem).get().get()));
}

void LobbyMain::doShowGodWeaponInfoPopup(int id) {
    GodWeaponManager* gods = accountProfile ? accountProfile->getGodWeaponManager() : nullptr;
    PlayerInfo* found = gods ? gods->find(id) : nullptr;
    if (!found) return;
    // The record is kept as a plain pointer and read again in each draw, so it must outlive the
    // popup.
    infoGodWeapon = found;
    infoSpecial = false;
    // A weapon is special when the manager's special list holds this same object. The comparison
    // is by pointer, not by id. gods cannot be null here, since found came from it.
    for (PlayerInfo* special : gods->specialGodWeapons) infoSpecial = infoSpecial || special == found;
    graphics = RXGraphics::Instance();
    showPopup(0, 0);
    drawState = kPopupGodWeaponInfo;
    // Drops the figure of the weapon shown before. drawGodWeaponInfoPopup fetches the new one on
    // its first draw.
    infoGodWeaponAni = nullptr;
    infoFigureTicker.reset(-1);
    writeMaterial(this, static_cast<int>(found->levelupItem.get().get()));
}

void LobbyMain::doShowWingInfoPopup(int id) {
    WingInfo* found = accountProfile ? accountProfile->findWingInfo(id) : nullptr;
    if (!found) return;
    infoWing = found;
    // The flag is shared with the god-weapon popup, so each show method must set it before its
    // popup is drawn. The vehicle popup reads its own record instead.
    infoSpecial = found->get(WingInfo::KIND).get() != 0;
    graphics = RXGraphics::Instance();
    showPopup(0, 0);
    drawState = kPopupWingInfo;
    infoFigureTicker.reset(-1);
    writeMaterial(this, static_cast<int>(found->get(WingInfo::LEVELUP_ITEM).get().get()));
}

// Opens the popup from the profile: the id is kept as pending and the profile is told to close.
// profileRestore makes drawRecordPopup bring the profile back once the record popup has closed.
// The god-weapon and wing versions below work the same way with their own pending id.
void LobbyMain::doHideShowVehicleInfoPopup(int id) {
    pendingVehicleId = id;
    profileCanvas.hidePopup(kPopupVehicleInfo, 1, 0);
    profileRestore = true;
}

void LobbyMain::doHideShowGodWeaponInfoPopup(int id) {
    pendingGodWeaponId = id;
    profileCanvas.hidePopup(kPopupGodWeaponInfo, 1, 0);
    profileRestore = true;
}

void LobbyMain::doHideShowWingInfoPopup(int id) {
    pendingWingId = id;
    profileCanvas.hidePopup(kPopupWingInfo, 1, 0);
    profileRestore = true;
}

namespace {

// The frame the three record popups share; figure draws the record's own part.
void drawRecordPopup(LobbyMain* m, unsigned char enabled, const std::string& first, const std::string& second,
                     int figureFrame, const std::string& name, bool withMaterial,
                     const std::function<void(platform::Vec2)>& figure) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* menu = m->menuAni;
    // All three record popups close through LobbyMain's own popup canvas, not through the item
    // panel's.
    auto close = [m](int) { m->hidePopup(-1, 1, 0); };
    g->resetButton();
    platform::Vec2 centre(g->centerX, g->centerY);
    // The touch area comes from a different animation than the panel, so it is tested on its own.
    // A missing "velmarch_menu1" costs only the outside tap, and the close and back buttons still
    // work.
    if (m->menu1Ani)
        g->drawEmptyButton(m->menu1Ani, kTouchRow, kTouchFrame, 0, centre, close, enabled != 0, nullptr, false, 0, 1);
    if (menu) {
        g->setAniSize(m->popupScale);
        g->setAlphaF(m->popupScale);
        g->drawAniOneFrameCenter(menu, kRecordRow, 0, nullptr);
        g->drawAniOneFrameCenter(menu, kRecordRow, 3, nullptr);
        g->setObjStr(menu, kRecordRow, kRecordLines, 0, first);
        g->setObjStr(menu, kRecordRow, kRecordLines, 1, second);
        g->drawAniOneFrameCenter(menu, kRecordRow, kRecordLines, nullptr);
        // The order decides what covers what. The figure goes over the panel frames, and the name
        // frame and object 5 are drawn later so that they end up on top of it.
        figure(centre);
        g->setObjStr(menu, kRecordRow, figureFrame, 0, name);
        g->drawAniOneFrameCenter(menu, kRecordRow, figureFrame, nullptr);
        g->drawAniOneObjCenter(menu, kRecordRow, 0, 5, nullptr);
        // The vehicle popup turns this block off when there is no material. The other two always
        // ask for it, and then a missing material shows as blank texts without an icon.
        if (withMaterial) {
            g->setObjStr(menu, kRecordRow, kRecordMaterial, 0, m->infoMaterialName);
            g->setObjStr(menu, kRecordRow, kRecordMaterial, 1, m->infoMaterialAmount);
            g->setObjStr(menu, kRecordRow, kRecordMaterial, 2, m->infoMaterialDesc);
            g->drawAniOneFrameCenter(menu, kRecordRow, kRecordMaterial, nullptr);
            if (m->infoMaterial > 0)
                LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu, kRecordRow, kRecordMaterial, 4, &centre),
                                                       m->infoMaterial, 1.0f, 1, 0, nullptr);
        }
        g->drawButton(menu, kRecordRow, kRecordClose, centre, close, {.active = enabled});
    }
    g->setBackButtonAction(close, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // The popup is still opening, open or closing until this returns true. Only then may the state
    // below change, otherwise the closing animation would be cut off.
    if (!m->getPopupScale()) return;
    if (m->profileRestore) {
        // drawState keeps the popup's id while the profile lies over it.
        m->profileRestore = false;
        m->doRestoreShowPlayerInfo();
    } else {
        // Without a profile to return to, clearing drawState ends the popup.
        m->drawState = 0;
    }
}

}  // namespace

void LobbyMain::drawVehicleInfoPopup(unsigned char enabled) {
    VehicleInfo* v = infoVehicle;
    // No record has been chosen yet, so drawPendingPopup takes over this draw.
    if (!v) {
        drawPendingPopup(enabled);
        return;
    }
    const bool special = v->get(kVehicleSpecial).get() != 0;
    // Only a special vehicle fills the second line. From level 1 on it shows the ability's current
    // value, and at level 0 the ability's description. Spaces overwrite the text that the previous
    // vehicle left in the shared animation object.
    std::string second = "   ";
    if (special)
        second = v->ability.name + " " + (v->get(VehicleInfo::LEVEL).get() > 0 ? v->ability.valueText : v->ability.desc);
    RXGraphics* g = RXGraphics::Instance();
    drawRecordPopup(this, enabled, v->ability.desc, second, 4,
                    GameManager::Instance()->getName(static_cast<int>(v->get(VehicleInfo::DATA_ID).get().get())),
                    infoMaterial > 0, [this, g, v, special](platform::Vec2 centre) {
                        if (!menuAni) return;
                        LobbyManager::Instance()->drawVehicleIcon(g->getObjPos(menuAni, kRecordRow, 4, 3, &centre), v,
                                                                  1.4f, 1, special ? 2 : 0, 0);
                    });
}

void LobbyMain::drawGodWeaponInfoPopup(unsigned char enabled) {
    PlayerInfo* god = infoGodWeapon;
    if (!god) {
        drawPendingPopup(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    // The second line uses the second ability only for a special weapon, so such a weapon needs at
    // least two entries in abilities.
    const std::string first = god->abilities[0].name + "   " + god->abilities[0].valueText;
    drawRecordPopup(this, enabled, first, infoSpecial ? god->abilities[1].name : "   ", 5, god->name, true,
                    [this, g, god](platform::Vec2 centre) {
                        if (!menuAni) return;
                        // The animation is kept between draws and fetched again only when it is
                        // missing or its name differs from the weapon's. Without an active
                        // PlayerManager it stays null, the popup is drawn without a figure, and
                        // the next draw tries again.
                        if (!infoGodWeaponAni || infoGodWeaponAni->name != god->aniName) {
                            PlayerManager* battle = PlayerManager::getActive();
                            infoGodWeaponAni = battle ? battle->getPlayerAni(god->aniName) : nullptr;
                        }
                        if (infoGodWeaponAni)
                            g->drawAni(infoGodWeaponAni, g->getObjPos(menuAni, kRecordRow, 5, 3, &centre), 0,
                                       &infoFigureTicker);
                    });
}

void LobbyMain::drawWingInfoPopup(unsigned char enabled) {
    WingInfo* wing = infoWing;
    if (!wing) {
        drawPendingPopup(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    GameManager* game = GameManager::Instance();
    const int id = static_cast<int>(wing->get(WingInfo::ID).get().get());
    // As with god weapons, abilities[1] is read only when the wing is special. Other wings get
    // blanks, which replace the line of the wing shown before.
    const std::string second =
        infoSpecial ? wing->abilities[1].name + " " + wing->abilities[1].valueText : std::string("   ");
    drawRecordPopup(this, enabled, game->getDesc(id), second, 6, game->getName(id), true,
                    [this, g, wing](platform::Vec2 centre) {
                        if (!menuAni) return;
                        LobbyManager::Instance()->drawWingIcon(g->getObjPos(menuAni, kRecordRow, 6, 6, &centre),
                                                               static_cast<int>(wing->get(WingInfo::ICON).get().get()), 1.4f, 1,
                                                               infoSpecial ? 1 : 0, 0);
                    });
}

// --- [SECTION] growth screens' shortcuts

namespace {

// The caller decides whether the content is open, as each content keeps that in a different place.
// Closed content leaves the tab as it is and hands its number to setOpenDescStrPopup. That number
// must be the content's own, or the player gets the explanation for another one.
void growthShortcut(LobbyMain* m, int content, int tab, bool open, unsigned char fromMain) {
    if (!open) {
        if (ContentsOpenManager* c = UserDataManager::Instance()->getContentsOpenManager())
            c->setOpenDescStrPopup(content);
        return;
    }
    // Cleared before the tab changes, so setState already finds the first entry selected.
    // growthReturnToMain is written afterwards, so the caller's choice holds whatever setState
    // leaves in it.
    m->selectedIndex = 0;
    m->setState(tab);
    m->growthReturnToMain = fromMain != 0;
}

}  // namespace

// Runes are the one shortcut here that asks the contents manager. The others read a flag from the
// profile or from their own manager, and a missing profile or manager counts as closed.
void LobbyMain::doButtonShowRuneMenu(unsigned char fromMain) {
    ContentsOpenManager* c = UserDataManager::Instance()->getContentsOpenManager();
    growthShortcut(this, 26, kTabRune, c && c->isContensOpen(26), fromMain);
}

// Opens the god-weapon growth tab, unlike doShowGodWeaponInfoPopup, which shows a single weapon's
// popup.
void LobbyMain::doButtonShowGodWeaponInfoPopup(unsigned char fromMain) {
    GodWeaponManager* gods = accountProfile ? accountProfile->getGodWeaponManager() : nullptr;
    growthShortcut(this, 28, kTabGodWeapon, gods && gods->contentOpen, fromMain);
}

void LobbyMain::doButtonShowWingInfoPopup(unsigned char fromMain) {
    growthShortcut(this, 29, kTabWing, accountProfile && accountProfile->wingOpen, fromMain);
}

void LobbyMain::doButtonShowVechiclePopup(unsigned char fromMain) {
    VehicleManager* vehicles = accountProfile ? accountProfile->getVehicleManager() : nullptr;
    growthShortcut(this, 27, kTabVehicle, vehicles && vehicles->contentOpen, fromMain);
}

void LobbyMain::doButtonShowPetInfoPopup(unsigned char fromMain) {
    PetManager* pets = accountProfile ? accountProfile->getPetManager() : nullptr;
    growthShortcut(this, 42, kTabPet, pets && pets->open, fromMain);
}
