// ArenaManager::drawPlayer: another player's army as the arena, guild and ranking screens show it.
#include <algorithm>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/GodWeaponManager.h"
#include "modes/ArenaManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Offsets from the figure's position for an unflipped army. At scale 0.7 and screen scale 1 the
// weapon is drawn 63 to the right and 14 up, and a flipped army has it 63 to the left.
constexpr float kGodWeaponOffsetX = 90.0f;
constexpr float kGodWeaponOffsetY = -20.0f;
constexpr float kPetOffsetX = -150.0f;
constexpr float kPetOffsetY = -280.0f;
// The figure stands in front of the card it is drawn on.
constexpr int kFigureOrderRaise = 20;
// Index of the value in the pet's record that is used as its costume.
constexpr int kPetCostumeValue = 4;

// The animation cached in a slot, looked up again when the name changed.
RXAnimationInfo* cached(RXAnimationInfo*& slot, const std::string& name) {
    // An empty name gives no animation and leaves the slot untouched.
    if (name.empty()) return nullptr;
    // Comparing names makes a changed look replace the cached animation. A null slot falls through
    // too, so a failed lookup is tried again on the next call.
    if (slot && slot->name == name) return slot;
    // Outside a battle the lobby's renderer holds the figures.
    PlayerManager* actors = PlayerManager::getActive();
    if (actors) {
        slot = actors->getPlayerAni(name);
    } else {
        RXGraphics* g = RXGraphics::Instance();
        slot = g->takeAnimation(name);
    }
    return slot;
}

}  // namespace

// Draws god weapon, pet and hero in that order. Without a loaded record or hero it returns before
// touching the renderer. Otherwise it ends by setting fixed defaults, not the caller's values, so
// a caller that goes on drawing must set its size again.
void ArenaManager::drawPlayer(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, float scale,
                              RXTicker* heroTicker, RXTicker*, RXTicker* godWeaponTicker, RXTicker* petTicker,
                              int motion) {
    if (!player || !player->isBattleDataLoaded() || !player->getHeroInfo()) return;
    RXGraphics* g = RXGraphics::Instance();
    const float unit = g->scale * scale;
    const float flip = g->aniFlip ? -1.0f : 1.0f;
    g->setAniSize(scale);

    PlayerBattleInfo* own = UserDataManager::Instance()->getPlayerBattleInfo();
    GodWeaponManager* weapons = own ? own->getGodWeaponManager() : nullptr;
    const int weapon = player->godWeaponIndex;
    // The record holds just an index, and the animation name is looked up in the user's own weapon
    // list. A negative index or one past the end draws no weapon.
    if (weapon >= 0 && weapons && weapon < static_cast<int>(weapons->godWeapons.size())) {
        PlayerInfo* record = weapons->godWeapons[static_cast<std::size_t>(weapon)].get();
        if (RXAnimationInfo* ani = cached(player->cachedAni[2], record->aniName))
            g->drawAni(ani, pos.x + flip * kGodWeaponOffsetX * unit, pos.y + kGodWeaponOffsetY * unit, 0,
                       godWeaponTicker);
    }
    if (PlayerInfo* pet = player->getPetInfo()) {
        if (RXAnimationInfo* ani =
                cached(player->cachedAni[3], GameManager::Instance()->getStrData(pet->getInt(0), 0))) {
            g->setAniCostume(pet->getInt(kPetCostumeValue));
            g->drawAni(ani, pos.x + flip * kPetOffsetX * unit, pos.y + kPetOffsetY * unit, 0, petTicker);
            g->setAniCostume(0);
        }
    }
    if (RXAnimationInfo* ani = cached(player->cachedAni[0], player->getHeroInfo()->aniName)) {
        // The hero has a size factor of its own, which the weapon and pet drawn above do not
        // share.
        g->setAniSize(kFigureHeroSize * scale);
        g->setCostumeCapIdx(player->capLook);
        g->setCostumeWeapon(player->weaponLook);
        g->setCostumeAccessory(player->accessoryLook);
        g->setWingIdx(player->wing);
        // A body costume above 0 wins over the job's look: costume 0 with job look 3 gives 3.
        g->setAniCostume(player->bodyCostume > 0 ? player->bodyCostume : player->jobLook);
        g->zNormal += kFigureOrderRaise;
        g->drawAni(ani, pos, std::max(0, motion), heroTicker);
    }
    // These settings are shared by later drawings, so the hero's look must not stay behind. For
    // the wing the value is -1, not 0.
    g->setAniCostume(0);
    g->setAniSize(1.0f);
    g->setCostumeCapIdx(0);
    g->setCostumeWeapon(0);
    g->setCostumeAccessory(0);
    g->setWingIdx(-1);
    g->setAniPause(false);
}
