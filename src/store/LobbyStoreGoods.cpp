// LobbyStore: the goods tabs' layout and buy actions, the charge tab and the package tab.
// (The costume tab, the hero preview and the one-day card are LobbyStoreGoodsCostume.cpp's.)
//
// Index of this file
// [SECTION] sheets, layout points, states
// [SECTION] buy actions
// [SECTION] charge tab
// [SECTION] package tab

#include <algorithm>
#include <string>

#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/LobbyStoreGoodsText.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

constexpr int kGoodsRow = 26;
constexpr int kFrameBackground = 0;
constexpr int kFrameHeader = 1;
// Header objects: Pemberlo, diamonds and gold texts with their icons.
constexpr int kObjPemberloIcon = 4, kObjPemberlo = 5, kObjJewelIcon = 7, kObjJewel = 8, kObjGoldIcon = 10,
              kObjGold = 11;
// The charge list: the section heads, the further row of section B, and the cards of each
// section as (frame, item-shop entry).
constexpr int kFrameSectionA = 9, kFrameSectionB = 16, kFrameSectionC = 23, kFrameSectionBRow = 4;
struct Card {
    int frame;
    int entry;
};
constexpr Card kAdCards[] = {{10, 6}, {11, 7}, {12, 8}};
constexpr Card kJewelCards[] = {{17, 12}, {18, 13}, {19, 14}};
constexpr Card kJewelCards2[] = {{20, 15}, {21, 16}, {22, 17}};
constexpr Card kGoldCards[] = {{24, 18}, {25, 19}, {26, 20}};
// The frames whose heights chargeShopGoScroll sums, per section index 0 to 5.
constexpr int kSectionFrames[6][2] = {{2, 3}, {9, -1}, {16, 17}, {23, -1}, {29, 30}, {33, 34}};
// Card objects.
constexpr int kObjAmount = 4, kObjPrice = 5, kObjPriceIcon = 6, kObjAdAmount = 7, kObjFreeJewel = 8,
              kObjFreeJewelBonus = 12, kObjBuysLeft = 5;
// The charge list's window: under the header, and above the tab buttons that stand over the
// bottom bar (design pixels; the package list's window ends at the same height).
constexpr float kChargeTop = 90.0f, kChargeBottom = 350.0f;
constexpr float kOverscroll = 80.0f;

// "Package1": card frames of row 1, the buy button and texts of row 2, the category buttons of
// row 4, the large card's parts (row 5) and the category-1 card's (row 6).
constexpr int kPackageCardRow = 1, kPackagePartsRow = 2, kPackageTabRow = 4, kLargeRow = 5, kGrowthRow = 6;
constexpr int kPartAmount = 1, kPartBuy = 2, kPartBonus = 4, kPartLabel = 5, kPartBuysLeft = 8;
constexpr int kLargeLabel = 0, kLargeBuy = 1, kLargeBuysLeft = 2;
constexpr int kGrowthBuy = 0, kGrowthBuysLeft = 1;
constexpr int kGrowthCategory = 1;
// The package list's window: from 100 (190 with category buttons) below the panel to 350 above
// the bottom of the screen.
constexpr float kPackageTop = 100.0f, kPackageTopWithTabs = 190.0f, kPackageBottom = 350.0f;
constexpr int kTextBuysLeft = 1497;
// The ad-pass and blessing packages the lobby's shortcuts scroll to (three ids from each).
constexpr int kAdPassFirst = 500202, kBlessingFirst = 500205;
// A unit's information button ("velmarch_menu" row 80 frame 2).
constexpr int kUnitInfoRow = 80, kUnitInfoFrame = 2;
constexpr float kRewardIconSize = 0.55f;

UserDataManager* player() { return UserDataManager::Instance(); }
StoreManager* storeState() { return player()->getStoreManager(); }

int rowFrames(const RXAnimationInfo* ani, int row) {
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return 0;
    return static_cast<int>(ani->rows[static_cast<std::size_t>(row)].frames.size());
}

// A one-item list of the given height in a window.
void layoutList(RXGraphics* g, SCROLL* s, float top, float bottom, float height) {
    const float view = std::max(0.0f, bottom - top);
    g->setScroll(s, 1, static_cast<int>(top), static_cast<int>(height), 0, static_cast<int>(kOverscroll * g->scale),
                 static_cast<int>(view), 0, 0, false, 0, 1.0f);
    // The list stands in place from its first frame.
    s->shown = s->target;
    s->windowX = 0.0f;
    s->windowY = top;
    s->windowW = g->width;
    s->windowH = view;
}

}  // namespace

