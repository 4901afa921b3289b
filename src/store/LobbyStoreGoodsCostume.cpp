// LobbyStore: the costume tab (cards, detail panel, selection), the hero preview and the
// one-day goods card.
#include <string>

#include "battle/Player.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "player/BuffInfo.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/LobbyStoreGoodsText.h"
#include "store/PackageManager.h"
#include "store/StoreActions.h"
#include "store/StoreManager.h"

namespace {

// Draws the costume shop and keeps the player's choice in it. drawStoreCostume lays out the tab;
// its card, reset and category buttons carry callbacks that change selectedCostumeGoods,
// selectedCostume and costumeCategory, and the next draw reads those back. The selected package
// feeds the detail panel, while the costume found from its first reward feeds the ability texts
// and the hero preview. Texts and look settings live in the shared RXGraphics object, so each one
// has to be set before the draw call that uses it.
constexpr int kStoreGoodsCostumeGoodsRow = 26;
// Cards use frames 50 and 51, by column. The five categories take two frames each, 52 to 61, so
// category 3 is 58 unselected and 59 selected. A sixth category would run into 62 and 63, the card
// detail and the sold-out marks.
constexpr int kFramePanel = 46, kFrameReset = 47, kFramePurchase = 48, kFrameDetail = 49, kFrameCard = 50,
              kFrameCategory = 52, kFrameCardDetail = 62, kFrameSoldOut = 63;
constexpr int kObjHeroPlace = 3;
constexpr int kCostumeCategories = 5;
// Costume slots: 0 cap, 1 weapon, 2 accessory, 3 whole costume.
constexpr int kSlotCap = 0, kSlotWeapon = 1, kSlotAccessory = 2, kSlotCostume = 3;
constexpr float kHeroSize = 0.8f;
constexpr float kCardIconSize = 0.6f;
// The half distance of the two cards of a row from the screen's centre (design pixels).
constexpr float kCardHalfGap = 177.0f;

UserDataManager* storeGoodsCostumePlayer() { return UserDataManager::Instance(); }

// Looked up afresh on each call and null while there is no battle profile, so callers test the
// result before using it.
CostumeManager* costumes() {
    PlayerBattleInfo* profile = storeGoodsCostumePlayer()->getPlayerBattleInfo();
    return profile ? profile->getCostumeManager() : nullptr;
}

// Searches again from the start after each cut, so a text with two values loses both endings:
// "5.00 / 10.00" becomes "5 / 10", while "2.50" stays as it is.
std::string withoutZeroDecimals(std::string text) {
    for (std::size_t at = text.find(".00"); at != std::string::npos; at = text.find(".00")) text.erase(at, 3);
    return text;
}

// The costume's set abilities, name and value, into object pairs 3-4, 5-6 and 7-8 of a frame.
void setAbilities(RXGraphics* g, RXAnimationInfo* ani, int frame, CostumeInfo* costume) {
    if (!costume) return;
    int pair = 0;
    // Taken by reference because setDesc works on the costume's own entry, and valueText is read
    // from that same entry afterwards.
    for (BuffInfo& ability : costume->abilities) {
        const int type = ability.getInt(BuffInfo::TYPE);
        // An entry of type -1 is skipped without using up a pair, so the rest close up: types 5,
        // -1, 7 put 5 into objects 3 and 4, and 7 into objects 5 and 6.
        if (type == -1) continue;
        ability.setDesc();
        g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, frame, 3 + 2 * pair, LobbyManager::Instance()->getBuffName(type));
        g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, frame, 4 + 2 * pair, withoutZeroDecimals(ability.valueText));
        // Stops after objects 7 and 8, since the card detail frame uses objects 9 and up for the
        // price and the marks.
        if (++pair == 3) break;
    }
}

// Category 0 is the shop list, and 1 to 4 map to costumeLists[0] to [3]. There is no upper check
// here: doButtonCostumeTab is what keeps the category below kCostumeCategories. The result refers
// to the store's own list, not to a copy.
const std::vector<PackageInfo*>& costumeList(StoreManager* store, int category) {
    return category <= 0 ? store->costumeShopList : store->costumeLists[category - 1];
}

}  // namespace

