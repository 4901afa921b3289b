// LobbyMain: the gear strip of the main tab, the slot-level badges and the gear information popups (20 and 36).
#include <algorithm>
#include <cstdio>

#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyMainGearLayout.h"
#include "player/ContentsOpenManager.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

using namespace lobbygear;

namespace {

// "velmarch_menu" row 0: frame 2 the strip (objects 0-8 the gear places, 9 rune, 10 god
// weapon, 11 wing), 18 and 19 the vehicle (and pet) places without and with pets, 5 the hero
// stat button; row 2 frame 0 the icon's hit area, row 3 frame 0 object 1 the lock, row 16 the
// equip effect.
constexpr int kStripRow = 0;
constexpr int kStripFrame = 2;
constexpr int kHeroStatFrame = 5;
constexpr int kVehicleFrame = 18;
constexpr int kVehiclePetFrame = 19;
constexpr int kRuneLockObject = 9;
constexpr int kGodWeaponLockObject = 10;
constexpr int kWingLockObject = 11;
constexpr int kPetLockObject = 0;
constexpr int kVehicleLockObjectWithPets = 2;
// The same number as kPetLockObject without a clash: this one belongs to frame 18, the pet's to
// frame 19. An object number has to be paired with its own frame.
constexpr int kVehicleLockObject = 0;
constexpr int kIconAreaRow = 2;
constexpr int kLockRow = 3;
constexpr int kLockObject = 1;
constexpr int kEquipEffectRow = 16;
constexpr int kGearInfoRow = 36;
constexpr int kGearInfoIconObject = 10;
constexpr float kStripIconSize = 0.8f;
constexpr float kStripBadgeSize = 0.7f;
constexpr float kGearInfoIconSize = 0.9f;
// The equip effect shakes the strip when it enters this frame.
constexpr int kEquipEffectHitFrame = 3;
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakePower = 10.0f;
const char* const kEquipSound = "equip0.mp3";
// The magic box's state while it shows a piece it opened: the equip effect waits.
constexpr int kMagicBoxShowingPiece = 3;
// Contents whose unlock record opens the gear-slot enchant and the pets.
constexpr int kContentGearSlots = 40;
constexpr int kContentPets = 42;
constexpr int kOpenValue = 7;

}  // namespace