// [SECTION] sheets, layout points, states

RXAnimationInfo* LobbyStore::goodsAni() {
    RXGraphics* g = RXGraphics::Instance();
    if (!m_goodsAni || g->aniSlotOf(m_goodsAni) < 0) {
        m_goodsAni = g->findAnimation("velmarch_menu1");
        if (!m_goodsAni) m_goodsAni = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    }
    return m_goodsAni;
}

RXAnimationInfo* LobbyStore::packageSheet() {
    RXGraphics* g = RXGraphics::Instance();
    if (!packageAni || g->aniSlotOf(packageAni) < 0) {
        packageAni = g->findAnimation("Package1");
        if (!packageAni) packageAni = g->loadAniData("Package1", g->scale, true, false, true);
    }
    return packageAni;
}

platform::Vec2 LobbyStore::goodsPoint() const {
    RXGraphics* g = RXGraphics::Instance();
    const float top = panelPoint.y != 0.0f ? std::max(panelPoint.y, headerEdge) : LobbyMain::kHeaderHeight * g->scale;
    return platform::Vec2(g->centerX, top);
}

void LobbyStore::setScroll(int goodsState) {
    RXGraphics* g = RXGraphics::Instance();
    const float sc = g->scale;
    const platform::Vec2 p = goodsPoint();
    switch (goodsState) {
        case kStateCharge: {
            RXAnimationInfo* ani = goodsAni();
            const float height =
                storegoods::frameHeight(ani, kGoodsRow, kFrameSectionA) + storegoods::frameHeight(ani, kGoodsRow, kFrameSectionB) +
                storegoods::frameHeight(ani, kGoodsRow, kFrameSectionC) + storegoods::frameHeight(ani, kGoodsRow, kFrameSectionBRow);
            layoutList(g, &chargeScroll, p.y + kChargeTop * sc, g->height - kChargeBottom * sc, height);
            break;
        }
        case kStatePackage:
            setScrollPackage(0);
            break;
        case kStateCostume: {
            StoreManager* store = storeState();
            const auto& list = costumeCategory == 0 ? store->costumeShopList : store->costumeLists[costumeCategory - 1];
            const int rows = (static_cast<int>(list.size()) + 1) / 2;
            const float rowHeight = storegoods::frameHeight(goodsAni(), kGoodsRow, 50);
            layoutList(g, &costumeScroll, p.y + 530.0f * sc, g->height - 480.0f * sc, rowHeight * rows);
            break;
        }
        default:
            break;
    }
}

// [SECTION] buy actions

void LobbyStore::doButtonBuyGoods(PackageInfo* package) {
    if (!package) return;
    if (package->priceItem == 0) {
        storeState()->doCheckBeforePurchasePackage(package);
        return;
    }
    // The check tells a shortfall itself.
    if (!PackageManager::Instance()->isCanBuyGoods(package, true)) return;
    LobbyManager::Instance()->doItemUseYesNoPopup(package->priceItem, package->price,
                                                  [package] { PackageManager::Instance()->doRewardGoods(package); });
}

void LobbyStore::doButtonAdBuyGoods(PackageInfo* package) {
    if (!package || !PackageManager::Instance()->isCanBuyGoods(package, true)) return;
    // The ad may end after a new login rebuilt the catalogue: the package is found again by id.
    const int id = package->id;
    LobbyManager::Instance()->showAD(
        [this, id] {
            if (PackageInfo* p = PackageManager::Instance()->getPackage(id)) doADBuyReward(p);
        },
        "ChargeShop AD Charge Goods");
}

void LobbyStore::doADBuyReward(PackageInfo* package) { PackageManager::Instance()->doRewardGoods(package); }

// [SECTION] charge tab

void LobbyStore::chargeShopGoScroll(int section) {
    chargeSection = section;
    RXAnimationInfo* ani = goodsAni();
    float offset = 0.0f;
    for (int i = 0; i < section && i < 6; ++i)
        for (int f : kSectionFrames[i]) offset += storegoods::frameHeight(ani, kGoodsRow, f);
    chargeScroll.target = static_cast<float>(chargeScroll.start) - offset;
}