void LobbyStore::doButtonCostumeSelect(PackageInfo* package) {
    if (!package) return;
    // The package stays selected even if it has no rewards or its costume is not found.
    // selectedCostume is then null, the detail panel shows the package's name and the hero keeps
    // the equipped look.
    selectedCostumeGoods = package;
    CostumeManager* manager = costumes();
    selectedCostume =
        manager && !package->rewards.empty() ? manager->findCostumeInfo(package->rewards[0]->itemId.getInt()) : nullptr;
    // The rest runs once per new package, because the flag is cleared at the end. It is cleared as
    // well when no costume was found, in which case seeCostume is not called.
    if (!package->isNew) return;
    StoreManager* store = storeGoodsCostumePlayer()->getStoreManager();
    if (selectedCostume) seeCostume(*store, selectedCostume->id);
    package->isNew = false;
}

// Both pointers are cleared together, as they describe one selection: the hero goes back to the
// equipped look and the detail panel to its empty form.
void LobbyStore::doButtonCostumeReset() {
    selectedCostumeGoods = nullptr;
    selectedCostume = nullptr;
}

void LobbyStore::doButtonCostumeTab(int category) {
    // A tap on the open category changes nothing, so the list keeps its scroll position. Switching
    // to another one resets the scroll but keeps the selection.
    if (category == costumeCategory || category < 0 || category >= kCostumeCategories) return;
    costumeCategory = category;
    setScroll(kStateCostume);
}

void LobbyStore::drawHero(const platform::Vec2& pos, unsigned char useHeroSheet) {
    RXGraphics* g = RXGraphics::Instance();
    PlayerBattleInfo* profile = storeGoodsCostumePlayer()->getPlayerBattleInfo();
    if (!profile) return;
    CostumeManager* manager = costumes();
    // Gives the look of the costume equipped in a slot, or the fallback if the slot is empty or
    // there is no manager. Cap, weapon and whole costume fall back to the profile's job values,
    // the accessory to 0.
    auto look = [manager](int slot, int fallback) {
        CostumeInfo* c = manager ? manager->getEquipCostumeInfo(slot) : nullptr;
        return c ? static_cast<int>(c->look) : fallback;
    };
    int cap = look(kSlotCap, profile->jobSnapshotBytes[0]);
    int weapon = look(kSlotWeapon, profile->jobSnapshotBytes[1]);
    int accessory = look(kSlotAccessory, 0);
    int whole = look(kSlotCostume, profile->jobLook);
    // The previewed costume takes its own slot (a whole costume brings its linked cap).
    if (CostumeInfo* c = selectedCostume) {
        switch (c->slot) {
            case kSlotCap:
                cap = c->look;
                break;
            case kSlotWeapon:
                weapon = c->look;
                break;
            case kSlotAccessory:
                accessory = c->look;
                break;
            case kSlotCostume:
                whole = c->look;
                // With linked at 12, costume 12 is looked up and its look replaces the equipped
                // cap. If linked is 0 or the costume is not found, the equipped cap stays.
                if (c->linked > 0 && manager)
                    if (CostumeInfo* linked = manager->findCostumeInfo(c->linked)) cap = linked->look;
                break;
            default:
                break;
        }
    }
    RXAnimationInfo* ani = nullptr;
    if (useHeroSheet)
        ani = g->findAnimation("hero1");
    else if (profile->heroActor)
        ani = profile->heroActor->animation;
    // Leaves before any look setting is touched, so this exit has nothing to put back.
    if (!ani) return;
    g->setAniSize(kHeroSize);
    g->setCostumeCapIdx(cap);
    g->setCostumeWeapon(weapon);
    g->setCostumeAccessory(accessory);
    g->setAniCostume(whole);
    g->setWingIdx(profile->equippedWing);
    g->drawAni(ani, pos, 0, &heroTicker, true);
    // The look settings stay on the shared graphics object after the draw, so they are put back
    // here or later animations would wear them. The wing's neutral value is -1, not 0. The size
    // goes to 1.0, not to what the caller had set.
    g->setAniCostume(0);
    g->setCostumeCapIdx(0);
    g->setCostumeWeapon(0);
    g->setCostumeAccessory(0);
    g->setWingIdx(-1);
    g->setAniSize(1.0f);
}