namespace lobbygear {

// A missing manager or a missing record counts as closed, so callers need no null checks of their
// own.
bool contentOpen(int index) {
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    ContentsOpenInfo* info = contents ? contents->getContentsOpenInfo(index) : nullptr;
    return info && info->get(kOpenValue) > 0;
}

bool gearSlotContentOpen() { return contentOpen(kContentGearSlots); }

// The bonus is in ten-thousandths: a value of 1000 with a bonus of 250 gives 1000 + 1000 * 250 /
// 10000 = 1025. Multiplying before dividing keeps a bonus below 10000 from vanishing in
// whole-number arithmetic.
std::string statText(const RXInteger& value, const RXInteger& bonus) {
    return RXUtil::addComma(value + value * bonus / 10000);
}

// Writes one gear piece into the text objects of a panel; drawing the panel's frames is left to
// the caller. A level of -1 leaves the level text untouched. The bonus raises HP, attack and
// defence, but not attack speed or the extra abilities. gear must not be null.
void fillGearPanel(RXAnimationInfo* ani, const GearPanel& panel, GearInfo* gear, int level,
                   const RXInteger& bonus) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    auto typeName = [lobby](int type) { return lobby->getBuffName(type); };
    const int grade = gear->get(GearInfo::GRADE).getInt();
    const std::string colour = lobby->getGradeColorString(grade);
    const int row = panel.row;
    g->setObjStr(ani, row, panel.textFrame, panel.grade, "<c" + colour + ">" + lobby->getGradeTitle(grade) + "</c>");
    g->setObjStr(ani, row, panel.textFrame, panel.name, "<c" + colour + ">" + gear->name + "</c>");
    // Both have to be present: a panel without a level object has a negative index, and a caller
    // without a level to show passes -1.
    if (panel.level >= 0 && level >= 0) {
        g->setObjStr(ani, row, panel.textFrame, panel.level,
                     RXUtil::replaceString(RXStringTable::text(kSlotLevelText), "[num]", std::to_string(level)));
    }
    // Up to five lines: HP, ATT, DEF or attack speed, and two extra abilities in value order.
    std::vector<std::pair<std::string, std::string>> lines;
    lines.emplace_back(typeName(kTypeHp), statText(gear->get(GearInfo::HP).get(), bonus));
    lines.emplace_back(typeName(kTypeAtt), statText(gear->get(GearInfo::ATTACK).get(), bonus));
    // The third line holds one value, and defence wins when a piece has both defence and speed.
    if (gear->get(GearInfo::DEFENCE) != 0) {
        lines.emplace_back(typeName(kTypeDef), statText(gear->get(GearInfo::DEFENCE).get(), bonus));
    } else if (gear->get(GearInfo::SPEED) != 0) {
        char text[32];
        // Speed is stored in ten-thousandths, so 2500 reads as +0.250.
        std::snprintf(text, sizeof text, "+%.3f", gear->get(GearInfo::SPEED).getInt() / 10000.0);
        lines.emplace_back(typeName(kTypeSpeed), text);
    } else {
        // The blank pair holds the third place, so that the extra abilities start on the fourth
        // line for a piece with neither value.
        lines.emplace_back(std::string(), std::string());
    }
    // Stops when the panel is full: further extra abilities with a value are left out, and those
    // at zero or below take up no line.
    for (int value = GearInfo::EXTRA_FIRST; value <= GearInfo::EXTRA_LAST && lines.size() < kPanelLines; ++value) {
        const int extra = gear->get(value).getInt();
        if (extra <= 0) continue;
        char text[32];
        // Hundredths of a percent: 1250 reads as +12.50%.
        std::snprintf(text, sizeof text, "+%.2f%%", extra / 100.0);
        // The names lie in the string table in the same order as the values, so the value's
        // distance from EXTRA_FIRST selects the text. A new ability must be added at the same
        // place in both.
        lines.emplace_back(RXStringTable::text(kExtraAbilityFirstText + value - GearInfo::EXTRA_FIRST), text);
    }
    // Pads with empty pairs, so that unused lines are written as blanks and do not keep the texts
    // of another piece.
    lines.resize(kPanelLines);
    for (int i = 0; i < static_cast<int>(kPanelLines); ++i) {
        g->setObjStr(ani, row, panel.textFrame, panel.firstLine + 2 * i, lines[static_cast<std::size_t>(i)].first);
        g->setObjStr(ani, row, panel.textFrame, panel.firstLine + 2 * i + 1,
                     lines[static_cast<std::size_t>(i)].second);
    }
}

}  // namespace lobbygear

namespace {

// The texts of popup 36. A sheet's replacement text is shown once, so the popup writes them
// again every frame it draws.
void writeGearInfoEnchantTexts(LobbyMain* main) {
    // Chooses among three layouts: the plain panel while the slot content is closed, a single
    // panel at the top level, otherwise the current and the next level side by side.
    // drawGearInfoEnchantPopup tests the same two conditions to pick its frames, so both places
    // must change together or texts go to frames that are not drawn.
    GearInfo* gear = main->popupGear;
    GearSlotInfo* slot = main->enchantSlotInfo;
    if (!main->menu2Ani || !gear || !slot) return;
    const int level = slot->get(GearSlotInfo::LEVEL).getInt();
    if (!gearSlotContentOpen()) {
        fillGearPanel(main->menu2Ani, kPlainPanel, gear, -1, RXInteger(0));
    } else if (slot->isMaxLevel()) {
        fillGearPanel(main->menu2Ani, kMaxPanel, gear, level, slot->get(GearSlotInfo::BONUS).get());
    } else {
        fillGearPanel(main->menu2Ani, kCurrentPanel, gear, level, slot->get(GearSlotInfo::BONUS).get());
        // The next level is shown as if reached: a slot at level 4 fills this panel with level 5
        // and NEXT_BONUS, while the piece's own values stay the same.
        fillGearPanel(main->menu2Ani, kNextPanel, gear, level + 1, slot->get(GearSlotInfo::NEXT_BONUS).get());
    }
}

}  // namespace

// --- The strip