void LobbyStore::drawOneChargeGoods(const platform::Vec2& pos, PackageInfo* package, int frame, unsigned char enabled) {
    if (!package) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    const auto& rewards = package->rewards;
    if (!rewards.empty() && rewards[0]->itemId == ItemInfo::BONUS_JEWEL) {
        // Free diamonds: the amount and its bonus (the second reward), in the display text the
        // other cards beside them use (a bare "x10000" beside "x5,000" reads wrong).
        const std::string amount = "x" + storegoods::amountText(rewards[0]->amount);
        g->setObjStr(ani, kGoodsRow, frame, kObjAmount, amount);
        g->setObjStr(ani, kGoodsRow, frame, kObjFreeJewel, amount);
        if (rewards.size() > 1)
            g->setObjStr(ani, kGoodsRow, frame, kObjFreeJewelBonus, "x" + storegoods::amountText(rewards[1]->amount));
    } else if (!rewards.empty()) {
        g->setObjStr(ani, kGoodsRow, frame, kObjAmount, "x" + storegoods::amountText(rewards[0]->amount));
    }
    g->setObjStr(ani, kGoodsRow, frame, kObjPrice,
                 package->priceItem == 0 ? package->priceText : storegoods::amountText(package->price));
    g->drawButton(ani, kGoodsRow, frame, pos, [this, package](int) { doButtonBuyGoods(package); },
                  {.active = enabled, .scroll = &chargeScroll});
    if (package->priceItem != 0) {
        platform::Vec2 origin = pos;
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(ani, kGoodsRow, frame, kObjPriceIcon, &origin),
                                               package->priceItem, 0.35f, 0, 0, nullptr);
    }
}

void LobbyStore::drawOneADChargeGoods(const platform::Vec2& pos, PackageInfo* package, int frame,
                                      unsigned char enabled) {
    if (!package) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    if (!package->rewards.empty()) {
        const std::string amount = "x" + storegoods::amountText(package->rewards[0]->amount);
        g->setObjStr(ani, kGoodsRow, frame, kObjAmount, amount);
        g->setObjStr(ani, kGoodsRow, frame, kObjAdAmount, amount);
    }
    g->setObjStr(ani, kGoodsRow, frame, kObjBuysLeft,
                 std::to_string(package->buyLimit - package->buyCount) + "/" + std::to_string(package->buyLimit));
    g->drawButton(ani, kGoodsRow, frame, pos, [this, package](int) { doButtonAdBuyGoods(package); },
                  {.active = enabled, .scroll = &chargeScroll});
}

void LobbyStore::drawStoreCharge(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    StoreManager* store = storeState();
    const platform::Vec2 p = goodsPoint();
    const bool input = inputEnabled != 0;
    g->drawAniOneFrame(ani, p, kGoodsRow, kFrameBackground, nullptr);

    const float top = storegoods::openList(&chargeScroll, input);
    const auto& list = store->itemShopList;
    auto goods = [&](int entry) -> PackageInfo* {
        return entry >= 0 && entry < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(entry)] : nullptr;
    };
    // Each section moves down by its head's height and draws the head and its cards there.
    float y = top;
    auto sectionAt = [&](int head, const Card* cards, bool ad) {
        y += storegoods::frameHeight(ani, kGoodsRow, head);
        const platform::Vec2 at(p.x, y);
        if (head != kFrameSectionBRow) g->drawAniOneFrame(ani, at, kGoodsRow, head, nullptr);
        for (int k = 0; k < 3; ++k) {
            if (ad)
                drawOneADChargeGoods(at, goods(cards[k].entry), cards[k].frame, input);
            else
                drawOneChargeGoods(at, goods(cards[k].entry), cards[k].frame, input);
        }
    };
    sectionAt(kFrameSectionA, kAdCards, true);
    sectionAt(kFrameSectionB, kJewelCards, false);
    sectionAt(kFrameSectionBRow, kJewelCards2, false);
    sectionAt(kFrameSectionC, kGoldCards, false);
    g->reSetClip();

    drawGoodsHeader(false);
}