// Draws one card of a row. pos is the middle of the row, and the parity of index picks the side.
// All cards share the texts of frame 62, so a card must set its texts and draw them before the
// next card starts.
void LobbyStore::drawOneCostumeGoods(const platform::Vec2& pos, PackageInfo* package, int index,
                                     unsigned char enabled) {
    if (!package) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    LobbyManager* lobby = LobbyManager::Instance();
    const int card = kFrameCard + index % 2;
    g->drawButton(ani, kStoreGoodsCostumeGoodsRow, card, pos, [this, package](int) { doButtonCostumeSelect(package); },
                  {.active = enabled, .scroll = &costumeScroll});

    // The button frame is drawn at the row's middle, but the detail parts are shifted to the
    // card's side. At scale 2, index 3 moves them 354 pixels right and index 2 moves them 354
    // left.
    platform::Vec2 at(pos.x + (index % 2 ? kCardHalfGap : -kCardHalfGap) * g->scale, pos.y);
    CostumeManager* manager = costumes();
    CostumeInfo* costume =
        manager && !package->rewards.empty() ? manager->findCostumeInfo(package->rewards[0]->itemId.getInt()) : nullptr;
    const bool buyable = PackageManager::Instance()->isCanBuyType(package);
    g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 0, costume ? costume->name : package->name);
    setAbilities(g, ani, kFrameCardDetail, costume);
    // A priceItem of 0 means the price is a ready text, so priceText is shown and no price icon is
    // drawn. Otherwise the amount is formatted and the item's icon goes beside it.
    if (buyable) {
        g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 10,
                     package->priceItem == 0 ? package->priceText : storegoods::amountText(package->price));
    }
    // The detail frame's parts by what applies: price and new mark, or the owned marks.
    g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 0, nullptr);
    g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 2, nullptr);
    for (int obj = 3; obj <= 8; ++obj) g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, obj, nullptr);
    if (buyable) {
        g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 10, nullptr);
        if (package->isNew) g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 14, nullptr);
    } else {
        g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 12, nullptr);
        g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 13, nullptr);
    }
    if (selectedCostumeGoods == package) g->drawAniOneObj(ani, at, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 11, nullptr);
    // Objects 1 and 9 are not drawn above. They only mark the places of the costume icon and the
    // price icon.
    platform::Vec2 origin = at;
    if (costume)
        lobby->drawItemIcon(g->getObjPos(ani, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 1, &origin), costume->id, kCardIconSize, 1,
                            0, nullptr);
    if (buyable && package->priceItem != 0)
        lobby->drawItemIcon(g->getObjPos(ani, kStoreGoodsCostumeGoodsRow, kFrameCardDetail, 9, &origin), package->priceItem, 0.3f, 0, 0,
                            nullptr);
}

