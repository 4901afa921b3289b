// DialogueManager: the step actions of the tutorials, keyed by tutorial and row. Each either
// points at the screen button the lesson teaches and offers an invisible button there, or
// checks a screen condition every frame and moves on by itself. The texts and the order come
// from the tutorial tables; this table supplies the positions and the operations.
#include <algorithm>

#include "castle/CastleFarmInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "castle/LobbyCastleFarm.h"
#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyGodWeapon.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "growth/LobbyVehicle.h"
#include "growth/LobbyWing.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "online/HivePlugin.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"

namespace {

// The bottom bar's buttons: slot k of six, 120 design pixels apart, 50 above the bottom edge.
constexpr float kSlotSpacing = 120.0f;
constexpr float kSlotOffset = 300.0f;
constexpr float kSlotRise = 50.0f;
// The summons a lesson runs, and the ticket count it tops up to.
constexpr int kLessonSummons = 35;
constexpr int kLessonTickets = 30;
constexpr int kLessonTicketFloor = 35;
// A dungeon entry this close to the top or bottom edge is scrolled into view first.
constexpr float kDungeonEdge = 150.0f;

platform::Vec2 bottomSlot(int k) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    return platform::Vec2(g->centerX + (kSlotSpacing * static_cast<float>(k) - kSlotOffset) * s,
                          g->height - kSlotRise * s);
}

platform::Vec2 elementOf(RXAnimationInfo* ani, int row, int frame, platform::Vec2 base) {
    return RXGraphics::Instance()->getObjPos(ani, row, frame, 0, &base);
}

platform::Vec2 bottomCentre() {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->height);
}

LobbyManager* lobby() { return LobbyManager::Instance(); }
int lobbyTab() { return lobby()->lobbyMain ? lobby()->lobbyMain->state : -1; }
void pressMainMenu(int k) {
    if (LobbyMain* m = lobby()->lobbyMain) m->doButtonMainMenu(k);
}

// A lesson's first skill and first unit are made owned, never changed when they already are.
void ownFirstSkill() {
    SkillBattleInfo* skills = UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo();
    if (!skills || skills->activeSkills.empty()) return;
    SkillInfo* first = skills->activeSkills.front().get();
    if (first->level == 0) first->level = 1;
    if (first->copies == 0) first->copies = 1;
}

void ownFirstUnit() {
    auto& units = UserDataManager::Instance()->getPlayerBattleInfo()->getUnitList();
    if (units.empty()) return;
    PlayerInfo* first = units.front().get();
    if (first->level == 0) first->level = 1;
    if (first->expOnHand == 0) first->expOnHand = 1;
}

// The gold a first piece of gear comes with: the amount in the first text cell of the box table.
// The farm lesson's screen and first plot; null while the castle hub has no farm screen.
LobbyCastleFarm* farmScreen() {
    LobbyCastle* castle = LobbyManager::Instance()->lobbyCastle;
    return castle ? dynamic_cast<LobbyCastleFarm*>(castle->farmScreen) : nullptr;
}
CastleOneFarmInfo* firstPlot() {
    CastleManager* castle = UserDataManager::Instance()->getCastleManager();
    CastleFarmInfo* farm = castle ? castle->getFarmInfo() : nullptr;
    return farm && !farm->plots.empty() ? farm->plots.front().get() : nullptr;
}

void grantFirstGearGold() {
    RXExcel table;
    table.load("magicboxtable1", 0);
    const long long amount = RXUtil::StringToInt64(table.getString(0, 0));
    UserDataManager::Instance()->getItemInfo()->add(ItemInfo::GOLD, amount);
}

// Tickets are topped up to what the lesson's summon needs, never taken away.
void topUpTickets(ItemInfo::ETYPE id) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    if (items->getAmount(id) <= kLessonTicketFloor - 1) items->set(id, kLessonTicketFloor);
}

}  // namespace

void DialogueManager::offerStep(platform::Vec2 target, std::function<void()> action, bool snap, bool mirrored) {
    RXGraphics* g = RXGraphics::Instance();
    pointerTarget = target;
    drawPointer(snap, mirrored);
    g->drawEmptyButton(
        dialogueAni, kRowStepButton, 0, 0, target, [action = std::move(action)](int) { action(); }, true, nullptr,
        false, 0, 0);
}