void LobbyStore::drawGoodsHeader(bool withPemberlo) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = goodsAni();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 p = goodsPoint();
    if (withPemberlo) g->setObjStr(ani, kGoodsRow, kFrameHeader, kObjPemberlo, storegoods::heldText(ItemInfo::PEMBERLO));
    g->setObjStr(ani, kGoodsRow, kFrameHeader, kObjJewel, storegoods::heldText(ItemInfo::JEWEL));
    g->setObjStr(ani, kGoodsRow, kFrameHeader, kObjGold, storegoods::heldText(ItemInfo::GOLD));
    g->drawAniOneFrame(ani, p, kGoodsRow, kFrameHeader, nullptr);
    platform::Vec2 origin = p;
    struct Icon {
        int object, item;
    };
    for (Icon icon : {Icon{kObjPemberloIcon, ItemInfo::PEMBERLO}, Icon{kObjJewelIcon, ItemInfo::JEWEL},
                      Icon{kObjGoldIcon, ItemInfo::GOLD}}) {
        if (icon.item == ItemInfo::PEMBERLO && !withPemberlo) continue;
        lobby->drawItemIcon(g->getObjPos(ani, kGoodsRow, kFrameHeader, icon.object, &origin), icon.item, 0.4f, 0, 0,
                            nullptr);
    }
}

// [SECTION] package tab

void LobbyStore::doButtonPackageTap(int category) {
    if (category < 0 || category > 2) return;
    setScrollPackage(category);
}

void LobbyStore::setScrollPackage(int category) {
    packageTab = category;
    packageList.clear();
    packageListHeight = 0.0f;
    StoreManager* store = storeState();
    PackageManager* catalogue = PackageManager::Instance();
    RXAnimationInfo* ani = packageSheet();
    int left = 0;
    const auto& shop = store->packageShopList;
    for (std::size_t i = 0; i < shop.size(); ++i) {
        PackageInfo* p = shop[i];
        if (!p || p->category != category || catalogue->isPackageDisable(p)) continue;
        if (static_cast<int>(packageList.size()) >= kMaxPackages) {
            ++left;
            continue;
        }
        packageList.push_back(static_cast<int>(i));
        packageListHeight += storegoods::frameHeight(ani, kPackageCardRow, p->cardFrame);
    }
    // The list keeps the first ones; the rest wait for a category that holds fewer.
    if (left > 0)
        platform::log("store: package category " + std::to_string(category) + " lists " + std::to_string(kMaxPackages) +
                      " packages; " + std::to_string(left) + " more left out");
    RXGraphics* g = RXGraphics::Instance();
    const bool tabs = ani && ani->rowCount >= 5;
    const platform::Vec2 p = goodsPoint();
    layoutList(g, &packageScroll, p.y + (tabs ? kPackageTopWithTabs : kPackageTop) * g->scale,
               g->height - kPackageBottom * g->scale, packageListHeight);
}

namespace {
// Walks the listed packages to the first whose id is one of three from first on; the scroll
// target moves there. Nothing when the list holds none.
void scrollToPackage(LobbyStore* screen, int first) {
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    RXAnimationInfo* ani = screen->packageSheet();
    float sum = 0.0f;
    for (int index : screen->packageList) {
        PackageInfo* p = store->packageShopList[static_cast<std::size_t>(index)];
        if (p->id >= first && p->id < first + 3) {
            screen->packageScroll.target = static_cast<float>(screen->packageScroll.start) - sum;
            return;
        }
        sum += storegoods::frameHeight(ani, kPackageCardRow, p->cardFrame) + static_cast<float>(screen->packageScroll.gap);
    }
}
}  // namespace

void LobbyStore::goScrollAdProduct() {
    adProductShown = true;
    scrollToPackage(this, kAdPassFirst);
}

void LobbyStore::goScrollBlessingProduct() {
    blessingProductShown = true;
    scrollToPackage(this, kBlessingFirst);
}