void LobbyMain::drawGearShake() {
    // Picks a new sideways offset for the strip every frame while the shake lasts. drawGears
    // starts it from the equip effect and adds gearShakeX to the strip's position.
    if (!gearShakeOn) return;
    RXGraphics* g = RXGraphics::Instance();
    gearShakeTime -= g->frameTime;
    const int r = RXRandomUtility::getRandomIntValue(0, 99, RXRandomUtility::m_randomEngine);
    // About half of the draws make c negative, and those frames get offset 0 below. With a power
    // of 10 the others get a value from 0 to 9, so the strip jumps to the right and back, not to
    // both sides.
    const int c = static_cast<int>(gearShakePower * (r >= 50 ? 1.0f : -1.0f));
    gearShakeX = c >= 1 ? static_cast<float>(RXRandomUtility::getRandomIntValue(0, c - 1, RXRandomUtility::m_randomEngine))
                        : 0.0f;
    if (gearShakeTime < 0.0f) {
        // Reset together with the flag, since this method returns early from now on and a leftover
        // offset would keep the strip displaced.
        gearShakeX = 0.0f;
        gearShakeOn = 0;
    }
}

// Draws the strip from back to front: frames, worn pieces, locks, then the touch areas of the
// growth screens. Positions come from the sheet's objects, measured from one shared origin, so
// pieces, locks and touch areas move together.
void LobbyMain::drawGears(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni || !accountProfile) return;
    LobbyManager* lobby = LobbyManager::Instance();
    const bool pets = contentOpen(kContentPets);
    // The shake is in design pixels and is scaled here; whatever takes its place from this point
    // shakes along.
    platform::Vec2 at(g->centerX + gearShakeX * g->scale, g->centerY);
    g->setAniShader(1);
    g->drawAniOneFrame(menuAni, at, kStripRow, kStripFrame, nullptr);
    g->drawAniOneFrame(menuAni, at, kStripRow, pets ? kVehiclePetFrame : kVehicleFrame, nullptr);
    // The shader setting stays in force until changed, so it is put back before the icons are
    // drawn.
    g->setAniShader(0);

    MagicBoxManager* box = UserDataManager::Instance()->getMagicBoxManager();
    // While the box shows its piece the effect is held back, and the slot is drawn below as an
    // ordinary icon.
    const bool boxShowing = box && box->state == kMagicBoxShowingPiece;
    for (int j = 0; j < PlayerBattleInfo::kGearSlots; ++j) {
        // Points into the account profile; the button below captures this pointer and hands it to
        // the popup.
        GearInfo* gear = &accountProfile->getGear(j);
        if (!gear->isPresent()) continue;
        // A fresh copy for each lookup, because getObjPos takes its origin by pointer while at is
        // needed unchanged for the next slot.
        platform::Vec2 origin = at;
        const platform::Vec2 pos = g->getObjPos(menuAni, kStripRow, kStripFrame, j, &origin);
        // The effect stands in for the icon, its badge and its button, so the slot cannot be
        // tapped until the animation has ended.
        if (j == equipEffectSlot && !boxShowing) {
            const float keep = g->aniSize;
            g->setAniSize(kStripIconSize);
            const bool ended = g->drawAni(menuAni, pos, kEquipEffectRow, &equipEffectTicker);
            g->setAniSize(keep);
            // The hit is tied to the moment the ticker enters the frame. Testing the frame number
            // alone would restart the shake and the sound on each screen frame that the animation
            // stays there.
            if (equipEffectTicker.frameChanged && equipEffectTicker.frame == kEquipEffectHitFrame) {
                gearShakeOn = 1;
                gearShakeTime = kShakeSeconds;
                gearShakePower = kShakePower;
                RXSound::Instance()->playEffect(kEquipSound);
                equipEffectTicker.frameChanged = 0;
            }
            // -1 matches no slot, so the normal icon returns with the next frame.
            if (ended) equipEffectSlot = -1;
            continue;
        }
        lobby->drawGearIcon(pos, gear, kStripIconSize, 1, 1);
        GearSlotInfo* slot = &accountProfile->getGearSlot(j);
        // The slot-level badge stands in the icon's top right corner: it goes first, so the
        // button's notice dot on that corner is drawn over it, not hidden under it.
        if (accountProfile->gearSlotOpen) drawGearSlotUpgradeIcon(pos, gear, slot, kStripBadgeSize, false);
        // Read after the badge call on purpose of order: drawGearSlotUpgradeIcon leaves the size
        // at 1, and that is then the value restored. The strip size is set for the button because
        // its touch area has to match the smaller icon.
        const float keep = g->aniSize;
        g->setAniSize(kStripIconSize);
        g->drawEmptyButton(
            menuAni, kIconAreaRow, 0, 0, pos, [this, gear](int) { doButtonShowGearInfoEnchantPopup(gear); },
            enabled != 0, nullptr, slot->badge != 0, 0, 0);
        g->setAniSize(keep);
    }

    // The locks of the equipment contents not open yet, each at its own item's place.
    auto lock = [&](int frame, int object) {
        // The place comes from the strip's frame, whereas the lock picture is an object of another
        // row, drawn at that place.
        platform::Vec2 origin = at;
        const platform::Vec2 pos = g->getObjPos(menuAni, kStripRow, frame, object, &origin);
        g->drawAniOneObj(menuAni, pos, kLockRow, 0, kLockObject, nullptr);
    };
    GodWeaponManager* weapons = accountProfile->getGodWeaponManager();
    VehicleManager* vehicles = accountProfile->getVehicleManager();
    PetManager* petRecord = accountProfile->getPetManager();
    if (!accountProfile->runeOpen) lock(kStripFrame, kRuneLockObject);
    // A missing manager is treated like closed content, so the lock is shown in that case too.
    if (!weapons || !weapons->contentOpen) lock(kStripFrame, kGodWeaponLockObject);
    if (!accountProfile->wingOpen) lock(kStripFrame, kWingLockObject);
    if (pets) {
        // Vehicle and pet have their own frame once pets are open. The same pets flag chose the
        // frame drawn above, so the lock lands on a place that is really on screen.
        if (!vehicles || !vehicles->contentOpen) lock(kVehiclePetFrame, kVehicleLockObjectWithPets);
        if (!petRecord || !petRecord->open) lock(kVehiclePetFrame, kPetLockObject);
    } else if (!vehicles || !vehicles->contentOpen) {
        lock(kVehicleFrame, kVehicleLockObject);
    }

    // The growth contents' places are their screens' shortcuts: each opens its screen, or
    // tells what unlocks it while its content is closed; back returns to the main tab.
    auto shortcut = [&](int frame, int object, void (LobbyMain::*open)(unsigned char)) {
        // Uses the lock's frame and object numbers, which mark the item's place whether or not a
        // lock was drawn there.
        platform::Vec2 origin = at;
        const platform::Vec2 pos = g->getObjPos(menuAni, kStripRow, frame, object, &origin);
        const float keep = g->aniSize;
        g->setAniSize(kStripIconSize);
        // open is a member function pointer captured by value, so one lambda serves the different
        // screens.
        g->drawEmptyButton(
            menuAni, kIconAreaRow, 0, 0, pos, [this, open](int) { (this->*open)(1); }, enabled != 0, nullptr, false, 0,
            0);
        g->setAniSize(keep);
    };
    shortcut(kStripFrame, kRuneLockObject, &LobbyMain::doButtonShowRuneMenu);
    shortcut(kStripFrame, kGodWeaponLockObject, &LobbyMain::doButtonShowGodWeaponInfoPopup);
    shortcut(kStripFrame, kWingLockObject, &LobbyMain::doButtonShowWingInfoPopup);
    if (pets) {
        shortcut(kVehiclePetFrame, kVehicleLockObjectWithPets, &LobbyMain::doButtonShowVechiclePopup);
        shortcut(kVehiclePetFrame, kPetLockObject, &LobbyMain::doButtonShowPetInfoPopup);
    } else {
        shortcut(kVehicleFrame, kVehicleLockObject, &LobbyMain::doButtonShowVechiclePopup);
    }

    // The hero stat sheet (popup 21).
    g->drawButton(menuAni, kStripRow, kHeroStatFrame, at, [this](int) { doButtonShowHeroStatPopup(); },
                  {.active = enabled});
}