void DialogueManager::drawStepAction() {
    // Tutorials without entries draw nothing here and move on through their duration only.
    const bool hasEntries = (scriptId >= 0 && scriptId <= 18 && scriptId != 14) || scriptId == 21;
    if (!hasEntries) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const int tab = lobbyTab();
    const int step = stepIndex;
    LobbyManager* lm = lobby();
    auto advanceAfter = [this](std::function<void()> op) {
        return [this, op = std::move(op)] {
            op();
            advance();
        };
    };

    switch (scriptId) {
        case 0: {
            MagicBoxManager* box = MagicBoxManager::Instance();
            if (step == 2) {
                offerStep(platform::Vec2(g->centerX, g->height - 170.0f * s),
                          advanceAfter([box] { box->doButtonOpenMagicBox(false); }));
            } else if (step == 5 && box->state == MagicBoxManager::kBoxShowing) {
                // The Equip press waits for the opened piece to show.
                offerStep(platform::Vec2(g->centerX + 138.0f * s, g->height - 328.0f * s), advanceAfter([box] {
                              box->doButtonEquip();
                              grantFirstGearGold();
                              HivePlugin::Instance()->sendEvent("EquipGear");
                          }));
            }
            break;
        }
        case 1: {
            LobbyMagicBox* box = lm->lobbyMagicBox;
            const platform::Vec2 boxButton(g->centerX, g->centerY + 484.0f * s);
            if (step == 1) {
                offerStep(platform::Vec2(g->centerX + 113.0f * s, g->height - 144.0f * s), advanceAfter([lm] {
                              if (lm->lobbyMain) lm->lobbyMain->doButtonShowMagicBoxLevelupPopup();
                          }));
            } else if (step == 5) {
                offerStep(boxButton, advanceAfter([box] {
                              if (box) box->doButtonMagicBoxSplitUp();
                          }));
            } else if (step == 9) {
                offerStep(boxButton, [this, box] {
                    if (box) box->doButtonMagicBoxLevelUpStart();
                    advance();
                    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
                    if (items->getAmount(ItemInfo::TIME_TICKET) == 0) items->addAmount(ItemInfo::TIME_TICKET, 1, "DMT");
                });
            } else if (step == 12) {
                offerStep(boxButton, advanceAfter([box] {
                              if (box) box->doButtonShowMagicBoxLevelUpAcceleratePopup();
                          }),
                          true);
            } else if (step == 15) {
                offerStep(platform::Vec2(g->centerX + 120.0f * s, g->centerY + 158.0f * s), advanceAfter([lm] {
                              if (lm->lobbyMain) lm->lobbyMain->doButtonUseTicket();
                          }));
            } else if (step == 17) {
                offerStep(boxButton, advanceAfter([box] {
                              if (box) box->doButtonMagicBoxLevelUpComplete();
                          }));
            }
            break;
        }
        case 5: {
            LobbyMain* m = lm->lobbyMain;
            if (step == 0) {
                if (tab == LobbyMain::kTabMain) {
                    offerStep(elementOf(menuAni, 0, 6, bottomCentre()), advanceAfter([m] {
                                  if (m) m->doButtonShowMagicBoxAutoSettingPopup();
                              }));
                } else {
                    // The open tab's own button goes back to the main tab.
                    const int b = m ? m->selectedIndex : 0;
                    offerStep(bottomSlot(b), advanceAfter([b] { pressMainMenu(b); }));
                }
            } else if (step == 10) {
                offerStep(elementOf(menu1Ani, 29, 1, platform::Vec2(g->centerX, g->centerY)), advanceAfter([m] {
                              if (m) m->doButtonSetAutoMagicBox();
                          }));
            }
            break;
        }
        case 2: {
            LobbyStore* store = lm->lobbyStore;
            const platform::Vec2 panel = store ? store->panelPoint : platform::Vec2();
            if (step == 2 || step == 11) {
                offerStep(bottomSlot(5), advanceAfter([] { pressMainMenu(5); }), false, true);
            } else if (step == 7) {
                offerStep(elementOf(menu1Ani, 17, 8, panel), advanceAfter([store] {
                              topUpTickets(ItemInfo::SKILL_SUMMON_TICKET);
                              if (store) store->doButtonSkillSummon(kLessonSummons, kLessonTickets, 0);
                          }));
            } else if (step == 8 || step == 14) {
                if (store && store->summonResultsShown) advance();
            } else if (step == 12) {
                offerStep(elementOf(menu1Ani, 17, 6, panel), advanceAfter([store] {
                              if (store) store->doButtonSummonTap(1);
                          }));
            } else if (step == 13) {
                offerStep(elementOf(menu1Ani, 17, 8, panel), advanceAfter([store] {
                              topUpTickets(ItemInfo::UNIT_SUMMON_TICKET);
                              if (store) store->doButtonTamselSummon(kLessonSummons, kLessonTickets, 0);
                          }));
            }
            break;
        }
        case 3: {
            LobbyHero* hero = lm->lobbyHero;
            if (step == 1) {
                if (tab == LobbyMain::kTabHero) {
                    advance();
                    ownFirstSkill();
                } else {
                    offerStep(bottomSlot(0), advanceAfter([] { pressMainMenu(0); }));
                }
            } else if (step == 3) {
                offerStep(elementOf(menuAni, 23, 9, hero ? hero->tabAnchor() : bottomCentre()), advanceAfter([hero] {
                              if (hero) hero->doButtonTap(1);
                          }));
            } else if (step == 6) {
                offerStep(elementOf(menuAni, 21, 12, RXGraphics::Instance()->lobbyLayoutOrigin), advanceAfter([hero] {
                              if (hero) hero->doButtonAllEquipSkill();
                          }));
            } else if (step == 10) {
                offerStep(elementOf(menuAni, 21, 13, RXGraphics::Instance()->lobbyLayoutOrigin), advanceAfter([hero] {
                              if (hero) hero->doButtonAllLevelupSkill();
                          }));
            }
            break;
        }
        case 4: {
            LobbyParty* party = lm->lobbyParty;
            if (step == 1) {
                if (tab == LobbyMain::kTabParty) {
                    advance();
                    ownFirstUnit();
                } else {
                    offerStep(bottomSlot(1), [this] {
                        pressMainMenu(1);
                        advance();
                        ownFirstUnit();
                    });
                }
            } else if (step == 6) {
                offerStep(elementOf(menuAni, 7, 10, bottomCentre()), advanceAfter([party] {
                              if (party) party->doButtonAllEqipSlot();
                          }));
            } else if (step == 9) {
                offerStep(elementOf(menuAni, 7, 11, bottomCentre()), advanceAfter([party] {
                              if (party) party->doButtonAllLevelupPlayer();
                          }));
            }
            break;
        }
        case 6:
            if (step == 2) {
                if (tab == LobbyMain::kTabDungeon)
                    advance();
                else
                    offerStep(bottomSlot(2), advanceAfter([] { pressMainMenu(2); }));
            }
            break;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13: {
            // 7 teaches dungeon 0 at its row 1; 8 to 13 dungeons 1 to 6 at row 0.
            const int entry = scriptId - 7;
            if (step != (scriptId == 7 ? 1 : 0)) break;
            if (tab != LobbyMain::kTabDungeon) {
                // Only switches the tab: the next frame finds the dungeon screen and its entry.
                offerStep(bottomSlot(2), [] { pressMainMenu(2); });
                break;
            }
            LobbyDungeon* dungeon = lm->lobbyDungeon;
            SCROLL* list = dungeon ? &dungeon->scroll : nullptr;
            const platform::Vec2 at(g->centerX, static_cast<float>(g->getScrollMenuPos(list, entry)));
            // Measured before the scroll: this frame points where the entry was, the next
            // frame's measurement follows the list.
            if (entry > 0 && (at.y < kDungeonEdge * s || at.y > g->height - kDungeonEdge * s))
                g->setScrollMenuPos(list, entry);
            const platform::Vec2 target = elementOf(menuAni, 50, 3, at);
            if (scriptId == 7)
                offerStep(target, advanceAfter([dungeon] {
                              if (dungeon) dungeon->doButtonShowDetailDungeonInfo(0);
                          }));
            else
                offerStep(target, [this, entry] { doShowDungeonPopup(entry); });
            break;
        }
        case 15: {
            LobbyVehicle* v = lm->lobbyVehicle;
            if (step == 4 || step == 7) {
                const int frame = step == 4 ? 3 : 5, tabIndex = step == 4 ? 1 : 2;
                offerStep(elementOf(menuAni, 70, frame, v ? v->tabAnchor() : bottomCentre()),
                          advanceAfter([v, tabIndex] {
                              if (v) v->doButtonTap(tabIndex);
                          }));
            }
            break;
        }
        case 16: {
            LobbyWing* w = lm->lobbyWing;
            if (step == 5 || step == 9) {
                const int frame = step == 5 ? 6 : 8, tabIndex = step == 5 ? 1 : 2;
                offerStep(elementOf(menuAni, 61, frame, w ? w->tabAnchor() : bottomCentre()),
                          advanceAfter([w, tabIndex] {
                              if (w) w->doButtonTap(tabIndex);
                          }));
            }
            break;
        }
        case 17: {
            LobbyGodWeapon* gw = lm->lobbyGodWeapon;
            if (step == 7 || step == 12) {
                const int frame = step == 7 ? 5 : 7, tabIndex = step == 7 ? 1 : 2;
                offerStep(elementOf(menuAni, 41, frame, bottomCentre()), advanceAfter([gw, tabIndex] {
                              if (gw) gw->doButtonTap(tabIndex);
                          }));
            }
            break;
        }
        case 18: {
            LobbyCastle* castle = lm->lobbyCastle;
            if (step == 2) {
                if (castle) castle->blockMerged = false;
                advance();
                ItemInfo* items = UserDataManager::Instance()->getItemInfo();
                if (items->getAmount(ItemInfo::BLOCK_MOVES) == 0) items->add(ItemInfo::BLOCK_MOVES, 1);
            } else if (step == 3) {
                if (castle && castle->blockMerged) advance();
            }
            break;
        }
        case 21: {
            // The farm: plant seed 0 in the first plot, water it and harvest it.
            LobbyCastleFarm* farm = farmScreen();
            if (!farm) break;
            RXAnimationInfo* a = farm->menuAni1;
            const platform::Vec2 centre(g->centerX, g->centerY);
            if (step == 3 || step == 9 || step == 14) {
                offerStep(elementOf(a, LobbyCastleFarm::kRowFarm, 10, g->lobbyLayoutOrigin), advanceAfter([farm, step] {
                              CastleOneFarmInfo* plot = firstPlot();
                              if (!plot) return;
                              if (step == 3) {
                                  // The lesson starts on bare soil with a seed to plant.
                                  plot->state = CastleOneFarmInfo::STATE_EMPTY;
                                  ItemInfo* items = UserDataManager::Instance()->getItemInfo();
                                  if (items->get(ItemInfo::FARM_SEEDS) == 0) items->add(ItemInfo::FARM_SEEDS, 1);
                              }
                              farm->doButtonSelectOneFarm(plot);
                          }));
            } else if (step == 4) {
                if (farm->selectedIndex < 0)
                    offerStep(platform::Vec2(g->centerX - 200.0f * s, g->centerY), [farm] { farm->doButtonSelectSeed(0); });
                else
                    offerStep(elementOf(a, LobbyCastleFarm::kRowPopup, 8, centre),
                              advanceAfter([farm] { farm->doButtonUseSeed(); }));
            } else if (step == 10) {
                offerStep(elementOf(a, LobbyCastleFarm::kRowPopup, 1, centre), advanceAfter([farm] {
                              ItemInfo* items = UserDataManager::Instance()->getItemInfo();
                              if (items->get(ItemInfo::FARM_CANS) == 0) items->add(ItemInfo::FARM_CANS, 2);
                              farm->doButtonShowWateringCan();
                          }));
            } else if (step == 12) {
                offerStep(elementOf(a, LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse, centre),
                          advanceAfter([farm] { farm->doButtonUseWateringCan(); }));
            } else if (step == 15) {
                offerStep(elementOf(a, LobbyCastleFarm::kRowPopup, 10, centre),
                          advanceAfter([farm] { farm->doButtonHarvest(); }));
            }
            break;
        }
        default:
            break;
    }
}