void LobbyStore::drawOnePackageGoods(const platform::Vec2& pos, PackageInfo* package, int cardFrame,
                                     unsigned char enabled) {
    if (!package) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = packageSheet();
    LobbyManager* lobby = LobbyManager::Instance();
    const bool large = package->isLargeCard;
    const bool growth = package->category == kGrowthCategory;
    const auto& rewards = package->rewards;
    auto buy = [this, package](int) { doButtonBuyGoods(package); };

    // 1. The card: its name and the main content's amount.
    g->setObjStr(ani, kPackageCardRow, cardFrame, 2, package->name);
    if (!rewards.empty()) g->setObjStr(ani, kPackageCardRow, cardFrame, 4, "x" + storegoods::amountText(rewards[0]->amount));
    g->drawAniOneFrame(ani, pos, kPackageCardRow, cardFrame, nullptr);

    // 2. The price on the buy button.
    const std::string price = package->priceItem == 0 ? package->priceText : storegoods::amountText(package->price);
    const int buyRow = large ? kLargeRow : growth ? kGrowthRow : kPackagePartsRow;
    const int buyFrame = large ? kLargeBuy : growth ? kGrowthBuy : kPartBuy;
    g->setObjStr(ani, buyRow, buyFrame, 1, price);
    g->drawButton(ani, buyRow, buyFrame, pos, buy, {.active = enabled, .scroll = &packageScroll});

    // 3. The further rewards at objects 5 on.
    platform::Vec2 origin = pos;
    PlayerBattleInfo* profile = player()->getPlayerBattleInfo();
    for (std::size_t i = 1; i < rewards.size(); ++i) {
        const platform::Vec2 at = g->getObjPos(ani, kPackageCardRow, cardFrame, static_cast<int>(i) + 4, &origin);
        const int id = rewards[i]->itemId.getInt();
        PlayerInfo* unit = profile ? profile->findUnit(id, 0) : nullptr;
        if (unit) {
            lobby->drawPlayerStoreIcon(at, unit, kRewardIconSize, 1, 0, nullptr);
            if (LobbyMain* main = lobby->lobbyMain)
                g->drawButton(main->menuAni, kUnitInfoRow, kUnitInfoFrame, at,
                              [main, unit](int) { main->doButtonUnitInfoPopup(unit); },
                              {.active = enabled, .scroll = &packageScroll});
        } else {
            lobby->drawItemIcon(at, id, kRewardIconSize, 1, 0, nullptr);
            // The amount line sits under the icon.
            g->drawAniOneObjStr(ani, at.x, at.y - 15.0f * g->scale, kPackagePartsRow, kPartAmount, 1,
                                "x" + storegoods::amountText(rewards[i]->amount), nullptr);
        }
    }

    // 4. The label, 5. the bonus.
    if (package->labelRow > 0) {
        const std::string label = RXStringTable::text(package->labelRow);
        if (large)
            g->drawAniOneObjStr(ani, pos, kLargeRow, kLargeLabel, 1, label, nullptr);
        else if (!growth)
            g->drawAniOneObjStr(ani, pos, kPackagePartsRow, kPartLabel, 1, label, nullptr);
    }
    if (package->bonusPercent > 0 && !large)
        g->drawAniOneObjStr(ani, pos, kPackagePartsRow, kPartBonus, 1, std::to_string(package->bonusPercent) + "%",
                            nullptr);

    // 6. The buys left of the limited kinds.
    const int type = package->buyType;
    if (type == 1 || type == 3 || type == 4 || type == 5) {
        const std::string left =
            std::to_string(package->buyLimit - package->buyCount) + "/" + std::to_string(package->buyLimit);
        if (large) {
            g->drawAniOneObjStr(ani, pos, kLargeRow, kLargeBuysLeft, 1, left, nullptr);
        } else if (rowFrames(ani, kPackagePartsRow) >= 9) {
            if (growth)
                g->drawAniOneObjStr(ani, pos, kGrowthRow, kGrowthBuysLeft, 0,
                                    RXStringTable::text(kTextBuysLeft) + " : " + left, nullptr);
            else
                g->drawAniOneObjStr(ani, pos, kPackagePartsRow, kPartBuysLeft, 1, left, nullptr);
        }
    }
}

void LobbyStore::drawStorePackage(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* menu = goodsAni();
    RXAnimationInfo* ani = packageSheet();
    StoreManager* store = storeState();
    const platform::Vec2 p = goodsPoint();
    const bool input = inputEnabled != 0;
    g->drawAniOneFrame(menu, p, kGoodsRow, kFrameBackground, nullptr);

    float y = storegoods::openList(&packageScroll, input);
    for (int index : packageList) {
        if (index < 0 || index >= static_cast<int>(store->packageShopList.size())) continue;
        PackageInfo* package = store->packageShopList[static_cast<std::size_t>(index)];
        const float h = storegoods::frameHeight(ani, kPackageCardRow, package->cardFrame);
        // Each card at its own centre; cards outside the window are not drawn.
        if (y + h >= packageScroll.windowY && y <= packageScroll.windowY + packageScroll.windowH)
            drawOnePackageGoods(platform::Vec2(p.x, y + h / 2.0f), package, package->cardFrame, input);
        y += h;
    }
    g->reSetClip();

    drawGoodsHeader(true);
    if (ani && ani->rowCount >= 5) {
        for (int c = 0; c < 3; ++c)
            g->drawButton(ani, kPackageTabRow, 2 * c + (packageTab == c ? 0 : 1), p,
                          [this, c](int) { doButtonPackageTap(c); }, {.active = input});
    }
}