// --- The slot-level badge ("velmarch_menu2" row 8, one frame per grade, the level in object 2)

void LobbyMain::drawGearSlotUpgradeIcon(platform::Vec2 pos, GearInfo* gear, GearSlotInfo* slot, float size,
                                        bool popupScaled) {
    // An absent piece falls back to frame 0 and an absent slot to level 0, so both pointers may be
    // null.
    const int frame = gear && gear->isPresent() ? gear->get(GearInfo::GRADE).getInt() : 0;
    const int level = slot ? slot->get(GearSlotInfo::LEVEL).getInt() : 0;
    drawGearSlotUpgradeIcon(pos, frame, level, size, popupScaled);
}

// Does the drawing for both overloads; popup 36 calls it directly to show a level that the slot
// has not reached yet.
void LobbyMain::drawGearSlotUpgradeIcon(platform::Vec2 pos, int frame, int level, float size, bool popupScaled) {
    if (!menu2Ani) return;
    RXGraphics* g = RXGraphics::Instance();
    // Inside a popup the badge must grow and shrink with the opening motion, hence the factor:
    // size 1 at a popup scale of 0.5 is drawn at half size.
    g->setAniSize(popupScaled ? size * popupScale : size);
    // Badges of one grade share this text object, so the level is written immediately before the
    // drawing.
    g->setObjStr(menu2Ani, kBadgeRow, frame, kBadgeTextObject, std::to_string(level));
    g->drawAniOneFrame(menu2Ani, pos, kBadgeRow, frame, nullptr);
    // Restores a fixed value, not the size found on entry: the popup's scale inside a popup, 1
    // elsewhere. A caller working at another size has to set it again.
    g->setAniSize(popupScaled ? popupScale : 1.0f);
}