void LobbyStore::drawStoreCostume(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    StoreManager* store = storeGoodsCostumePlayer()->getStoreManager();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 p = goodsPoint();
    const bool input = inputEnabled != 0;
    PlayerBattleInfo* profile = storeGoodsCostumePlayer()->getPlayerBattleInfo();

    // 2. Panel, hero preview, reset.
    g->drawAniOneFrame(ani, p, kStoreGoodsCostumeGoodsRow, 0, nullptr);
    g->drawAniOneFrame(ani, p, kStoreGoodsCostumeGoodsRow, kFramePanel, nullptr);
    platform::Vec2 origin = p;
    if (profile && profile->heroActor) drawHero(g->getObjPos(ani, kStoreGoodsCostumeGoodsRow, kFramePanel, kObjHeroPlace, &origin), 0);
    g->drawButton(ani, kStoreGoodsCostumeGoodsRow, kFrameReset, p, [this](int) { doButtonCostumeReset(); }, {.active = input});

    // 3. The cards, two a row.
    const auto& list = costumeList(store, costumeCategory);
    const float rowHeight = storegoods::frameHeight(ani, kStoreGoodsCostumeGoodsRow, kFrameCard);
    // openList gives the top edge of the first row, while cards are placed by their centres, hence
    // the half row. With an edge at 300 and rows 160 high, the centres are 380, 540 and so on.
    float y = storegoods::openList(&costumeScroll, input) + rowHeight / 2.0f;
    // Each pass draws one row. With five packages the third pass draws index 4 alone, on the left.
    for (std::size_t i = 0; i < list.size(); i += 2, y += rowHeight) {
        drawOneCostumeGoods(platform::Vec2(p.x, y), list[i], static_cast<int>(i), input);
        if (i + 1 < list.size())
            drawOneCostumeGoods(platform::Vec2(p.x, y), list[i + 1], static_cast<int>(i + 1), input);
    }
    // Ends the clip openList began; without this the detail panel and the buttons would be cut to
    // the list's window.
    g->reSetClip();

    // 4. The detail panel of the selection and its purchase.
    if (PackageInfo* goods = selectedCostumeGoods) {
        CostumeInfo* costume = selectedCostume;
        g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, kFrameDetail, 0, costume ? costume->name : goods->name);
        setAbilities(g, ani, kFrameDetail, costume);
        g->setObjStr(ani, kStoreGoodsCostumeGoodsRow, kFrameDetail, 14,
                     goods->priceItem == 0 ? goods->priceText : storegoods::amountText(goods->price));
        g->drawAniOneFrame(ani, p, kStoreGoodsCostumeGoodsRow, kFrameDetail, nullptr);
        if (goods->priceItem != 0)
            lobby->drawItemIcon(g->getObjPos(ani, kStoreGoodsCostumeGoodsRow, kFrameDetail, 15, &origin), goods->priceItem, 0.35f, 0, 0,
                                nullptr);
        if (PackageManager::Instance()->isCanBuyType(goods)) {
            // The callback holds the package shown in the panel, so the purchase is for the goods
            // that were drawn with the button.
            g->drawButton(ani, kStoreGoodsCostumeGoodsRow, kFramePurchase, p, [this, goods](int) { doButtonCostumePurchase(goods); },
                          {.active = input});
        } else {
            g->drawAniOneObj(ani, p, kStoreGoodsCostumeGoodsRow, kFrameSoldOut, 0, nullptr);
            g->drawAniOneObj(ani, p, kStoreGoodsCostumeGoodsRow, kFrameSoldOut, 1, nullptr);
        }
    } else {
        // With nothing selected, only these parts of the detail frame are drawn, with a price of
        // "0", so no name or ability text from an earlier selection appears.
        for (int obj : {1, 2, 13}) g->drawAniOneObj(ani, p, kStoreGoodsCostumeGoodsRow, kFrameDetail, obj, nullptr);
        g->drawAniOneObjStr(ani, p, kStoreGoodsCostumeGoodsRow, kFrameDetail, 14, "0", nullptr);
    }

    // 5. Category buttons (the selected one a frame higher) and the header.
    for (int c = 0; c < kCostumeCategories; ++c)
        g->drawButton(ani, kStoreGoodsCostumeGoodsRow, kFrameCategory + 2 * c + (c == costumeCategory ? 1 : 0), p,
                      [this, c](int) { doButtonCostumeTab(c); }, {.active = input});
    drawGoodsHeader(true);
}

void LobbyStore::drawOneDayGoods(const platform::Vec2& pos, PackageInfo* package, int frame, unsigned char enabled) {
    // A day's goods look like a charge card of the frame.
    drawOneChargeGoods(pos, package, frame, enabled);
}