// --- Popup 20 (nothing opens it) and the shared close

void LobbyMain::doButtonHideGearInfoPopup() { hidePopup(-1, 1, 0); }

void LobbyMain::doButtonShowGearInfoPopup(GearInfo* gear) {
    if (!gear) return;
    showPopup(0, 0);
    drawState = kPopupGearInfo;
    popupGear = gear;
    if (menuAni) fillGearPanel(menuAni, kGearInfoPanel, gear, -1, RXInteger(0));
}

void LobbyMain::drawGearInfoPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // Drops the buttons registered earlier in the frame, so that taps reach the popup and not the
    // lobby behind it.
    g->resetButton();
    if (menuAni && popupGear) {
        const platform::Vec2 centre(g->centerX, g->centerY);
        g->setAniSize(popupScale);
        g->setAlphaF(popupScale);
        // Written again for each drawn frame, because a replacement text on a sheet lasts for one
        // showing.
        fillGearPanel(menuAni, kGearInfoPanel, popupGear, -1, RXInteger(0));
        g->drawAniOneFrame(menuAni, centre, kGearInfoRow, 0, nullptr);
        platform::Vec2 origin = centre;
        const platform::Vec2 icon = g->getObjPos(menuAni, kGearInfoRow, 0, kGearInfoIconObject, &origin);
        LobbyManager::Instance()->drawGearIcon(icon, popupGear, kGearInfoIconSize, 1, 0);
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHideGearInfoPopup(); },
                           enabled != 0, nullptr, 0, 0);
        g->drawButton(menuAni, kGearInfoRow, 1, centre, [this](int) { doButtonHideGearInfoPopup(); },
                      {.active = enabled});
        g->setAniSize(1.0f);
        g->setAlphaF(1.0f);
    }
    // Outside the check above, so the popup can still be closed with the back button when the
    // sheet or the piece is missing.
    g->setBackButtonAction([this](int) { doButtonHideGearInfoPopup(); }, enabled);
    // True once the closing motion has finished; until then drawState stays set, so that the
    // fading popup goes on being drawn.
    if (getPopupScale()) drawState = 0;
}

// --- Popup 36: one worn piece with its slot's enchant

void LobbyMain::doButtonShowGearInfoEnchantPopup(GearInfo* gear) {
    // Without a piece or a profile nothing opens, so the slot pointer set below is valid whenever
    // the popup has been opened here.
    if (!gear || !accountProfile) return;
    showPopup(0, 0);
    drawState = kPopupGearInfoEnchant;
    popupGear = gear;
    // The slot number is data of the piece and is used as an index, so it is forced into the range
    // of existing slots.
    enchantSlot = std::clamp(gear->get(GearInfo::SLOT).getInt(), 0, PlayerBattleInfo::kGearSlots - 1);
    enchantSlotInfo = &accountProfile->getGearSlot(enchantSlot);
    writeGearInfoEnchantTexts(this);
}

// Draws popup 36 in one of the layouts that writeGearInfoEnchantTexts fills, then handles the end
// of the closing motion, where popupResult decides between a return to the lobby and the slot
// enchant popup.
void LobbyMain::drawGearInfoEnchantPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const platform::Vec2 centre(g->centerX, g->centerY);
    auto close = [this](int) { doButtonHideGearInfoPopup(); };
    if (menu1Ani)
        g->drawEmptyButton(menu1Ani, kTouchAreaRow, kTouchAreaFrame, 0, centre, close, enabled != 0, nullptr, false, 0,
                           1);
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    if (menu2Ani && popupGear && enchantSlotInfo) {
        writeGearInfoEnchantTexts(this);
        LobbyManager* lobby = LobbyManager::Instance();
        GearSlotInfo* slot = enchantSlotInfo;
        const int grade = popupGear->get(GearInfo::GRADE).getInt();
        const int level = slot->get(GearSlotInfo::LEVEL).getInt();
        if (gearSlotContentOpen()) {
            const bool max = slot->isMaxLevel();
            // The layouts for the top level and for lower levels are each three consecutive
            // frames; the third one holds the icon places, which is why first + 2 is used for the
            // lookups.
            const int first = max ? kMaxFirstFrame : kFirstFrame;
            for (int f = 0; f < 3; ++f) g->drawAniOneFrame(menu2Ani, centre, kInfoRow, first + f, nullptr);
            platform::Vec2 origin = centre;
            const platform::Vec2 now = g->getObjPos(menu2Ani, kInfoRow, first + 2, kCurrentIconObject, &origin);
            lobby->drawGearIcon(now, popupGear, 1.0f, 1, 0);
            // After the icon, so that the level badge lies on top of it.
            drawGearSlotUpgradeIcon(now, grade, level, 1.0f, true);
            if (!max) {
                // Set anew before each lookup, as getObjPos was given a pointer to it.
                origin = centre;
                const platform::Vec2 next = g->getObjPos(menu2Ani, kInfoRow, first + 2, kNextIconObject, &origin);
                lobby->drawGearIcon(next, popupGear, 1.0f, 1, 0);
                // The badge previews the next level with the same grade, since enchanting belongs
                // to the slot and leaves the piece as it is.
                drawGearSlotUpgradeIcon(next, grade, level + 1, 1.0f, true);
            }
            const int enchantFrame = max ? kMaxEnchantFrame : kEnchantFrame;
            // A second condition besides gearSlotContentOpen: the full layout can be visible while
            // the profile's own flag is still off. The button then appears locked but keeps its
            // action, because doButtonShowGearSlotEnchantPopup answers with the unlock condition.
            const bool unlocked = accountProfile && accountProfile->gearSlotOpen;
            if (!unlocked) g->setAniShader(1);
            g->drawButton(menu2Ani, kInfoRow, enchantFrame, centre, [this](int) { doButtonShowGearSlotEnchantPopup(); },
                          {.active = enabled, .dot = accountProfile ? accountProfile->gearSlotBadge : 0});
            // Switched back before the lock and the close button, which are drawn without the
            // shader.
            g->setAniShader(0);
            if (!unlocked) {
                origin = centre;
                const platform::Vec2 lockAt = g->getObjPos(menu2Ani, kInfoRow, enchantFrame, 0, &origin);
                g->drawAniOneFrame(menu2Ani, lockAt, kInfoRow, kEnchantLockFrame, nullptr);
            }
            g->drawButton(menu2Ani, kInfoRow, max ? kMaxCloseFrame : kCloseFrame, centre, close, {.active = enabled});
        } else {
            g->drawAniOneFrame(menu2Ani, centre, kInfoRow, kPlainFrame, nullptr);
            platform::Vec2 origin = centre;
            const platform::Vec2 icon = g->getObjPos(menu2Ani, kInfoRow, kPlainFrame, kPlainIconObject, &origin);
            lobby->drawGearIcon(icon, popupGear, 1.0f, 1, 0);
            g->drawButton(menu2Ani, kInfoRow, kPlainCloseFrame, centre, close, {.active = enabled});
        }
    }
    g->setBackButtonAction(close, enabled);
    // Size and alpha are global to the drawing, so they go back to 1 or the popup's fade would
    // spread to whatever follows.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (getPopupScale()) {
        // 1 is the result given by the enchant button and -1 the one from closing. The next popup
        // starts here, after the old one has gone, so the two motions do not overlap.
        if (popupResult == 1) {
            showPopup(0, 0);
            drawState = kPopupGearSlotEnchant;
        } else {
            drawState = 0;
        }
    }
}

void LobbyMain::doButtonShowGearSlotEnchantPopup() {
    if (!accountProfile || !accountProfile->gearSlotOpen) {
        // Tells what opens the content and leaves this popup as it is.
        UserDataManager::Instance()->getContentsOpenManager()->setOpenDescStrPopup(kContentGearSlots);
        return;
    }
    // popupArg names the view wanted from the next popup. It is set before the close begins, and
    // the result 1 makes drawGearInfoEnchantPopup open that popup when the motion ends.
    popupArg = kEnchantView;
    hidePopup(1, 1, 0);
}
